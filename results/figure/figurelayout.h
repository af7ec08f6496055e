// Where the parts of a result figure stand, in the figure's own pixels from
// its top-left corner: the plot with the entry-length readout above it and
// the two plate bars framing its plot area. The window lays the figure at
// one place; a saved figure or a web page draws it at its origin.
#pragma once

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
// column 125 (x = 0 m) to 900 (x = 5 m), 155 px per metre, and from row 60
// (the upper vertical limit) to 445 (the lower one).
inline constexpr Box plot{0, 10, 1000, 500};
inline constexpr int areaLeft = 125;
inline constexpr int areaRight = 900;
inline constexpr int areaTop = 60;
inline constexpr int areaBottom = 445;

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

} // namespace results::figure
