// The inlet velocity written as the window's slider shows it.
#pragma once

#include <string>

namespace results::text {

// The reading in hundredths of a metre per second as metres per second with
// two decimals, from the whole number itself (no rounding of a double):
// 35 -> "0.35", 7 -> "0.07", 100 -> "1.00". For readings from 0 up.
std::string velocityText(int hundredths);

} // namespace results::text
