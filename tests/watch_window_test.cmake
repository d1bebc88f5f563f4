# The watch window test: watch_window_check opens a game of the computer against itself from the
# game selection in a real window under Xvfb, lets the rack end and goes back to the menu, saving
# screenshots of the choice, the levels, the table, the pause screen and the result.
add_executable(watch_window_check ${CMAKE_CURRENT_SOURCE_DIR}/watch_window/watch_window_check.cpp)
target_link_libraries(watch_window_check PRIVATE baize_game)
target_include_directories(watch_window_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(watch_shots "${CMAKE_BINARY_DIR}/watch_choice.png" "${CMAKE_BINARY_DIR}/watch_levels.png"
                  "${CMAKE_BINARY_DIR}/watch_table.png" "${CMAKE_BINARY_DIR}/watch_pause.png"
                  "${CMAKE_BINARY_DIR}/watch_result.png")
  add_test(NAME watch_window_game
           COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x720x24 -noreset" $<TARGET_FILE:watch_window_check> ${watch_shots})
  # The system's GL and D-Bus libraries keep allocations to the end of the process.
  set_tests_properties(watch_window_game PROPERTIES TIMEOUT 180 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
