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

#include <string_view>
#include <vector>

namespace results {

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

// An edge drawn through the points that draw it at the figure's scale
// between the horizontal limits `x`, for vertical limits `y`.
EdgeLine thinnedEdge(const std::vector<double> &x, const std::vector<double> &v,
                     const AxisLimits &xLimits, const AxisLimits &yLimits);

} // namespace results
