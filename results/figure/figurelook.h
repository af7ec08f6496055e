// How a result figure looks: its colours, line widths, dashes, faces and
// sizes. Beside figurelayout.h, which says where its parts stand; every view
// (the window's widgets, the SVG writer, the web page) takes its look from
// here.
//
// Two resolutions meet in the figure. The plot is drawn at 100 px per inch,
// so its sizes in points turn into figure pixels at 100/72. The readout and
// the plate bars are the window's labels, whose point sizes the window
// turns into pixels at its logical 96 px per inch (15 pt = 20 px).
#pragma once

#include <string_view>

namespace results::look {

struct Colour
{
    int red;
    int green;
    int blue;
};

inline constexpr Colour edge{255, 0, 0};      // the layer edges
inline constexpr Colour regime{31, 119, 180}; // the dashed regime lines
inline constexpr Colour ink{0, 0, 0};         // frame, ticks, texts
inline constexpr Colour green{0, 128, 0};     // the axis label and "length down plate (m)"
inline constexpr Colour plate{255, 185, 15};  // DarkGoldenrod1, the plate bars
inline constexpr Colour white{255, 255, 255}; // the background and the labels' ground

// ------------------------------------------------------------- the plot
inline constexpr double plotPixelsPerInch = 100.0;
inline constexpr double pointsPerInch = 72.0;
inline constexpr double plotPixelsPerPoint = plotPixelsPerInch / pointsPerInch;

// A plot size in points as whole figure pixels, as the window's fonts and
// ticks are rounded (10 pt -> 14 px, 15 pt -> 21 px, 16 pt -> 22 px).
constexpr int plotPixels(double points)
{
    // Sizes are positive, where adding a half and truncating rounds to the
    // nearest whole pixel as std::lround does; std::lround is not constexpr.
    return static_cast<int>(points * plotPixelsPerPoint +
                            0.5); // NOLINT(bugprone-incorrect-roundings)
}

inline constexpr double lineWidthPt = 1.5; // edges and regime lines
inline constexpr double lineWidthPx = lineWidthPt * plotPixelsPerPoint;
// The regime lines' dashes, in line widths: 6 on, 2 off, flat ends.
inline constexpr double dashOn = 6.0;
inline constexpr double dashOff = 2.0;
inline constexpr int frameWidthPx = 1; // the frame and the ticks

inline constexpr std::string_view plotFamily = "DejaVu Sans";
// Where a viewer of the SVG figure lacks the face: its look-alikes.
inline constexpr std::string_view plotFallbacks = "Verdana, sans-serif";
inline constexpr double plotTextPt = 15.0; // "Laminar", "Transition", ...
inline constexpr double tickLabelPt = 10.0;
inline constexpr double axisLabelPt = 16.0;
inline constexpr double tickLengthPt = 3.5; // outwards, bottom and left axes only
inline constexpr double tickLabelPaddingPt = 3.5;
inline constexpr double axisLabelPaddingPt = 4.0;

inline constexpr int plotTextPx = plotPixels(plotTextPt);
inline constexpr int tickLabelPx = plotPixels(tickLabelPt);
inline constexpr int axisLabelPx = plotPixels(axisLabelPt);
inline constexpr int tickLengthPx = plotPixels(tickLengthPt);
inline constexpr int tickLabelPaddingPx = plotPixels(tickLabelPaddingPt);
inline constexpr int axisLabelPaddingPx = plotPixels(axisLabelPaddingPt);

// ------------------------------------------------- readout and plate bars
inline constexpr int windowPixelsPerInch = 96;

// "Times", which fontconfig resolves to a Times-metric face (Nimbus Roman).
inline constexpr std::string_view labelFamily = "Times";
// For a viewer of the SVG figure that does not resolve "Times" (Chromium on
// Linux takes its default serif): the faces with the same metrics by name.
inline constexpr std::string_view labelFallbacks = "'Nimbus Roman', 'Times New Roman', serif";
inline constexpr int readoutPt = 15; // "Entry Length = ", the value and "m", bold
inline constexpr int plateTextPt =
    15; // "Top Plate", "Bottom Plate" bold; "length down plate (m)" not
inline constexpr int readoutPx = readoutPt * windowPixelsPerInch / 72;
inline constexpr int plateTextPx = plateTextPt * windowPixelsPerInch / 72;
// Around a readout label's text, as a classic label's border and pad give.
inline constexpr int labelPaddingPx = 3;

// ----------------------------------------------------------------- saving
// A saved or copied picture has this many pixels per figure pixel: sharp in
// a document or on a projector.
inline constexpr int savedPictureScale = 2;

} // namespace results::look
