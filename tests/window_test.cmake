# The window test: window_check draws the racked table in a real window under Xvfb (Mesa's
# software GL), writes a screenshot and looks at it.
add_executable(window_check ${CMAKE_CURRENT_SOURCE_DIR}/window/window_check.cpp)
target_link_libraries(window_check PRIVATE baize_game)
target_include_directories(window_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(window_shot ${CMAKE_BINARY_DIR}/window_test.png)
  add_test(NAME window_racked_table
           COMMAND sh -c "rm -f '${window_shot}' && '${XVFB_RUN}' -a -s '-screen 0 1280x720x24 -noreset' '$<TARGET_FILE:window_check>' '${window_shot}'")
  # The system's GL and D-Bus libraries keep allocations to the end of the process.
  set_tests_properties(window_racked_table PROPERTIES TIMEOUT 120 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
else()
  message(STATUS "xvfb-run not found: the window test is left out")
endif()
