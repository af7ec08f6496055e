// x^0.2, correctly rounded: the power in the turbulent layer's thickness,
// 0.37 x / Rex^0.2.
//
// The exponent is the double nearest a fifth, 0.2 = (1 + 2^-54) / 5, which
// is what the model's formula means in double arithmetic, and what C's
// pow(x, 0.2) raises to. x^0.2 lies above the fifth root x^(1/5) by a factor
// exp(ln(x) 2^-54 / 5): more than half a unit in the last place for many
// large x, so this is not the fifth root.
//
// pow02 returns the double nearest to the exact x^0.2 (ties cannot occur:
// for x != 1 the power is irrational), for every double x: subnormal,
// normal, any size. So it gives the same bits on every platform and with
// every compiler, whatever the C library's pow does there. Special values
// as C's pow(x, 0.2): +-0 -> +0, +inf -> +inf, -inf -> +inf, NaN -> NaN,
// other negative x -> NaN. No floating-point exception flags are promised.
//
// How: three stages, each derived in its file. The quick one (power.cpp)
// computes the power to a relative error below 2^-74 with double and exact
// 128-bit integer arithmetic, and returns it where that bound proves the
// rounding: all but about one input in two million. The precise one
// (powerprecise.cpp) takes a Newton step in double-double arithmetic, to
// 2^-92. The accurate one (poweraccurate.cpp) brackets the power with
// exact integer arithmetic of any length, doubling its precision until the
// bracket lies between two rounding boundaries.
#pragma once

#include <optional>

namespace model {

double pow02(double x);

// Each stage of pow02 alone, for its tests and measurements: for positive
// finite x, the correctly rounded x^0.2 where the stage proves the
// rounding, otherwise nothing (the accurate stage always decides).
enum class Pow02Stage { Quick, Precise, Accurate };
std::optional<double> pow02By(Pow02Stage stage, double x);

} // namespace model
