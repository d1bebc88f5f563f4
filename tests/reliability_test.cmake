# The game's promises kept under abuse, on the real binary: random input across every screen with
# the state checked each frame (--monkey), and starts on copies of its files with one damaged.
# scripts/soak runs the long forms.
foreach(seed 1 2)
  add_test(NAME monkey_seed_${seed} COMMAND baize --headless --monkey 2500 --seed ${seed})
  set_tests_properties(monkey_seed_${seed} PROPERTIES TIMEOUT 120 PASS_REGULAR_EXPRESSION "every frame held")
endforeach()

find_program(XVFB_RUN xvfb-run)
foreach(group scenes screens pictures sounds fonts settings)
  add_test(NAME damaged_inputs_${group}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/damaged_inputs.sh $<TARGET_FILE_DIR:baize>
                   ${CMAKE_BINARY_DIR}/damaged_inputs/${group} ${group} 1)
  set_tests_properties(damaged_inputs_${group} PROPERTIES TIMEOUT 300 ENVIRONMENT "XVFB_RUN=${XVFB_RUN}")
endforeach()
