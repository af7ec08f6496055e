// Numbers as machine-readable output writes them.
#pragma once

#include <string>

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

// The double a decimal text reads as (as strtod in the "C" locale would).
double readDecimal(const std::string &text);

// Every function here writes '.' as its decimal mark in any locale. Where
// the C++ library has no floating-point std::to_chars (the libc++ of
// Emscripten 3.1), they find the same text through the C library's exact
// printf and strtod, which then must run in the "C" locale (as a WebAssembly
// module always does); the ...ByPrintf and ...BySearch forms below are that
// way, built everywhere so that tests compare them with std::to_chars.
std::string shortestFixedDecimalBySearch(double value);
std::string roundedFixedDecimalByPrintf(double value, int decimals);
std::string generalDecimalByPrintf(double value, int digits);

// The same text found another way, for C++ libraries without a
// floating-point std::to_chars (the libc++ of Emscripten 3.1): the fewest
// significant digits that read back as the value, of those the closest, in
// the shorter of fixed and scientific notation, fixed on a tie. Slower than
// std::to_chars by an order of magnitude; appendShortestDecimal uses it only
// where the library has no std::to_chars for doubles.
void appendShortestDecimalBySearch(std::string &out, double value);
