// Numbers as machine-readable output writes them.
#pragma once

#include <string>

// The shortest decimal that reads back as the same double ("0.1", "1e-07",
// "21.502"), as std::to_chars writes it; "nan", "inf" and "-inf" for the
// values that are not finite.
std::string shortestDecimal(double value);

// Appends shortestDecimal(value) to `out`, without a temporary string.
void appendShortestDecimal(std::string &out, double value);

// The same text found another way, for C++ libraries without a
// floating-point std::to_chars (the libc++ of Emscripten 3.1): the fewest
// significant digits that read back as the value, of those the closest, in
// the shorter of fixed and scientific notation, fixed on a tie. Slower than
// std::to_chars by an order of magnitude; appendShortestDecimal uses it only
// where the library has no std::to_chars for doubles.
void appendShortestDecimalBySearch(std::string &out, double value);
