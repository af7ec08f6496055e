#include "results/figure/axislimits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace results::figure {

namespace {
constexpr double kMargin = 0.05; // of the span, on each side
// An empty span (all values equal to v) first becomes 0.95 v .. 1.05 v, or
// -0.05 .. 0.05 when v is 0.
constexpr double kSingularLow = 0.95;
constexpr double kSingularHigh = 1.05;
constexpr double kSingularZeroHalfSpan = 0.05;

// Widens lo..hi to take in every finite value. Written without branches,
// so that the compiler vectorises it: a NaN fails both comparisons, and an
// infinity fails the finiteness test.
void include(const std::vector<double> &values, double &lo, double &hi)
{
    constexpr double largest = std::numeric_limits<double>::max();
    double low = lo;
    double high = hi;
    for (const double v : values) {
        const bool finite = std::fabs(v) <= largest;
        low = (finite && v < low) ? v : low;
        high = (finite && v > high) ? v : high;
    }
    lo = low;
    hi = high;
}
} // namespace

AxisLimits verticalLimits(const model::GrowthSeries &series)
{
    const model::GrowthSeries *const one[] = {&series};
    return verticalLimits(one);
}

AxisLimits verticalLimits(std::span<const model::GrowthSeries *const> all)
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const model::GrowthSeries *series : all) {
        include(series->y, lo, hi);
        include(series->h, lo, hi);
    }
    if (lo > hi) // nothing finite
        lo = hi = 0.0;

    if (lo == hi) {
        const double v = lo;
        if (v == 0.0) {
            lo = -kSingularZeroHalfSpan;
            hi = kSingularZeroHalfSpan;
        } else {
            lo = std::min(kSingularLow * v, kSingularHigh * v);
            hi = std::max(kSingularLow * v, kSingularHigh * v);
        }
    }
    const double margin = kMargin * (hi - lo);
    return {lo - margin, hi + margin};
}

} // namespace results::figure
