# Every screen fits the window: layout_check walks the menus and opens a match in a real window
# under Xvfb at each of these sizes, checks that each control shown lies inside the window and is at
# least 24 pixels tall, and saves a screenshot of the main menu and of the match.
add_executable(layout_check ${CMAKE_CURRENT_SOURCE_DIR}/window/layout_check.cpp)
target_link_libraries(layout_check PRIVATE baize_game)
target_include_directories(layout_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  foreach(size 800x600 1024x768 1280x720 1920x1080 2560x1440 720x1280)
    string(REPLACE "x" ";" wh ${size})
    list(GET wh 0 w)
    list(GET wh 1 h)
    add_test(NAME layout_window_${size}
             COMMAND ${XVFB_RUN} -a -s "-screen 0 ${size}x24 -noreset" $<TARGET_FILE:layout_check> ${w} ${h}
                     ${CMAKE_BINARY_DIR}/layout_menu_${size}.png ${CMAKE_BINARY_DIR}/layout_match_${size}.png)
    # The system's GL and D-Bus libraries keep allocations to the end of the process.
    # Each draws on three software rasteriser threads; ctest counts them so the window tests that
    # pace by the clock are not starved.
    set_tests_properties(layout_window_${size} PROPERTIES TIMEOUT 240 PROCESSORS 3
                                                          ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
