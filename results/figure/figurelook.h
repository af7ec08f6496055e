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

#include <span>
#include <string>
#include <string_view>

namespace results::figure::look {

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
inline constexpr Colour focus{26, 95, 180};   // the frame of the part that has the keyboard

// The colour as CSS and SVG write it: "#ff0000".
std::string hexColour(Colour c);

// A font's faces in order of preference; the last is the generic family a
// viewer falls back on ("serif", "sans-serif").
using Faces = std::span<const std::string_view>;

// The faces as a CSS or SVG font-family list, a name with a space in quotes:
// "Times, 'Nimbus Roman', 'Times New Roman', serif".
std::string familyList(Faces faces);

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

// The results kept for comparison, each drawn in a colour and a dash of its
// own beneath the current result (red, solid): the colour-blind-safe colours
// of Okabe and Ito, told apart by their dashes as well, so that a reader
// who sees neither colour tells them apart. Dashes are in line widths, on
// then off. Each look's words name it in the plot's description.
struct CaseLook
{
    Colour colour;
    std::span<const double> dashes; // none: solid
    std::string_view colourName;
    std::string_view dashName;
};
inline constexpr double dashedLook[] = {4.0, 2.0};
inline constexpr double dottedLook[] = {1.0, 1.5};
inline constexpr double dashDottedLook[] = {5.0, 1.5, 1.0, 1.5};
inline constexpr double longDashedLook[] = {9.0, 2.5};
// (Their blue, the regime lines' colour, is left out, and so is their
// vermilion, too near the current result's red.)
inline constexpr CaseLook keptLooks[] = {
    {{230, 159, 0}, dashedLook, "orange", "dashed"},
    {{0, 158, 115}, dottedLook, "green", "dotted"},
    {{204, 121, 167}, dashDottedLook, "purple", "dash-dotted"},
    {{86, 180, 233}, longDashedLook, "sky blue", "long-dashed"},
};
inline constexpr CaseLook currentLook{edge, {}, "red", "solid"};
// A kept result's regime lines: thin, short dashes (in pixels) of its colour.
inline constexpr int keptRegimeWidthPx = 1;
inline constexpr double keptRegimeDashes[] = {3.0, 3.0};
// A kept result's meeting point: a dot of its colour, ringed in white.
inline constexpr double meetingDotRadiusPx = 4.0;
inline constexpr double meetingDotRingPx = 1.5;
// The legend naming each result: its text, the sample of each line, its
// padding and its distance from the plot area's frame.
inline constexpr int legendTextPx = 13;
inline constexpr double legendSamplePx = 34.0;
inline constexpr double legendPaddingPx = 6.0;
inline constexpr double legendMarginPx = 8.0;
// A line's sample stands this far above its words' baseline.
inline constexpr double legendSampleRise = 4.0;
inline constexpr int focusFrameWidthPx = 2;

// The plot's face, then its look-alikes for a viewer of the SVG figure (or
// the web page) that lacks it.
inline constexpr std::string_view plotFaceList[] = {"DejaVu Sans", "Verdana", "sans-serif"};
inline constexpr Faces plotFaces = plotFaceList;
inline constexpr std::string_view plotFamily = plotFaces.front(); // what the window asks for
inline constexpr double plotTextPt = 15.0;                        // "Laminar", "Transition", ...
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

// "Times", which fontconfig resolves to a Times-metric face (Nimbus Roman);
// then, for a viewer of the SVG figure or the web page that does not resolve
// "Times" (Chromium on Linux takes its default serif), the faces with the
// same metrics by name. The window's heading, captions and description are
// in these faces too (results/window/look.h).
inline constexpr std::string_view labelFaceList[] = {"Times", "Nimbus Roman", "Times New Roman",
                                                     "serif"};
inline constexpr Faces labelFaces = labelFaceList;
inline constexpr std::string_view labelFamily = labelFaces.front(); // what the window asks for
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

} // namespace results::figure::look
