// Numbers as machine-readable output writes them.
#pragma once

#include <string>

// The shortest decimal that reads back as the same double ("0.1", "1e-07",
// "21.502"), as std::to_chars writes it; "nan", "inf" and "-inf" for the
// values that are not finite.
std::string shortestDecimal(double value);

// Appends shortestDecimal(value) to `out`, without a temporary string.
void appendShortestDecimal(std::string &out, double value);
