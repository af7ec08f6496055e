// The window's places (results/figure/windowplaces.h) as Qt's types, asked
// for by name, and where the results of a SOLVE go.
#pragma once

#include "display/resultdisplay.h"
#include "results/figure/windowplaces.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <string_view>

namespace app::windowlayout {

// The part's box, e.g. rect("banner"); a side of 0 is left to the part.
consteval QRect rect(std::string_view name)
{
    const results::figure::Box b = results::windowplaces::of(name);
    return {b.x, b.y, b.width, b.height};
}

// Where the part's top-left corner stands, e.g. point("gapCaption").
consteval QPoint point(std::string_view name)
{
    return rect(name).topLeft();
}

constexpr QSize initialSize{results::windowplaces::initialSize.width,
                            results::windowplaces::initialSize.height};

constexpr QPoint figureOrigin = point("figure");
constexpr display::ResultPlacement resultPlaces =
    display::figurePlacement().translated(figureOrigin);

} // namespace app::windowlayout
