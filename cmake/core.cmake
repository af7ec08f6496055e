# The core, defined once: the platform layer, the model (with the window's
# inputs) and the results library. The program's build includes it, and so do
# the WebAssembly build (web/wasm) and the fuzzers (fuzz/), each with its own
# compiler and flags, so that every build compiles exactly these sources. All
# of it is plain C++ but the platform's fonts (blgrowth_fonts, which loads
# fonts into Qt), built only with the window (BLGROWTH_GUI).
include(${CMAKE_CURRENT_LIST_DIR}/flags.cmake)
get_filename_component(blgrowth_source_dir ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
# Every include names its folder from the source root ("model/growth.h"), so
# the source root is the one include directory of every target in the build.
include_directories(${blgrowth_source_dir})
foreach(folder IN ITEMS platform model results)
  add_subdirectory(${blgrowth_source_dir}/${folder} ${CMAKE_BINARY_DIR}/${folder})
endforeach()
