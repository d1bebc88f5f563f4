# The camera views window test: camera_views_check plays the game's scene to the break under
# Xvfb, saves the normal and the top view and looks at them.
add_executable(camera_views_check ${CMAKE_CURRENT_SOURCE_DIR}/window/camera_views_check.cpp)
target_link_libraries(camera_views_check PRIVATE baize_game)
target_include_directories(camera_views_check PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(normal_shot ${CMAKE_BINARY_DIR}/camera_normal_view.png)
  set(top_shot ${CMAKE_BINARY_DIR}/camera_top_view.png)
  add_test(NAME window_camera_views
           COMMAND sh -c "rm -f '${normal_shot}' '${top_shot}' && '${XVFB_RUN}' -a -s '-screen 0 1280x720x24 -noreset' '$<TARGET_FILE:camera_views_check>' '${normal_shot}' '${top_shot}'")
  set_tests_properties(window_camera_views PROPERTIES TIMEOUT 180)
endif()
