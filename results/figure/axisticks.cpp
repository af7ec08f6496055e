#include "results/figure/axisticks.h"

#include "results/text/decimaltext.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace results::figure {

namespace {

// Exact decimal powers as the compiler reads them (correctly rounded on
// every platform), rather than pow(10, n), whose last bit differs between
// mathematics libraries.
constexpr int kLowestPower = -30;
constexpr std::array<double, 61> kPowersOfTen{
    1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18,
    1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,
    1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,
    1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,
    1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30};

// The readable mantissas a step is moved to.
constexpr std::array<double, 5> kMantissas{1.0, 2.0, 2.5, 5.0, 10.0};

// A tiny addition to the count keeps a span that is an exact multiple of it
// from landing exactly between two mantissas.
constexpr double kCountNudge = 1e-10;

constexpr int kLabelDigits = 6; // significant digits of a tick label

// The largest power of ten not above `value`.
double magnitudeOf(double value)
{
    std::size_t k = 0;
    while (k + 1 < kPowersOfTen.size() && kPowersOfTen[k + 1] <= value)
        ++k;
    return kPowersOfTen[k];
}

// The candidate closest to `target`; the larger one on a tie.
double closestMantissa(double target)
{
    std::size_t above = 0;
    while (above < kMantissas.size() && kMantissas[above] < target)
        ++above;
    if (above == kMantissas.size())
        return kMantissas.back();
    if (above == 0)
        return kMantissas.front();
    const double below = kMantissas[above - 1];
    return target - below < kMantissas[above] - target ? below : kMantissas[above];
}

std::string label(double value)
{
    return text::generalDecimal(value, kLabelDigits);
}

} // namespace

double tickStep(double span, int count)
{
    const double exact = span / (count + kCountNudge);
    const double magnitude = magnitudeOf(exact);
    return closestMantissa(exact / magnitude) * magnitude;
}

std::vector<AxisTick> axisTicks(double lower, double upper, int count)
{
    static_assert(kPowersOfTen[-kLowestPower] == 1.0);
    const double step = tickStep(upper - lower, count);
    // Whole multiples of the step, each one product: no running sum.
    const auto first = static_cast<std::int64_t>(std::floor(lower / step));
    const auto last = static_cast<std::int64_t>(std::ceil(upper / step));
    std::vector<AxisTick> ticks;
    for (std::int64_t k = first; k <= last; ++k) {
        const double value = static_cast<double>(k) * step;
        if (value >= lower && value <= upper)
            ticks.push_back({value, label(value)});
    }
    return ticks;
}

} // namespace results::figure
