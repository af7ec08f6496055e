// What the plot of a result shows, worked out once for every view of it
// (the window, a saved figure, a web page): the axis limits and ticks, the
// dashed regime lines, the texts and where they stand, and the two layer
// edges as the few points that draw them at the figure's scale. A view only
// maps these data coordinates onto its plot area and draws.
#pragma once

#include "model/growth.h"
#include "results/figure/axislimits.h"
#include "results/figure/axisticks.h"
#include "results/figure/plotspan.h"
#include "results/figure/shown.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace results::figure {

struct PlotText
{
    std::string_view text;
    // Data coordinates (m). The text is turned to read upwards, its turned
    // box's left side at x and its lower end one font descent below y.
    double x;
    double y;
};

struct EdgeLine
{
    std::vector<double> x; // m; a NaN point marks a gap in the line
    std::vector<double> y; // m
};

// A result kept for comparison, as the plot draws it beneath the current
// one: its edges, its regime lines and its meeting point, in its own look.
struct KeptLines
{
    std::size_t look; // its entry of look::keptLooks
    EdgeLine lowerEdge;
    EdgeLine upperEdge;
    std::vector<double> regimeLines; // m, dashed, clipped to the plot area
    // Where its layers meet (x, H/2), m; none when they do not.
    std::optional<double> meetingX;
    double meetingY = 0.0;
};

// The box naming each result drawn, the current one first: a sample of its
// line and its words. In the plot's pixels, inside the plot area, in the
// corner where it hides the least of the lines.
struct LegendEntry
{
    std::string text;                // "Water, 50 cm, 1.00 m/s: entry length 6.127 m"
    std::optional<std::size_t> look; // its entry of look::keptLooks; none for the current
};
struct Legend
{
    double x, y, width, height;
    double sampleX;       // where each line's sample begins; it ends legendSamplePx on
    double textX;         // where each line's words begin
    double firstBaseline; // the first entry's baseline; the rest follow lineHeight apart
    double lineHeight;
    std::vector<LegendEntry> entries;
};

struct PlotView
{
    AxisLimits xLimits; // m, the span of the plates shown (plotspan.h)
    AxisLimits yLimits; // m, from the edges (see verticalLimits)
    std::vector<AxisTick> xTicks;
    std::vector<AxisTick> yTicks;
    // x of each dashed vertical line, m: where the flow turns transitional
    // and where it turns turbulent. Drawn across the plot area, clipped to it.
    std::vector<double> regimeLines;
    // "Laminar", "Transition", "Turbulent" and, when the layers meet,
    // "Fully Developed Flow". Not clipped to the plot area.
    std::vector<PlotText> texts;
    // Both layer edges, clipped to the plot area when drawn.
    EdgeLine lowerEdge;
    EdgeLine upperEdge;
    // The results kept for comparison, oldest first, and the legend that
    // names them all; none while nothing is kept.
    std::vector<KeptLines> kept;
    std::optional<Legend> legend;
};

namespace plotview {
inline constexpr int xTickCount = 5;
inline constexpr int yTickCount = 7;
// How far the thinned edge lines may stray from the lines through every
// sample, in figure pixels.
inline constexpr double thinningTolerancePx = 0.2;
} // namespace plotview

// The plot of `result` for a plate gap of H (m), over `span` of the plates.
PlotView plotView(const model::GrowthResult &result, double H,
                  figure::Span span = figure::Span::FirstMetres);

// The plot of what is shown: the current result, over the span asked for,
// with the results kept for comparison beneath it. The limits take in every
// result drawn: vertically all their edges, and a span to the meeting point
// reaches the farthest of them.
PlotView plotView(const figure::Shown &shown);

// The horizontal limits of that plot, m.
AxisLimits shownLimits(const figure::Shown &shown);

// A result in the legend's words: "Air, 50 cm, 1.00 m/s: entry length
// 21.502 m".
std::string caseName(const model::Solution &solution);

// An edge drawn through the points that draw it at the figure's scale
// between the horizontal limits `x`, for vertical limits `y`.
EdgeLine thinnedEdge(const std::vector<double> &x, const std::vector<double> &v,
                     const AxisLimits &xLimits, const AxisLimits &yLimits);

} // namespace results::figure
