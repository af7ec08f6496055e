// Where everything in the main window stands, in one table: the box of each
// part in window pixels (from the top-left of the client area). One table
// for every edition: the desktop window asks for a part's place by name
// (app/windowlayout.h turns it into Qt's types), the web page receives the
// whole table through its binding as its style's custom properties
// (--gap-caption-x, --banner-width, ...). Everything but the heading, which
// stays centred across the top, keeps its place when the window is resized,
// as long as the window holds the content box below; a smaller window shows
// every place and size of this table at one smaller scale.
#pragma once

#include "model/namedtable.h"
#include "results/figure/figurelayout.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace results::window::places {

struct Size
{
    int width;
    int height;
};

inline constexpr Size initialSize{1590, 1450};

inline constexpr int sliderLength = 250; // px, the trough

struct Place
{
    std::string_view name; // the part's object name in the window
    // Its top-left corner, and the size the window gives it; a width or
    // height of 0 leaves that side to the part's contents.
    figure::Box box;
};

// Start-up parts, in the order the window makes them (a later one lies
// above); then the results of a SOLVE. A slider's place is that of its value
// reading, its width the trough's length; the trough lies below the reading.
inline constexpr Place places[] = {
    {"gapCaption", {10, 50, 0, 0}},
    {"gapSlider", {30, 75, sliderLength, 0}},
    {"velocityCaption", {10, 115, 0, 0}},
    {"velocitySlider", {30, 140, sliderLength, 0}},
    {"fluidCaption", {280, 50, 0, 0}},
    {"fluidMenu", {300, 80, 0, 0}},
    {"banner", {10, 550, 550, 120}},
    {"description", {10, 205, 0, 0}},
    {"solveButton", {350, 130, 0, 0}},
    // What the plot shows and how, right of the inputs, above the figure.
    {"spanCaption", {560, 50, 0, 0}},
    {"spanMenu", {580, 80, 0, 0}},
    {"keepCaption", {800, 50, 0, 0}},
    {"keepButton", {820, 80, 0, 0}},
    {"clearKeptButton", {930, 80, 0, 0}},
    {"keptStatus", {1050, 84, 0, 0}},
    {"liveOption", {580, 112, 0, 0}},
    {"formulasButton", {830, 110, 0, 0}},
    // The figure that is saved and copied, laid over the right of the
    // window. Its plot then stands at (525, 150), its plot area spans
    // x 650..1425 and y 210..595, the readout begins at (960, 145) and the
    // bars frame the plot area.
    {"figure", {525, 140, figure::width, figure::height}},
};
static_assert(model::namesDiffer(places), "two places of one name");

// The box of the part called `name`, e.g. of("gapSlider").
consteval figure::Box of(std::string_view name)
{
    return model::named(places, name).box;
}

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

// The smallest box from the window's top-left corner that holds every part
// whose extent the table gives: on a smaller client area the window shows
// everything at the one scale that fits this box (app/windowfit.h). Parts
// placed by a point alone (labels, sliders' readings, the menu) take their
// size from their text; the window adds what they cover when it lays out.
inline constexpr figure::Box content =
    enclosing({of("figure"), of("banner"), of("gapSlider"), of("velocitySlider")});

} // namespace results::window::places
