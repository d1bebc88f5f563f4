# The solo window test: solo_window_check clicks a time trial and a matrix game open in a real
# window under Xvfb, pots a few balls and saves the game view and the result screen.
add_executable(solo_window_check ${CMAKE_CURRENT_SOURCE_DIR}/solo_window/solo_window_check.cpp)
target_link_libraries(solo_window_check PRIVATE baize_game)
target_include_directories(solo_window_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(solo_shots "${CMAKE_BINARY_DIR}/solo_time_trial.png" "${CMAKE_BINARY_DIR}/solo_result.png"
                 "${CMAKE_BINARY_DIR}/solo_matrix.png" "${CMAKE_BINARY_DIR}/solo_matrix_left.png")
  add_test(NAME solo_window_games
           COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x720x24 -noreset" $<TARGET_FILE:solo_window_check> ${solo_shots})
  # The system's GL and D-Bus libraries keep allocations to the end of the process.
  set_tests_properties(solo_window_games PROPERTIES TIMEOUT 180 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
