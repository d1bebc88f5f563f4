# The match window test: match_window_check clicks an eight-ball match open in a real window under
# Xvfb and saves a screenshot at the toss, one at the breaker's ball in hand, one of it carried with
# the mouse in the top view, one paused and one of the result screen.
add_executable(match_window_check ${CMAKE_CURRENT_SOURCE_DIR}/match_window/match_window_check.cpp)
target_link_libraries(match_window_check PRIVATE baize_game)
target_include_directories(match_window_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(match_shots "${CMAKE_BINARY_DIR}/match_toss.png" "${CMAKE_BINARY_DIR}/match_ball_in_hand.png"
                  "${CMAKE_BINARY_DIR}/match_ball_in_hand_top.png" "${CMAKE_BINARY_DIR}/match_pause.png"
                  "${CMAKE_BINARY_DIR}/match_result.png")
  add_test(NAME match_window_opening
           COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x720x24 -noreset" $<TARGET_FILE:match_window_check> ${match_shots})
  # The system's GL and D-Bus libraries keep allocations to the end of the process.
  set_tests_properties(match_window_opening PROPERTIES TIMEOUT 180 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
