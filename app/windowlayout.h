// Where everything in the main window stands: the top-left corner of each
// widget in window pixels (from the top-left of the client area), and the
// sizes the window gives its parts. Everything but the heading, which stays
// centred across the top, keeps its place when the window is resized.
#pragma once

#include "resultdisplay.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace windowlayout {

constexpr QSize initialSize{1590, 1450};

// Start-up widgets, in the order they are made (a later one lies above).
constexpr QPoint gapCaption{10, 50};
constexpr QPoint gapSlider{30, 75};
constexpr QPoint velocityCaption{10, 115};
constexpr QPoint velocitySlider{30, 140};
constexpr QPoint fluidCaption{280, 50};
constexpr QPoint fluidMenu{300, 80};
constexpr QRect banner{10, 550, 550, 120};
constexpr QPoint description{10, 205};
constexpr QPoint solveButton{350, 130};
constexpr int sliderLength = 250; // px, the trough

// The results of a SOLVE: the figure that is saved and copied, laid over the
// right of the window with its top-left corner here. Its plot then stands at
// (525, 150), its plot area spans x 650..1425 and y 210..595, the readout
// begins at (960, 145) and the bars frame the plot area.
constexpr QPoint figureOrigin{525, 140};
constexpr ResultPlacement results = figurePlacement().translated(figureOrigin);

} // namespace windowlayout
