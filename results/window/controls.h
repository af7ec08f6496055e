// What the window draws of its own controls, in window pixels at scale 1:
// its sliders (a value reading above a trough with a raised knob) and the
// picture inside the banner's box. Beside places.h, which says where those
// controls stand. One table for every edition: the window's slider and
// banner draw by it (app/scaleslider.cpp, app/bannercanvas.cpp); the web
// page receives it through its binding as its style's custom properties
// (--slider-focus-ring, --slider-text-gap, --banner-image-x, ...), and
// stands its troughs and its banner picture where the window's are.
//
// The rest of the controls (buttons, menus, the check box, their font) the
// window leaves to the desktop's toolkit and its style; the page chooses
// its own for those.
#pragma once

namespace results::window::controls {

// A slider from its top: the focus ring, the value reading (one line of the
// control font), the gap below it, then the trough. The ring and the bevels
// stay one pixel at every scale: lines, not lengths.
struct SliderMeasures
{
    int focusRing;       // px around everything, drawn while focused
    int textGap;         // px between the value reading and the trough
    int troughThickness; // px, its bevel included
    int knobLength;      // px along the trough
    int bevel;           // px, the trough's and the knob's
};

inline constexpr SliderMeasures slider{1, 2, 17, 30, 1};

// The banner's picture from the banner box's top-left corner; the picture
// is taller than the box, and its blank lowest rows fall outside.
struct Offset
{
    int x;
    int y;
};

inline constexpr Offset bannerImage{1, 0};

} // namespace results::window::controls
