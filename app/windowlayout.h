// The window's places (windowplaces.h) as Qt's types, and where the results
// of a SOLVE go.
#pragma once

#include "display/resultdisplay.h"
#include "results/figure/windowplaces.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace windowlayout {

constexpr QPoint point(figure::Point p)
{
    return {p.x, p.y};
}

constexpr QRect rect(figure::Box b)
{
    return {b.x, b.y, b.width, b.height};
}

constexpr QSize initialSize{windowplaces::initialSize.width, windowplaces::initialSize.height};

constexpr QPoint gapCaption = point(windowplaces::gapCaption);
constexpr QPoint gapSlider = point(windowplaces::gapSlider);
constexpr QPoint velocityCaption = point(windowplaces::velocityCaption);
constexpr QPoint velocitySlider = point(windowplaces::velocitySlider);
constexpr QPoint fluidCaption = point(windowplaces::fluidCaption);
constexpr QPoint fluidMenu = point(windowplaces::fluidMenu);
constexpr QRect banner = rect(windowplaces::banner);
constexpr QPoint description = point(windowplaces::description);
constexpr QPoint solveButton = point(windowplaces::solveButton);
constexpr int sliderLength = windowplaces::sliderLength;

constexpr QPoint figureOrigin = point(windowplaces::figureOrigin);
constexpr ResultPlacement results = figurePlacement().translated(figureOrigin);

} // namespace windowlayout
