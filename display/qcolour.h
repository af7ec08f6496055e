// The figure's colours as Qt colours.
#pragma once

#include "results/figure/figurelook.h"

#include <QColor>

inline QColor qcolour(look::Colour c)
{
    return {c.red, c.green, c.blue};
}
