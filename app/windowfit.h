// The window on screens smaller than it: where it opens, and the one scale it
// shows everything at. The window is 1590 x 1450 pixels, but what it shows
// fits in its content box (the place table's, 1525 x 670); on a laptop's
// screen it opens within the screen's free area and shows that box at the
// scale that fits, never below three quarters, so that text stays readable.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace app {

// Text below three quarters of its size would be too small to read; the
// window is never made smaller than its content at this scale.
inline constexpr double smallestScale = 0.75;

// The scale that shows `content` (design pixels, from the top-left corner)
// in a client area of `client` pixels: 1 where it fits, else the largest
// that fits, but not below smallestScale.
double fittingScale(QSize client, QSize content);

// The smallest client area that shows `content` at smallestScale.
QSize smallestClientSize(QSize content);

// The client size to open at: `wanted`, within `available` (the screen's
// area free of panels and docks) less the frame around the window.
QSize openingSize(QSize wanted, QSize available, QMargins frame);

// Shows `window` within the free area of its screen: at its size where that
// fits, else smaller. Where the frame's size is known only once the window is
// on the screen (X11: the window manager adds it), the window is fitted again
// then.
void showWithinScreen(QWidget &window);

} // namespace app
