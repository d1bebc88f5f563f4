# The game in a real window under Xvfb: baize opens on its main menu over the table in the menu
# view; menu_check looks at the screenshot. Every window test starts Xvfb with -noreset: by
# default the server resets itself when its last client leaves, and a check that closes one
# window and opens the next could meet it mid-reset and find no display.
add_executable(menu_check ${CMAKE_CURRENT_SOURCE_DIR}/window/menu_check.cpp)
target_link_libraries(menu_check PRIVATE baize_game)
target_include_directories(menu_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(menu_shot ${CMAKE_BINARY_DIR}/game_window_menu.png)
  add_test(NAME game_window_main_menu
           COMMAND sh -c "rm -f '${menu_shot}' '${CMAKE_BINARY_DIR}/game_window.db' && '${XVFB_RUN}' -a -s '-screen 0 1280x720x24 -noreset' '$<TARGET_FILE:baize>' --window 1280x720 --frames 180 --store '${CMAKE_BINARY_DIR}/game_window.db' --screenshot '${menu_shot}' && '$<TARGET_FILE:menu_check>' '${menu_shot}'")
  # The system's GL and D-Bus libraries keep allocations to the end of the process.
  set_tests_properties(game_window_main_menu PROPERTIES TIMEOUT 120 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# Drawing only what changed: redraw_check stands at the racked table, then moves the pointer, a
# ball, the camera and the interface, and hides the window, counting the frames drawn; then it
# resizes the paused game and compares the blurred table with a pause opened at that size.
add_executable(redraw_check ${CMAKE_CURRENT_SOURCE_DIR}/window/redraw_check.cpp)
target_link_libraries(redraw_check PRIVATE baize_game)
target_include_directories(redraw_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
if(XVFB_RUN)
  add_test(NAME game_window_redraw COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x720x24 -noreset" $<TARGET_FILE:redraw_check>
                                           ${CMAKE_BINARY_DIR}/paused_resized.png ${CMAKE_BINARY_DIR}/paused_at_size.png)
  set_tests_properties(game_window_redraw PROPERTIES TIMEOUT 120 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The window itself: F11 and Alt+Enter toggle fullscreen in the running game, and the size and the
# fullscreen state are kept across restarts of baize.
add_executable(window_state_check ${CMAKE_CURRENT_SOURCE_DIR}/window/window_state_check.cpp)
target_link_libraries(window_state_check PRIVATE baize_game)
target_include_directories(window_state_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
if(XVFB_RUN)
  add_test(NAME game_window_state
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24 -noreset" $<TARGET_FILE:window_state_check> $<TARGET_FILE:baize>
                   ${CMAKE_BINARY_DIR}/window_state)
  set_tests_properties(game_window_state PROPERTIES TIMEOUT 120 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The keyboard alone: the focus ring through the main menu, then the menus, the help and a break.
add_executable(keyboard_check ${CMAKE_CURRENT_SOURCE_DIR}/window/keyboard_check.cpp)
target_link_libraries(keyboard_check PRIVATE baize_game)
target_include_directories(keyboard_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
if(XVFB_RUN)
  add_test(NAME game_window_keyboard
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24 -noreset" $<TARGET_FILE:keyboard_check>
                   ${CMAKE_BINARY_DIR}/keyboard_menu.png ${CMAKE_BINARY_DIR}/keyboard_break.png)
  set_tests_properties(game_window_keyboard PROPERTIES TIMEOUT 180 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The replay of the last shot: replay_check breaks in a window, saves a screenshot of the table
# after the break, clicks REPLAY and saves one in the middle of the replay, then closes the window
# while it plays.
add_executable(replay_check ${CMAKE_CURRENT_SOURCE_DIR}/window/replay_check.cpp)
target_link_libraries(replay_check PRIVATE baize_game)
target_include_directories(replay_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
if(XVFB_RUN)
  add_test(NAME game_window_replay
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24 -noreset" $<TARGET_FILE:replay_check> ${CMAKE_BINARY_DIR}/replay_after_break.png
                   ${CMAKE_BINARY_DIR}/replay.png)
  set_tests_properties(game_window_replay PROPERTIES TIMEOUT 180 PROCESSORS 3 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# Where the cue ball in hand may go: ball_in_hand_area_check opens the break of eight-ball, UK
# eight-ball and snooker, saves the ball in hand in the top and the normal view, checks the marking
# on the cloth and the pixels it blends, and that it is gone once the ball is placed.
add_executable(ball_in_hand_area_check ${CMAKE_CURRENT_SOURCE_DIR}/window/ball_in_hand_area_check.cpp)
target_link_libraries(ball_in_hand_area_check PRIVATE baize_game)
target_include_directories(ball_in_hand_area_check PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
if(XVFB_RUN)
  add_test(NAME game_window_ball_in_hand_area
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24 -noreset" $<TARGET_FILE:ball_in_hand_area_check> ${CMAKE_BINARY_DIR})
  set_tests_properties(game_window_ball_in_hand_area PROPERTIES TIMEOUT 180 PROCESSORS 3 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
