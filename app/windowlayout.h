// The window's places (windowplaces.h) as Qt's types, and where the results
// of a SOLVE go.
#pragma once

#include "display/resultdisplay.h"
#include "results/figure/windowplaces.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace app::windowlayout {

constexpr QPoint point(results::figure::Point p)
{
    return {p.x, p.y};
}

constexpr QRect rect(results::figure::Box b)
{
    return {b.x, b.y, b.width, b.height};
}

constexpr QSize initialSize{results::windowplaces::initialSize.width,
                            results::windowplaces::initialSize.height};

constexpr QPoint gapCaption = point(results::windowplaces::gapCaption);
constexpr QPoint gapSlider = point(results::windowplaces::gapSlider);
constexpr QPoint velocityCaption = point(results::windowplaces::velocityCaption);
constexpr QPoint velocitySlider = point(results::windowplaces::velocitySlider);
constexpr QPoint fluidCaption = point(results::windowplaces::fluidCaption);
constexpr QPoint fluidMenu = point(results::windowplaces::fluidMenu);
constexpr QRect banner = rect(results::windowplaces::banner);
constexpr QPoint description = point(results::windowplaces::description);
constexpr QPoint solveButton = point(results::windowplaces::solveButton);
constexpr int sliderLength = results::windowplaces::sliderLength;

constexpr QPoint figureOrigin = point(results::windowplaces::figureOrigin);
constexpr display::ResultPlacement resultPlaces =
    display::figurePlacement().translated(figureOrigin);

} // namespace app::windowlayout
