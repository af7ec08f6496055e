// The figure upright, for a phone held upright: the length down the plates
// running down the screen from the inlet, the gap across it from the bottom
// plate (left) to the top plate (right), the plate bars at its sides and
// every text upright, the readout above. Drawn from the same plot view as
// the landscape figure (figuresvg.h), which every saved file stays.
#pragma once

#include "results/figure/shown.h"

#include <string>

namespace results::figure {

std::string portraitFigureSvg(const figure::Shown &shown);

} // namespace results::figure
