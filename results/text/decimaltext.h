// Numbers as machine-readable output writes them.
#pragma once

#include <string>

namespace results::text {

// The shortest decimal that reads back as the same double ("0.1", "1e-07",
// "21.502"), as std::to_chars writes it; "nan", "inf" and "-inf" for the
// values that are not finite.
std::string shortestDecimal(double value);

// Appends shortestDecimal(value) to `out`, without a temporary string.
void appendShortestDecimal(std::string &out, double value);

// The shortest decimal in fixed notation (never an exponent) that reads back
// as `value`, e.g. "0.5", "2", "1e+21" written out as "1000000000000000000000".
// For finite values.
std::string shortestFixedDecimal(double value);

// `value` correctly rounded to `decimals` places, fixed notation, trailing
// zeros kept: "21.502", "0.500". For finite values.
std::string roundedFixedDecimal(double value, int decimals);

// `value` with at most `digits` significant digits, trailing zeros dropped,
// an exponent only where "%g" would write one: "0.025", "1e-05". For finite
// values.
std::string generalDecimal(double value, int digits);

// A decimal written as a significand, with one digit before its point, times
// a power of ten: 1.575 × 10⁻⁵ is {"1.575", -5}.
struct ScientificDecimal
{
    std::string significand; // "1.575", "2", "-2.5"
    int exponent = 0;
};

// The digits of shortestDecimal(value) in scientific form, however
// shortestDecimal lays them out: 1.575e-05 -> {"1.575", -5}, 200000 ->
// {"2", 5}, 0.0001177 -> {"1.177", -4}, -0.25 -> {"-2.5", -1}. Zero is
// {"0", 0} ("-0" for negative zero). For finite values.
ScientificDecimal shortestScientific(double value);

// The double a decimal text reads as (as strtod in the "C" locale would).
double readDecimal(const std::string &text);

// Every function here writes '.' as its decimal mark in any locale, and the
// same bytes in every build, the WebAssembly one included: the digits come
// from {fmt} (header-only), laid out as std::to_chars lays them out.

} // namespace results::text
