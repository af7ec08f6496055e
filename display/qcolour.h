// The figure's colours as Qt colours.
#pragma once

#include "results/figure/figurelook.h"

#include <QColor>

namespace display {

inline QColor qcolour(results::figure::look::Colour c)
{
    return {c.red, c.green, c.blue};
}

} // namespace display
