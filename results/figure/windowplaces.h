// Where everything in the main window stands: the top-left corner of each
// part in window pixels (from the top-left of the client area), and the
// sizes the window gives its parts. One table for every edition: the
// desktop window turns it into Qt's types (app/windowlayout.h), the web page
// into its style's custom properties. Everything but the heading, which
// stays centred across the top, keeps its place when the window is resized,
// as long as the window holds the content box below; a smaller window shows
// every place and size of this table at one smaller scale.
#pragma once

#include "results/figure/figurelayout.h"

#include <algorithm>
#include <initializer_list>

namespace results::windowplaces {

struct Size
{
    int width;
    int height;
};

inline constexpr Size initialSize{1590, 1450};

// The box from (0, 0) to the farthest right and bottom edge of `boxes`.
constexpr figure::Box enclosing(std::initializer_list<figure::Box> boxes)
{
    int right = 0;
    int bottom = 0;
    for (const figure::Box &b : boxes) {
        right = std::max(right, b.x + b.width);
        bottom = std::max(bottom, b.y + b.height);
    }
    return {0, 0, right, bottom};
}

// Start-up parts, in the order the window makes them (a later one lies
// above). A slider's place is that of its value reading; its trough lies
// below the reading.
inline constexpr figure::Point gapCaption{10, 50};
inline constexpr figure::Point gapSlider{30, 75};
inline constexpr figure::Point velocityCaption{10, 115};
inline constexpr figure::Point velocitySlider{30, 140};
inline constexpr figure::Point fluidCaption{280, 50};
inline constexpr figure::Point fluidMenu{300, 80};
inline constexpr figure::Box banner{10, 550, 550, 120};
inline constexpr figure::Point description{10, 205};
inline constexpr figure::Point solveButton{350, 130};
inline constexpr int sliderLength = 250; // px, the trough

// The results of a SOLVE: the figure that is saved and copied, laid over the
// right of the window with its top-left corner here. Its plot then stands at
// (525, 150), its plot area spans x 650..1425 and y 210..595, the readout
// begins at (960, 145) and the bars frame the plot area.
inline constexpr figure::Point figureOrigin{525, 140};
inline constexpr figure::Box figureBox{figureOrigin.x, figureOrigin.y, figure::width,
                                       figure::height};

// The smallest box from the window's top-left corner that holds every part
// whose extent the table gives: on a smaller client area the window shows
// everything at the one scale that fits this box (app/windowfit.h). Parts
// placed by a point alone (labels, sliders' readings, the menu) take their
// size from their text; the window adds what they cover when it lays out.
inline constexpr figure::Box content =
    enclosing({figureBox, banner, figure::Box{gapSlider.x, gapSlider.y, sliderLength, 0},
               figure::Box{velocitySlider.x, velocitySlider.y, sliderLength, 0}});

} // namespace results::windowplaces
