// The window's places (results/window/places.h) as Qt's types, asked
// for by name, and where the results of a SOLVE go.
#pragma once

#include "display/resultdisplay.h"
#include "results/window/places.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <string_view>

namespace app::windowlayout {

using results::window::places::Place;

// A part's entry in the window's table, e.g. place("banner"): its name,
// which is the widget's object name too, and its box. A name the table
// lacks stops the build.
consteval const Place &place(std::string_view name)
{
    return model::named(results::window::places::places, name);
}

constexpr QPoint corner(const Place &p)
{
    return {p.box.x, p.box.y};
}

// Names `widget` as its entry, so that the name is written once, in the table.
inline void nameAs(QWidget *widget, const Place &p)
{
    widget->setObjectName(
        QString::fromLatin1(p.name.data(), static_cast<qsizetype>(p.name.size())));
}

// Names `widget` as its entry and puts it there: in its box when the table
// gives both sides, else at its corner, its size left to its contents.
inline void put(QWidget *widget, const Place &p)
{
    nameAs(widget, p);
    if (p.box.width > 0 && p.box.height > 0)
        widget->setGeometry(p.box.x, p.box.y, p.box.width, p.box.height);
    else
        widget->move(corner(p));
}

constexpr QSize initialSize{results::window::places::initialSize.width,
                            results::window::places::initialSize.height};

constexpr QPoint figureOrigin = corner(place("figure"));
constexpr display::ResultPlacement resultPlaces =
    display::figurePlacement().translated(figureOrigin);

} // namespace app::windowlayout
