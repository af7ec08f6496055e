// Where the parts of a result figure stand, in the figure's own pixels from
// its top-left corner: the plot with the entry-length readout above it and
// the two plate bars framing its plot area. The window lays the figure at
// one place; a saved figure or a web page draws it at its origin.
#pragma once

#include "results/figure/axislimits.h"

namespace results::figure {

struct Point
{
    int x;
    int y;
};

struct Box
{
    int x;
    int y;
    int width;
    int height;
};

// The plot: 10 x 5 in at 100 px/in. Within it the plot area runs from
// column 125 (the lower horizontal limit) to 900 (the upper one), and from
// row 60 (the upper vertical limit) to 445 (the lower one).
inline constexpr Box plot{0, 10, 1000, 500};
inline constexpr int areaLeft = 125;
inline constexpr int areaRight = 900;
inline constexpr int areaTop = 60;
inline constexpr int areaBottom = 445;

// Where a point on the plot's axes (m) falls in the plot's pixels, from its
// top-left corner: the plot area's edges stand for the axis limits. Every
// view maps so: the window's plot (QCustomPlot's coordToPixel, computed in
// the same order, to the same bits), the SVG, the tests and benchmarks.
struct PlotMapping
{
    AxisLimits x; // m
    AxisLimits y; // m

    constexpr double column(double v) const
    {
        return areaLeft + (v - x.lower) / (x.upper - x.lower) * (areaRight - areaLeft);
    }
    constexpr double row(double v) const
    {
        return areaBottom - (v - y.lower) / (y.upper - y.lower) * (areaBottom - areaTop);
    }
    // Pixels per metre along each axis.
    constexpr double columnsPerMetre() const
    {
        return (areaRight - areaLeft) / (x.upper - x.lower);
    }
    constexpr double rowsPerMetre() const { return (areaBottom - areaTop) / (y.upper - y.lower); }
};

// The readout "Entry Length = " value "m", just above the plot's top edge.
inline constexpr Point readoutCaption{435, 5};
inline constexpr Point readoutValue{570, 5};
inline constexpr Point readoutUnit{625, 5}; // moves right when a long value would reach under it

// The plate bars: the top one ends just above the plot area, the bottom one
// begins just below the horizontal tick labels.
inline constexpr Box topPlateBar{120, 35, 770, 30};
inline constexpr Box bottomPlateBar{120, 480, 770, 30};
// Where the bars' captions are centred, on the bar.
inline constexpr Point plateNameCentre{100, 20};
inline constexpr Point lengthCaptionCentre{350, 20};

// The whole figure: from just above the readout to the bottom plate bar.
inline constexpr int width = 1000;
inline constexpr int height = 510;

// The figure is drawn as above (landscape), the one every saved file is;
// or upright for a phone held upright (portrait): the length down the plates
// running down the screen, the gap across it, every text upright.
enum class Orientation { Landscape, Portrait };

// The portrait figure, in CSS pixels at one pixel each: as wide as a small
// phone's screen, its texts at least 12 px there.
namespace portrait {
inline constexpr int width = 360;
inline constexpr double readoutBaseline = 24.0;
inline constexpr double plateNameBaseline = 48.0; // above each plate's bar
inline constexpr double axisLabelBaseline = 68.0; // "Distance between plates(m)"
inline constexpr double tickLabelBaseline = 86.0; // the gap's ticks, above the plot area
// The plot area: the gap across from the bottom plate (left) to the top
// plate (right), the length down from the inlet (top).
inline constexpr int areaLeft = 58;
inline constexpr int areaRight = 322;
inline constexpr int areaTop = 94;
inline constexpr int areaBottom = 654;
// The plate bars, outside the plot area's sides, as long as it.
inline constexpr int barWidth = 12;
inline constexpr int barGap = 2;
// The length's tick labels end here, left of the bottom plate's bar.
inline constexpr int lengthLabelsRight = 40;
inline constexpr double lengthCaptionBaseline = 678.0; // "length down plate (m)"
inline constexpr int legendTop = 692;
inline constexpr int bottomMargin = 8;
// Texts, px.
inline constexpr int readoutPx = 18;
inline constexpr int plateNamePx = 14;
inline constexpr int axisLabelPx = 14;
inline constexpr int tickLabelPx = 13;
inline constexpr int plotTextPx = 13;
inline constexpr int legendTextPx = 12;
inline constexpr int cursorTextPx = 12;
} // namespace portrait

} // namespace results::figure
