# Fuzz targets for the readers of server replies (the score table and the promotion list), built
# with clang's libFuzzer and run for a few seconds each from their seed corpus. Where clang++ or its
# fuzzer library is missing they are skipped, and the skip is reported.
find_program(FUZZ_CLANGXX NAMES clang++-14 clang++)
set(fuzz_dir ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
set(fuzz_ok FALSE)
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
    set(fuzz_ok TRUE)
  endif()
endif()

# name: the target; the sources it reads with, from src/.
function(baize_fuzz_target name)
  set(out ${CMAKE_BINARY_DIR}/bin/fuzz_${name})
  set(sources ${fuzz_dir}/fuzz_${name}.cpp)
  foreach(source ${ARGN})
    list(APPEND sources ${PROJECT_SOURCE_DIR}/src/${source})
  endforeach()
  add_custom_command(OUTPUT ${out}
                     COMMAND ${FUZZ_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined
                             -I${PROJECT_SOURCE_DIR}/src ${sources} -o ${out}
                     DEPENDS ${sources}
                     COMMENT "Fuzz target ${name}")
  add_custom_target(fuzz_${name} ALL DEPENDS ${out})
  # Runs from a copy of the seed corpus, so what it finds stays out of the source tree.
  set(corpus ${CMAKE_BINARY_DIR}/fuzz_corpus/${name})
  add_test(NAME fuzz_${name}
           COMMAND sh -c "rm -rf '${corpus}' && mkdir -p '${corpus}' && cp '${fuzz_dir}/corpus/${name}/'* '${corpus}' && '${out}' -max_total_time=8 -timeout=5 -rss_limit_mb=1024 -artifact_prefix='${CMAKE_BINARY_DIR}/fuzz_' '${corpus}'")
  set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 60)
endfunction()

if(fuzz_ok)
  baize_fuzz_target(score_table services/score_table.cpp services/server_text.cpp platform/ui/rich_text.cpp)
  baize_fuzz_target(promotion_list services/promotion_list.cpp services/server_text.cpp platform/ui/rich_text.cpp
                    platform/net/json_record.cpp platform/net/json_text.cpp)
else()
  message(STATUS "Fuzz targets skipped: no clang++ with libFuzzer (Debian: clang and libclang-rt-dev)")
  add_test(NAME fuzz_targets COMMAND sh -c "echo 'skipped: no clang++ with libFuzzer'; exit 77")
  set_tests_properties(fuzz_targets PROPERTIES SKIP_RETURN_CODE 77)
endif()
