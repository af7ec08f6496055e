// What the power's error bounds (power.cpp, powerprecise.cpp,
// poweraccurate.cpp) assume of the compiler, made build errors rather than
// left to comments: each double operation as written is one IEEE operation,
// rounded once to double.
//
// - No contraction of a * b + c into a fused multiply-add, which rounds
//   once where the bounds count two roundings and breaks the exact error
//   terms of Dekker's product and Fast2Sum. Clang (and Emscripten's em++,
//   which is Clang) takes the standard pragma below, for the rest of the
//   file that includes this header. GCC (and MinGW's g++) ignores the
//   pragma with a warning, and has no macro that tells its contraction mode:
//   there cmake/flags.cmake's -ffp-contract=off, set on these files whatever
//   the build adds, is what holds. It also holds for Clang's
//   -ffp-contract=fast, which overrides the pragma.
// - No fast-math, nor the parts of it that break the arithmetic here on
//   their own: reassociation may rewrite (a + b) - a as b, and so Fast2Sum's
//   error term t - ((r0 + t) - r0) as 0; finite-math-only may drop pow02's
//   tests for infinity and NaN. The compilers say so in macros (Clang only
//   for the whole of fast-math).
// - No wider evaluation: FLT_EVAL_METHOD 0 evaluates double operations in
//   double, where x87 registers (FLT_EVAL_METHOD 2) would round twice, first
//   to 64 bits.
//
// What a build cannot check: the rounding mode, to nearest, C++'s default,
// which the program never changes.
#pragma once

#include <cfloat>

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

#if defined(__FAST_MATH__)
#error "pow02 needs IEEE arithmetic as written: build it without -ffast-math"
#endif
#if defined(__ASSOCIATIVE_MATH__)
#error "pow02 needs IEEE arithmetic as written: build it without -fassociative-math"
#endif
#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "pow02 needs IEEE arithmetic as written: build it without -ffinite-math-only"
#endif

static_assert(FLT_EVAL_METHOD == 0,
              "the power's error bounds need double operations evaluated in double");
