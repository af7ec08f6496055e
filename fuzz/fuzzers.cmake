# Included by the top-level CMakeLists.txt when BLGROWTH_BUILD_FUZZERS is on.
# The fuzzers need clang++ and their own sanitizer flags, so fuzz/ is built as
# a separate project (into <build>/fuzz) rather than with the main compiler;
# BLGROWTH_SANITIZE and the g++ flags do not reach it.
include(ExternalProject)

if(NOT BLGROWTH_CLANGXX)
  message(FATAL_ERROR "BLGROWTH_BUILD_FUZZERS needs clang++ (Debian: clang libclang-rt-14-dev)")
endif()

set(BLGROWTH_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz)
set(fuzz_source_dir ${CMAKE_CURRENT_LIST_DIR})

ExternalProject_Add(blgrowth_fuzzers
  SOURCE_DIR ${fuzz_source_dir}
  BINARY_DIR ${BLGROWTH_FUZZ_BINARY_DIR}
  # Always optimised: the short CTest runs below are sized for it.
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${BLGROWTH_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${BLGROWTH_FUZZ_BINARY_DIR}/growth_fuzzer
                   ${BLGROWTH_FUZZ_BINARY_DIR}/readout_fuzzer)

# A few seconds of fixed-seed fuzzing each, from a copy of the committed
# corpus. Any failed property or sanitizer report fails the test.
if(BLGROWTH_BUILD_TESTS)
  foreach(target IN ITEMS growth readout)
    if(target STREQUAL growth)
      set(name Fuzz.GrowthShortRun)
      # computeGrowth takes milliseconds under the sanitizers: 2-3 s here
      set(runs 500)
    else()
      set(name Fuzz.ReadoutShortRun)
      set(runs 400000) # 2-4 s here
    endif()
    blgrowth_add_test(NAME ${name}
                      COMMAND ${fuzz_source_dir}/short_run.sh
                              ${BLGROWTH_FUZZ_BINARY_DIR}/${target}_fuzzer
                              ${fuzz_source_dir}/corpus/${target}
                              ${BLGROWTH_FUZZ_BINARY_DIR}/short-run/${target} ${runs}
                      LABELS fuzz NEEDS blgrowth_fuzzers TIMEOUT 120)
  endforeach()
endif()
