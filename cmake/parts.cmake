# The parts of the build that need tools of their own, switched on by the
# options above (and by the presets). A part whose tools are not installed is
# left out with a warning that says which, so that `cmake --preset default`
# configures on a machine that has only the program's and the quick loop's
# packages. The parts left out are listed, one a line, in
# <build>/skipped-parts.txt: scripts/test.sh's full run requires it empty.
set(blgrowth_skipped_parts "")
macro(blgrowth_skip_part option part group reason)
  message(WARNING "${part} left out: ${reason} (scripts/install-deps.sh ${group} installs it)")
  list(APPEND blgrowth_skipped_parts "${part}")
  # Shadows the cached option for this configure only: the next configure
  # looks for the tools again.
  set(${option} OFF)
endmacro()

if(BLGROWTH_BUILD_FUZZERS)
  # Built as a project of their own, so that they work alongside the g++
  # build and BLGROWTH_SANITIZE.
  find_program(BLGROWTH_CLANGXX NAMES clang++ clang++-14 DOC "clang++ for the fuzzers in fuzz/")
  if(NOT BLGROWTH_CLANGXX)
    blgrowth_skip_part(BLGROWTH_BUILD_FUZZERS "The fuzzers (fuzz/)" fuzz "no clang++")
  endif()
endif()

if(BLGROWTH_BUILD_BENCH AND BLGROWTH_GUI)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    blgrowth_skip_part(BLGROWTH_BUILD_BENCH "The benchmarks (bench/)" bench "no Google Benchmark")
  endif()
endif()

if(BLGROWTH_BUILD_WEB AND BLGROWTH_GUI)
  find_program(BLGROWTH_EMCMAKE NAMES emcmake
               DOC "emcmake, for the WebAssembly build (Debian: emscripten)")
  find_program(BLGROWTH_NODE NAMES node nodejs
               DOC "Node.js, for Emscripten and the browser edition's tests")
  if(NOT BLGROWTH_EMCMAKE OR NOT BLGROWTH_NODE)
    blgrowth_skip_part(BLGROWTH_BUILD_WEB "The browser edition and its tests (web/)" web
                       "no emcmake or node")
  endif()
endif()

if(BLGROWTH_TEST_WINDOWS AND BLGROWTH_BUILD_TESTS)
  find_program(BLGROWTH_WINE NAMES wine DOC "Wine, to run the Windows edition")
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT BLGROWTH_WINE OR NOT Python3_Interpreter_FOUND)
    blgrowth_skip_part(BLGROWTH_TEST_WINDOWS "The Windows edition's tests under Wine" windows
                       "no wine or python3")
  endif()
endif()

if(BLGROWTH_BUILD_TESTS)
  find_program(BLGROWTH_RUN_CLANG_TIDY NAMES run-clang-tidy
               DOC "run-clang-tidy, for the static checks (Debian: clang-tidy)")
  if(NOT BLGROWTH_RUN_CLANG_TIDY)
    list(APPEND blgrowth_skipped_parts "The static checks (StaticCheck.*)")
    message(WARNING "The static checks left out: no run-clang-tidy "
                    "(scripts/install-deps.sh static installs it)")
  endif()
endif()

list(JOIN blgrowth_skipped_parts "\n" skipped_text)
file(WRITE ${CMAKE_BINARY_DIR}/skipped-parts.txt "${skipped_text}")
