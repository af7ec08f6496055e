// The file name a save of a result suggests.
#pragma once

#include "model/solution.h"

#include <string>

namespace results::formats {

// Named after the inputs, without an extension:
// "blgrowth-Engine-Oil-5w30-gap1cm-1.00ms", "blgrowth-CO₂-gap50cm-1.00ms".
// The fluid's letters and digits stay as they are, those beyond ASCII
// included; each run of other characters (spaces, brackets, "%", which
// shells and some file systems make awkward) becomes one "-", and none is
// left at either end: "Ethylene Glycol 30%" gives "Ethylene-Glycol-30".
std::string suggestedFileName(const model::Inputs &inputs);

} // namespace results::formats
