// The plot in words, for those who cannot see it: what a screen reader says
// of it, and the SVG figure's description. Numbers are written as the figure
// and the readout show them.
#pragma once

#include "results/figure/shown.h"

#include <string>

namespace results::figure {

// What the plot shows, e.g. "Air, gap 50 cm, inlet velocity 1.00 m/s. The
// flow is laminar from the inlet; transition begins at 3.15 m; the flow is
// fully turbulent from 47.25 m, beyond the plotted 5 m. ..." with where the
// layers meet and the flow becomes fully developed; over a span other than
// the first 5 m, also how far the plot reaches.
std::string plotDescription(const figure::Shown &shown);

// What part of the plates the plot spans, in words that end "The figure
// shows ...": "the first 5 metres of the plates", "the plates to 25
// metres, past where the layers meet", "all 70 metres of the plates".
std::string plotReachWords(const figure::Shown &shown);

} // namespace results::figure
