// Where everything in the main window stands: the top-left corner of each
// widget in window pixels (from the top-left of the client area), and the
// sizes the window gives its parts. Everything but the heading, which stays
// centred across the top, keeps its place when the window is resized.
#pragma once

#include "resultdisplay.h"
#include "resultfigure.h"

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

// The results of a SOLVE, laid over the right of the window. The 1000 x 500
// figure's plot area spans x 650..1425 and y 210..595 here; the bars frame it.
constexpr ResultPlacement results{
    .plot = {525, 150},
    .readoutCaption = {960, 145},
    .readoutValue = {1095, 145},
    .readoutUnit = {1150, 145},
    .topPlateBar = {645, 175, 770, 30},
    .bottomPlateBar = {645, 620, 770, 30},
};

// The result figure that is saved and copied: what the window shows of the
// results, from just above the readout to the bottom plate bar.
constexpr QRect figure{525, 140, 1000, 510};
constexpr FigureLayout figureLayout{figure.size(), results.translated(-figure.topLeft())};

} // namespace windowlayout
