// A length down the plates as the window writes it: the entry length in the
// readout, and the transition and turbulent positions in the summaries.
#pragma once

#include <string>

namespace results::text {

// metres rounded to 3 decimals (correctly, from the double's exact value,
// ties to even), then written as the shortest decimal that reads back as that
// rounded number, with at least one digit after the point and no unit:
// 0.011, 0.5, 2.0, 21.512. Non-finite values are written as "inf", "-inf" or
// "nan".
std::string lengthText(double metres);

} // namespace results::text
