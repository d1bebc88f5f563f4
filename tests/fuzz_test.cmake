# libFuzzer targets for the scene-file loader, the settings loader and the save file's reader,
# each run for a few seconds from its seed files. They need clang (scripts/fuzz configures a clang
# build with BAIZE_FUZZ=ON); other builds list them as skipped.
if(BAIZE_FUZZ)
  foreach(target scene_file settings store)
    add_executable(${target}_fuzz ${CMAKE_CURRENT_LIST_DIR}/fuzz/${target}_fuzz.cpp)
    target_link_libraries(${target}_fuzz PRIVATE baize_platform)
    target_link_options(${target}_fuzz PRIVATE -fsanitize=fuzzer)
    set(corpus ${CMAKE_BINARY_DIR}/fuzz)
    add_test(NAME fuzz_${target}
             COMMAND sh -c "mkdir -p '${corpus}/${target}' && cp -r '${CMAKE_CURRENT_LIST_DIR}/fuzz/seeds/.' '${corpus}' && '$<TARGET_FILE:${target}_fuzz>' -max_total_time=${BAIZE_FUZZ_SECONDS} -rss_limit_mb=4096 -max_len=65536 '${corpus}/${target}'")
    set_tests_properties(fuzz_${target} PROPERTIES LABELS fuzz TIMEOUT 300)
  endforeach()
else()
  add_test(NAME fuzz_targets
           COMMAND sh -c "echo 'skipped: the libFuzzer targets need clang; scripts/fuzz builds and runs them'; exit 77")
  set_tests_properties(fuzz_targets PROPERTIES SKIP_RETURN_CODE 77)
endif()
