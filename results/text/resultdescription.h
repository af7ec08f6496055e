// The result in words, for those who cannot see the figure: what a screen
// reader says of the plot and of the readout. Numbers are written as the
// figure and the readout show them.
#pragma once

#include "model/solution.h"

#include <string>

namespace results {

// What the plot shows, e.g. "Air, gap 50 cm, inlet velocity 1.00 m/s. The
// flow is laminar from the inlet; transition begins at 3.15 m; the flow is
// fully turbulent from 47.25 m, beyond the plotted 5 m. ..." with where the
// layers meet and the flow becomes fully developed.
std::string plotDescription(const model::Solution &solution);

// The readout as one phrase: "Entry length 21.502 metres".
std::string readoutPhrase(const model::GrowthResult &result);

} // namespace results
