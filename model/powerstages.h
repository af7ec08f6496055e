// The stages of model::pow02 (power.h) and what they share. Internal to
// the model (power.cpp, powerprecise.cpp and poweraccurate.cpp) and to the
// tests that reach into a stage (tests/power_tests.cpp).
//
// Each stage takes a positive finite x as 2^e (1 + fraction 2^-52), with
// 0 <= fraction < 2^52 and -1074 <= e <= 1023 (subnormal x normalised), and
// the same reduction: e = 5q + s, 0 <= s < 5, a = 2^s m, and
//
//     x^0.2 = 2^q rho e^L,   rho = a^(1/5) in [1, 2),   L = ln(x) 2^-54 / 5.
#pragma once

// First, so that its pragma covers the arithmetic below.
#include "model/floatingpoint.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace model::powerstages {

constexpr std::uint64_t fractionMask = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t exponentMask = std::uint64_t{0x7ff} << 52;
constexpr std::uint64_t oneBits = std::uint64_t{1023} << 52;

// A double's bits and back (std::bit_cast, which not every standard library
// here has yet).
inline std::uint64_t bitsOf(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline double fromBits(std::uint64_t bits)
{
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// A positive finite x as the stages take it: 2^e (1 + fraction 2^-52).
struct Parts
{
    int e;
    std::uint64_t fraction;
};

inline Parts partsOf(double x)
{
    int shift = 0;
    if (x < std::numeric_limits<double>::min()) {
        x *= 0x1p64; // subnormal: exact
        shift = 64;
    }
    const std::uint64_t bits = bitsOf(x);
    return {static_cast<int>(bits >> 52) - 1023 - shift, bits & fractionMask};
}

// floor(e / 5); e + 1100 > 0 for every e that occurs.
constexpr int fifthOfExponent(int e)
{
    return (e + 1100) / 5 - 220;
}

// 2^q as a double, for the q that occur (|q| < 220).
inline double powerOfTwo(int q)
{
    return fromBits(static_cast<std::uint64_t>(q + 1023) << 52);
}

// The segments: m's leading fraction bits pick one.
constexpr int indexBits = 8;
constexpr int segmentCount = 1 << indexBits;

struct alignas(64) Segment
{
    double centre;     // m_i = 1 + (i + 1/2) / 256, exact
    double reciprocal; // 1 / m_i, rounded
    double logCentre;  // ln m_i, within about 2^-52
    double root[5];    // (2^s m_i)^(1/5) for s = 0 .. 4, within about 2^-52
};

// The fifth root of a in [1, 32) by Newton's method from above (r = 2),
// where the iterates fall monotonically until rounding stalls them.
constexpr double fifthRoot(double a)
{
    double r = 2.0;
    for (int step = 0; step < 100; ++step) {
        const double r4 = (r * r) * (r * r);
        const double next = r - (r4 * r - a) / (5.0 * r4);
        if (!(next < r))
            break;
        r = next;
    }
    return r;
}

// ln c for c in [1, 2]: 2 atanh((c - 1) / (c + 1)), the series' argument
// at most 1/3.
constexpr double logarithm(double c)
{
    const double w = (c - 1.0) / (c + 1.0);
    const double w2 = w * w;
    double sum = 0.0;
    double power = w;
    for (int k = 1; power > 1e-25; k += 2) {
        sum += power / k;
        power *= w2;
    }
    return 2.0 * sum;
}

constexpr std::array<Segment, segmentCount> makeSegments()
{
    std::array<Segment, segmentCount> segments{};
    for (int i = 0; i < segmentCount; ++i) {
        Segment &segment = segments[static_cast<std::size_t>(i)];
        segment.centre = 1.0 + (i + 0.5) / segmentCount;
        segment.reciprocal = 1.0 / segment.centre;
        segment.logCentre = logarithm(segment.centre);
        double twoToS = 1.0;
        for (double &root : segment.root) {
            root = fifthRoot(twoToS * segment.centre);
            twoToS *= 2.0;
        }
    }
    return segments;
}

constexpr std::array<Segment, segmentCount> segments = makeSegments();

// The roots as made: r^5 within 2^-49 (plus the check's own three roundings)
// of 2^s m_i, so r within 2^-51 of the root. The quick stage's estimate
// rests on it; the stages' error bounds rest on their own checks.
constexpr bool rootsAreClose()
{
    for (const Segment &segment : segments) {
        double a = segment.centre;
        for (const double r : segment.root) {
            const double r5 = ((r * r) * (r * r)) * r;
            const double off = r5 > a ? r5 - a : a - r5;
            if (!(off <= a * 0x1p-49))
                return false;
            a *= 2.0;
        }
    }
    return true;
}
static_assert(rootsAreClose());

constexpr double ln2 = 0x1.62e42fefa39efp-1; // ln 2 rounded to nearest
constexpr double lFactor = 0x1p-54 / 5.0;    // L = ln(x) 2^-54 / 5

// Whether h + l (Fast2Sum's pair, h near 1 or 2), known within bound h of
// the true value, rounds to h: it must keep more than that bound from both
// rounding boundaries. The narrower room is taken below a power of two,
// whatever the sign of l (a test of that sign would be a branch taken at
// random).
inline bool roundsToHigh(double h, double l, double bound)
{
    const std::uint64_t hBits = bitsOf(h);
    const double ulp = fromBits((hBits & exponentMask) - (std::uint64_t{52} << 52));
    const double halfGap = (hBits & fractionMask) == 0 ? 0.25 * ulp : 0.5 * ulp;
    return halfGap - std::abs(l) > bound * h;
}

// The stages after the quick one (power.cpp): the double-double Newton step
// (powerprecise.cpp), 0 where it cannot prove the rounding; and the exact
// one (poweraccurate.cpp), which decides every case.
double precisePower(int e, std::uint64_t fraction);

// The accurate stage at F fractional bits (F >= 64): the double that both
// ends of its bracket round to, or nothing where they round apart.
std::optional<double> accurateAt(int e, std::uint64_t fraction, unsigned F);
// The accurate stage itself: accurateAt from F = startingBits (>= 64),
// doubling F until it answers. pow02 starts at 128 bits, which decide at
// once unless the power lies within about 2^-70 ulp of a rounding boundary;
// the tests start lower, so that the doubling must happen.
constexpr unsigned accurateStartingBits = 128;
double accuratePower(int e, std::uint64_t fraction, unsigned startingBits = accurateStartingBits);

} // namespace model::powerstages
