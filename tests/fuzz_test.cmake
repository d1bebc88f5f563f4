# libFuzzer targets for the scene-file loader, the settings loader and the save file's reader,
# each run for a few seconds from its seed files. They need clang (scripts/fuzz configures a clang
# build with BAIZE_FUZZ=ON); other builds list them as skipped.
if(BAIZE_FUZZ)
  foreach(target scene_file settings store)
    add_executable(${target}_fuzz ${CMAKE_CURRENT_LIST_DIR}/fuzz/${target}_fuzz.cpp)
    target_link_libraries(${target}_fuzz PRIVATE baize_platform)
    target_link_options(${target}_fuzz PRIVATE -fsanitize=fuzzer)
    set(corpus ${CMAKE_BINARY_DIR}/fuzz)
    # Each target copies only its own seeds: the three run at once, and copying the whole folder into
    # the shared corpus raced over the same directories.
    set(seeds ${CMAKE_CURRENT_LIST_DIR}/fuzz/seeds/${target})
    add_test(NAME fuzz_${target}
             COMMAND sh -c "mkdir -p '${corpus}/${target}' && { [ ! -d '${seeds}' ] || cp -r '${seeds}/.' '${corpus}/${target}'; } && '$<TARGET_FILE:${target}_fuzz>' -max_total_time=${BAIZE_FUZZ_SECONDS} -rss_limit_mb=4096 -max_len=65536 '${corpus}/${target}'")
    set_tests_properties(fuzz_${target} PROPERTIES LABELS fuzz TIMEOUT 300)
  endforeach()
else()
  add_test(NAME fuzz_targets
           COMMAND sh -c "echo 'skipped: the libFuzzer targets need clang; scripts/fuzz builds and runs them'; exit 77")
  set_tests_properties(fuzz_targets PROPERTIES SKIP_RETURN_CODE 77)
endif()

# The readers of server replies (the score table and the promotion list): built with clang++ and
# libFuzzer apart from the game's own build, in every build where clang++ has its fuzzer library,
# and run for a few seconds each from their seeds. Elsewhere they are listed as skipped.
find_program(FUZZ_CLANGXX NAMES clang++-14 clang++)
set(reply_fuzz_dir ${CMAKE_CURRENT_LIST_DIR}/fuzz)
set(reply_fuzz_ok FALSE)
if(FUZZ_CLANGXX)
  execute_process(COMMAND ${FUZZ_CLANGXX} -print-file-name=libclang_rt.fuzzer-x86_64.a
                  OUTPUT_VARIABLE fuzz_runtime OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT fuzz_runtime OR NOT EXISTS "${fuzz_runtime}")
    # Older layouts keep the runtime under the resource directory.
    execute_process(COMMAND ${FUZZ_CLANGXX} -print-resource-dir OUTPUT_VARIABLE fuzz_resources
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(fuzz_runtime "${fuzz_resources}/lib/linux/libclang_rt.fuzzer-x86_64.a")
  endif()
  if(EXISTS "${fuzz_runtime}")
    set(reply_fuzz_ok TRUE)
  endif()
endif()

# name: the target; then the sources it reads with, from src/.
function(baize_reply_fuzz_target name)
  set(out ${CMAKE_BINARY_DIR}/bin/${name}_fuzz)
  set(sources ${reply_fuzz_dir}/${name}_fuzz.cpp)
  foreach(source ${ARGN})
    list(APPEND sources ${PROJECT_SOURCE_DIR}/src/${source})
  endforeach()
  add_custom_command(OUTPUT ${out}
                     COMMAND ${FUZZ_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
                             -I${PROJECT_SOURCE_DIR}/src ${sources} -o ${out}
                     DEPENDS ${sources}
                     COMMENT "Fuzz target ${name}")
  add_custom_target(${name}_fuzz ALL DEPENDS ${out})
  # Runs from a copy of the seeds, so what it finds stays out of the source tree.
  set(corpus ${CMAKE_BINARY_DIR}/fuzz_replies/${name})
  add_test(NAME fuzz_${name}
           COMMAND sh -c "rm -rf '${corpus}' && mkdir -p '${corpus}' && cp '${reply_fuzz_dir}/seeds/${name}/'* '${corpus}' && '${out}' -max_total_time=8 -timeout=5 -rss_limit_mb=1024 -artifact_prefix='${CMAKE_BINARY_DIR}/fuzz_' '${corpus}'")
  set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 60)
endfunction()

if(reply_fuzz_ok)
  baize_reply_fuzz_target(score_table services/score_table.cpp services/server_text.cpp platform/ui/rich_text.cpp)
  baize_reply_fuzz_target(promotion_list services/promotion_list.cpp services/server_text.cpp
                          platform/ui/rich_text.cpp platform/net/json_record.cpp platform/net/json_text.cpp)
else()
  message(STATUS "Server-reply fuzz targets skipped: no clang++ with libFuzzer (Debian: clang and libclang-rt-dev)")
  add_test(NAME fuzz_server_replies COMMAND sh -c "echo 'skipped: no clang++ with libFuzzer'; exit 77")
  set_tests_properties(fuzz_server_replies PROPERTIES SKIP_RETURN_CODE 77)
endif()
