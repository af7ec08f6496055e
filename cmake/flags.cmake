# The compile flags every build of blgrowth shares, defined once: the
# program's (g++ or MinGW), the WebAssembly build's (em++) and the fuzzers'
# (clang++). Included at the top of each project, before its targets (and by
# core.cmake, whose model needs BLGROWTH_ARITHMETIC_FLAGS).
include_guard(GLOBAL)

# Warnings on, and the build clean of them.
add_compile_options(-Wall -Wextra -Wpedantic)

# The results must be the IEEE double results of the operations as written,
# whichever compiler and platform: no fused multiply-add contraction, no
# fast-math. (model/ also sets them on its own pow, whatever a build adds.)
set(BLGROWTH_ARITHMETIC_FLAGS -ffp-contract=off -fno-fast-math)
add_compile_options(${BLGROWTH_ARITHMETIC_FLAGS})
