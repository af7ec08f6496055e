// The readout in words, for those who cannot see it: what a screen reader
// says of it, with the number as the readout shows it.
#pragma once

#include "model/growth.h"

#include <string>

namespace results::text {

// The readout as one phrase: "Entry length 21.502 metres".
std::string readoutPhrase(const model::GrowthResult &result);

} // namespace results::text
