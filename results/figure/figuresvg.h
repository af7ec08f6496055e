// The result figure as SVG text: the plot with its edges, regime lines and
// texts, the entry-length readout above it and the two plate bars, laid out
// as figurelayout.h says and drawn as figurelook.h says, from the same
// plotView() as the window. Every saved SVG and the web page's figure are
// this text.
//
// Texts stay texts (placed by their baseline and text-anchor, turned with a
// transform), styles are attributes (the file stands alone), and numbers are
// written by the core's own decimal functions, so that the same result gives
// the same bytes on every platform and in every locale.
#pragma once

#include "results/figure/plotcursor.h"
#include "results/figure/shown.h"
#include "results/figure/svgwriter.h"

#include <string>

namespace results::figure {

// The whole figure, an SVG document of figure::width x figure::height px
// with an XML declaration. It is an image for assistive technology, named by
// its <title> (the plot's accessible name) and described by its <desc> (the
// plot's description in words).
std::string figureSvg(const figure::Shown &shown);

// The plot's cursor (plotcursor.h) as a group of SVG elements in the
// figure's pixels, for a view to lay over the figure it shows: a saved
// figure never carries it.
std::string cursorSvg(const figure::CursorView &cursor);

namespace figuresvg {
// The ids of the <title> and <desc>, which the <svg> element's aria-labelledby
// and aria-describedby name.
inline constexpr const char *titleId = "figure-title";
inline constexpr const char *descriptionId = "figure-description";

// Opens the <svg> element of a figure `width` x `height` px, an image named
// by its <title> and described by its <desc>: the same for the landscape
// figure and the upright one.
void openFigure(svg::Writer &svg, double width, double height, const Shown &shown);
} // namespace figuresvg

} // namespace results::figure
