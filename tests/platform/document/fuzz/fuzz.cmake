# The fuzz target of the DocumentBytes reader (libFuzzer). It needs clang with
# -fsanitize=fuzzer, so it is built in a sub-build with clang (the rest of the project may be
# built with GCC) and only when that compiler is found:
#   fuzz_document_seeds      writes a seed corpus (DocumentBytes of real documents)
#   fuzz_document_bytes      the fuzzer, with AddressSanitizer and UBSan
# ctest runs it for a few seconds on every test run (label "fuzz"), enough to replay the
# seeds and the corpus kept in the build and try some new inputs; scripts/fuzz runs it as
# long as asked, with the same corpus.
set(_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(_fuzz_root ${_fuzz_dir}/../../../.. ABSOLUTE)

add_executable(fuzz_document_seeds ${_fuzz_dir}/make_seeds.cpp)
set_target_properties(fuzz_document_seeds PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUORVEL_TEST_BIN_DIR})
target_link_libraries(fuzz_document_seeds PRIVATE quorvel_document quorvel_platform)

find_program(QUORVEL_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
set(_fuzz_ok FALSE)
if(QUORVEL_CLANGXX)
  set(_probe ${CMAKE_CURRENT_BINARY_DIR}/fuzz-probe.cpp)
  file(WRITE ${_probe} "#include <cstdint>\n#include <cstddef>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }\n")
  execute_process(COMMAND ${QUORVEL_CLANGXX} -fsanitize=fuzzer,address ${_probe} -o ${CMAKE_CURRENT_BINARY_DIR}/fuzz-probe
                  RESULT_VARIABLE _probe_rc OUTPUT_QUIET ERROR_QUIET)
  if(_probe_rc EQUAL 0)
    set(_fuzz_ok TRUE)
  endif()
endif()

if(_fuzz_ok)
  include(ExternalProject)
  set(_fuzz_build ${CMAKE_CURRENT_BINARY_DIR}/fuzz-build)
  ExternalProject_Add(fuzz_document_bytes_build
    SOURCE_DIR ${_fuzz_dir}
    BINARY_DIR ${_fuzz_build}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${QUORVEL_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DQUORVEL_ROOT=${_fuzz_root}
    INSTALL_COMMAND ""
    BUILD_ALWAYS 1)
  set(_corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus)
  set(_seeds ${CMAKE_CURRENT_BINARY_DIR}/fuzz-seeds)
  add_test(NAME fuzz_document_bytes_seeds COMMAND fuzz_document_seeds ${_seeds})
  set_tests_properties(fuzz_document_bytes_seeds PROPERTIES FIXTURES_SETUP fuzz_seeds LABELS fuzz
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime")
  add_test(NAME fuzz_document_bytes_short
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            LSAN_OPTIONS=suppressions=${_fuzz_dir}/lsan.supp
            ${_fuzz_build}/fuzz_document_bytes -max_total_time=3 -timeout=60 -rss_limit_mb=2048
            -print_final_stats=1 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/fuzz- ${_corpus} ${_seeds})
  set_tests_properties(fuzz_document_bytes_short PROPERTIES FIXTURES_REQUIRED fuzz_seeds LABELS fuzz TIMEOUT 120)
  file(MAKE_DIRECTORY ${_corpus})
else()
  # scripts/deps installs clang; without it the reader goes unfuzzed, which CI must not pass.
  message(STATUS "fuzz_document_bytes: clang++ with -fsanitize=fuzzer not found; the fuzz target is not built")
  add_test(NAME fuzz_document_bytes_short
    COMMAND sh -c "echo 'clang++ with -fsanitize=fuzzer is missing (scripts/deps installs clang and libclang-rt-14-dev)'; case \"\${CI:-}\" in ''|0|false) exit 77;; esac; exit 1")
  set_tests_properties(fuzz_document_bytes_short PROPERTIES LABELS fuzz SKIP_RETURN_CODE 77)
endif()
