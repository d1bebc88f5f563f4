# The interface drawn in a real window under Xvfb at two screen sizes, screenshots checked.
add_executable(ui_window_check ${CMAKE_CURRENT_SOURCE_DIR}/ui_window/ui_window_check.cpp)
target_link_libraries(ui_window_check PRIVATE baize_platform)
target_include_directories(ui_window_check SYSTEM PRIVATE ${STB_INCLUDE_DIR})
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  foreach(size 1280x720 1024x768)
    string(REPLACE "x" ";" wh ${size})
    list(GET wh 0 w)
    list(GET wh 1 h)
    add_test(NAME ui_window_${size}
             COMMAND ${XVFB_RUN} -a -s "-screen 0 ${size}x24 -noreset" $<TARGET_FILE:ui_window_check> ${w} ${h}
                     ${CMAKE_BINARY_DIR}/ui_window_${size}.png)
    # The system's GL and D-Bus libraries keep allocations to the end of the process.
    set_tests_properties(ui_window_${size} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
