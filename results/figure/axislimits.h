// The vertical limits of the growth plot.
#pragma once

#include "model/growth.h"

#include <span>

namespace results::figure {

struct AxisLimits
{
    double lower;
    double upper;
};

// The span of the finite values of both edges, widened by 5 % of itself on
// each side (not rounded to ticks). When every finite value equals one value
// v, v is first widened to 0.95 v .. 1.05 v (-0.05 .. 0.05 for v = 0). Values
// that are not finite take no part; a series with no finite value at all is
// treated like v = 0.
AxisLimits verticalLimits(const model::GrowthSeries &series);

// The same rule over the edges of several results at once: the span of the
// finite values of them all.
AxisLimits verticalLimits(std::span<const model::GrowthSeries *const> all);

} // namespace results::figure
