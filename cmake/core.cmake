# The Qt-free core, defined once: the platform layer, the model, the window's
# inputs and the results library. The program's build includes it, and so do
# the WebAssembly build (web/wasm) and the fuzzers (fuzz/), each with its own
# compiler and flags, so that every build compiles exactly these sources.
include(${CMAKE_CURRENT_LIST_DIR}/flags.cmake)
get_filename_component(blgrowth_source_dir ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
foreach(folder IN ITEMS platform model inputs results)
  add_subdirectory(${blgrowth_source_dir}/${folder} ${CMAKE_BINARY_DIR}/${folder})
endforeach()
