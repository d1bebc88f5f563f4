# The look window test: look_window_check walks the menus, the settings, the cue and control
# choices and a practice table in a real window under Xvfb, saves a screenshot of each and checks
# the pictures a player would miss.
add_executable(look_window_check ${CMAKE_CURRENT_SOURCE_DIR}/look_window/look_window_check.cpp)
target_link_libraries(look_window_check PRIVATE baize_game)
target_include_directories(look_window_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME look_window_screens
           COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x720x24 -noreset" $<TARGET_FILE:look_window_check> ${CMAKE_BINARY_DIR})
  # The system's GL and D-Bus libraries keep allocations to the end of the process.
  set_tests_properties(look_window_screens PROPERTIES TIMEOUT 180 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
