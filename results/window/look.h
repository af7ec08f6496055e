// How the window's own parts look around the figure: its ground, and the
// faces, size, weight and colour of its heading, captions and description.
// Beside places.h, which says where those parts stand, and
// figurelook.h, whose faces they share. One table for every edition: the
// window asks for a part's look by name (display/labelstyle.h,
// app/mainwindow.cpp); the web page receives the whole table through its
// binding as its style's custom properties, --heading-family,
// --heading-size, --heading-weight, --heading-colour and so on for each
// entry, besides --background, --ink and --plot-family.
//
// Sizes are in points at the window's logical 96 px per inch (12 pt =
// 16 px, 15 pt = 20 px, 20 pt = 26.67 px), which is also CSS's.
#pragma once

#include "model/namedtable.h"
#include "results/figure/figurelook.h"

#include <string_view>

namespace results::window::look {

// Behind every part; and the colour of the window's words but the heading's.
inline constexpr figure::look::Colour background = figure::look::white;
inline constexpr figure::look::Colour ink = figure::look::ink;

struct TextLook
{
    std::string_view name;
    figure::look::Faces faces;
    int pointSize;
    bool bold;
    figure::look::Colour colour;
};

inline constexpr TextLook texts[] = {
    {"heading", figure::look::labelFaces, 20, true, {255, 0, 0}}, // red
    {"caption", figure::look::labelFaces, 12, true, ink},         // above each input
    {"description", figure::look::labelFaces, 15, false, ink},
};
static_assert(model::namesDiffer(texts), "two looks of one name");

// The look of the part called `name`, e.g. of("heading").
consteval const TextLook &of(std::string_view name)
{
    return model::named(texts, name);
}

} // namespace results::window::look
