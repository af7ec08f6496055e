// x^0.2 correctly rounded: the quick stage, the special values, and the
// order of the stages.
//
// Only IEEE double +, -, *, / and integer operations (one of them a
// 128-bit integer product, exact), rounded to nearest, with no fused
// multiply-add (this file is compiled with -ffp-contract=off) and no wider
// floating type (floatingpoint.h turns a build that breaks this into a
// build error, wherever the compiler tells): every step below is the same
// operation on every platform.
// That is what the error bound assumes; the result does not even depend on
// it being so, since it is the correctly rounded power wherever the bound
// holds.
//
// THE REDUCTION. A positive finite x is 2^e m with 1 <= m < 2 (subnormal x
// are first scaled by 2^64), m = M 2^-52 with M an integer. Write e = 5q + s
// with 0 <= s < 5 and a = 2^s m, 1 <= a < 32. The exponent is
// y = 0.2 = (1 + 2^-54) / 5 exactly, so
//
//     x^y = x^(1/5) x^(2^-54 / 5) = 2^q rho e^L,
//     rho = a^(1/5) in [1, 2),   L = ln(x) 2^-54 / 5.
//
// Over all doubles -744.5 < ln x < 709.8, so |L| < 2^-46.74. The power of
// two is exact, and 2^q rho e^L is never subnormal or infinite (it lies
// between 2^-215 and 2^205), so rounding 2^q v is rounding v = rho e^L.
//
// A ROOT WITH AN EXACT FIFTH POWER. An estimate of rho comes from a table
// of 256 segments of [1, 2) (powerstages.h): with m_i the centre of m's
// segment, u = (m - m_i) / m_i (|u| <= 2^-9) and
// rho = (2^s m_i)^(1/5) (1 + u)^(1/5), the second factor from
// 1 + u/5 - 2u^2/25 (the binomial series alternates with falling terms:
// remainder below 0.048 |u|^3 < 2^-31.4). With the table's root within
// 2^-51 (checked where the table is made) and a few roundings the estimate
// is within 2^-31.3 of rho. Rounded to a multiple of 2^-24, it becomes
// r0 = R 2^-24 with R an integer, 2^24 <= R <= 2^25 (rho < 2), and
// r0 = rho (1 + eps) with |eps| <= 2^-25 + 2^-31.3 < 2^-24.97.
//
// r0^5 = R^5 2^-120 with R^5 <= 2^125, and a = M 2^(s - 52), so
// D = (a - r0^5) 2^120 = M 2^(68 + s) - R^5 is an exact 128-bit integer.
// Then a = r0^5 (1 + delta) with delta = D / R^5 = (1 + eps)^-5 - 1, and
// rho = r0 (1 + k) with
//
//     k = (1 + delta)^(1/5) - 1 = delta/5 - 2 delta^2/25 + 6 delta^3/125 - ...
//
// THE CHECKS. The stage goes on only if the computed delta is at most
// 1.3125 2^-23 = 2^-22.61 in size (so, below, |delta| <= 2^-22.6), as it is
// whenever |eps| < 2^-24.97 (then |delta| <= 5 |eps| (1 + 3 |eps|)
// < 2^-22.65): the bounds below rest on this check, not on the estimate.
// Then the series' rest is below 0.034 |delta|^4 < 2^-95, and
// |k| <= |delta| / 5 (1 + 2^-21) < 2^-24.91.
//
// The computed delta is D's only if D's top bits floor(D / 2^40) reach the
// conversion whole: they fit a 64-bit integer while |D| < 2^103, and
// |D| = |delta| R^5 <= |delta| 2^125.01 (R <= 2^25 (1 + 2^-11), whatever
// the table's roots in [1, 2)). The estimate keeps |delta| below 2^-22.65,
// so |D| < 2^102.4; but a D beyond 2^103, narrowed, would wrap around to a
// number unrelated to it, that could pass the check on delta. So the
// narrowing is checked first: top bits that do not fit leave x to the next
// stage (it never happens; no result changes), and the check on delta rests
// on a delta that is D's.
//
// THE ERRORS. D's top bits floor(D / 2^40), converted (one rounding), stand
// for D within 2^40 and 2^-53 |D|; r0^2 is exact (50 bits), r0^4, r0^5, its
// reciprocal and the product round once each: the computed delta is
// delta (1 + theta) + eta with |theta| <= 5.0001 2^-53 and
// |eta| <= 2^40 2^-120 / r0^5 <= 2^-80. The cubic, as
// delta c1 + delta^2 (c2 + delta c3), rounds its leading term three times
// (c1 = 1/5 itself, the product, the sum: 2.5 2^-53 in all), the rest is
// 2^-21 |k| in size: so the computed k' is within
// 7.51 2^-53 |k| + 2^-82.3 < 2^-74.93 of k.
//
// e^L = 1 + L + L^2/2 + ..., and L^2/2 < 2^-94.5 is dropped. ln x comes from
// e ln 2 + ln m_i + u - u^2/2 (remainder below |u|^3/3 < 2^-28.58, and the
// roundings of e ln 2, |e| <= 1074, below 2^-42), so the computed L is
// within 2^-28.5 2^-56.32 + 2^-98.7 < 2^-84.8 of L: d = L' is within
// 2^-84.7 of e^L - 1.
//
// v = rho e^L = r0 (1 + k)(1 + d) = r0 + r0 (k + d + k d). The program
// computes t = r0 ((k' + d) + k' d): k' + d, the sum and the product by r0
// round at the size of 2^-24.91 r0 (2^-77.91 each), k' d far below, so t is
// within 2^-76.33 r0 of r0 (k' + d + k' d). Fast2Sum makes h + l = r0 + t
// exactly, h the double nearest it (|t| < r0, so the order of the two is
// right). Altogether, with r0 <= rho (1 + 2^-24) and v >= rho (1 - 2^-46.7),
//
//     |h + l - v| <= r0 (2^-74.93 + 2^-84.7 + 2^-76.33)
//                 <  2^-74.4 v.
//
// THE ROUNDING TEST (Ziv's). So v lies within B = 2^-74 h of h + l (h is v
// within 2^-52). h is the correctly rounded v if v stays on h's side of
// both rounding boundaries: the midpoints h +- ulp/2, or h - ulp/4 below a
// power of two, whose neighbour below is half an ulp away. Fast2Sum puts
// |l| within that half-gap on l's side; the test asks for more room than
// B. The subtraction in it is exact wherever the room is small (Sterbenz),
// and the other side has room ulp/4 >= 2^-54 h > B. (The test takes the
// narrower room below a power of two whatever the sign of l: stricter, and
// without a branch taken at random.) Failing the test, x goes to the
// precise stage (powerprecise.cpp, a double-double Newton step to 2^-92),
// and failing that, to the accurate one (poweraccurate.cpp, exact integer
// arithmetic). For a v spread evenly, the quick stage fails with
// probability about 2 B / 2^-52 = 2^-21, the precise one about 2^-39.
#include "model/power.h"

#include "model/powerstages.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace model {

using namespace powerstages;

namespace {

constexpr std::uint64_t smallestNormalBits = std::uint64_t{1} << 52;
constexpr std::uint64_t infinityBits = exponentMask;

// (1 + u)^(1/5) = 1 + u/5 - 2u^2/25 + ..., for the estimate of the root.
constexpr double estimateCoefficient1 = 1.0 / 5.0;
constexpr double estimateCoefficient2 = -2.0 / 25.0;
// (1 + delta)^(1/5) - 1 = delta/5 - 2 delta^2/25 + 6 delta^3/125 - ...
constexpr double rootCoefficient1 = 1.0 / 5.0;
constexpr double rootCoefficient2 = -2.0 / 25.0;
constexpr double rootCoefficient3 = 6.0 / 125.0;

constexpr double deltaBound = 0x1.5p-23;   // 2^-22.61, see above
constexpr double errorBound = 0x1p-74;     // relative, see above
constexpr double roundingShift = 0x1.8p52; // its sum with a number below 2^51 is an integer

#if !defined(__SIZEOF_INT128__)
#error "the quick stage needs a 128-bit integer type (GCC and Clang have one on every target here)"
#endif
using Unsigned128 = __uint128_t;
using Signed128 = __int128_t;

// The quick stage for x = 2^e (1 + fraction 2^-52): the correctly rounded
// power, or 0 where the bound cannot prove it.
[[gnu::always_inline]] inline double quickPower(int e, std::uint64_t fraction)
{
    const int q = fifthOfExponent(e);
    const int s = e - 5 * q;
    const Segment &segment = segments[fraction >> (52 - indexBits)];
    const double m = fromBits(fraction | oneBits);

    // r0 = R 2^-24, near rho: adding 1.5 2^52 leaves R in the low bits.
    const double u = (m - segment.centre) * segment.reciprocal; // m - m_i exact
    const double rootScaled = segment.root[s] * 0x1p24;         // exact
    const double rounded =
        (rootScaled + (rootScaled * u) * (estimateCoefficient1 + u * estimateCoefficient2)) +
        roundingShift;
    const auto R = static_cast<std::int64_t>(bitsOf(rounded) - bitsOf(roundingShift));
    const double r0 = (rounded - roundingShift) * 0x1p-24; // exact

    // D = (a - r0^5) 2^120 exactly, then delta = D / R^5 from D's top bits.
    const auto R2 = static_cast<std::uint64_t>(R * R);
    const Unsigned128 R5 = static_cast<Unsigned128>(R2) * R2 * static_cast<std::uint64_t>(R);
    // M 2^(68 + s), M 2^(4 + s) < 2^61 being its upper half.
    const Unsigned128 A = static_cast<Unsigned128>((fraction | (std::uint64_t{1} << 52)) << (4 + s))
                          << 64;
    const auto D = static_cast<Signed128>(A - R5);
    // floor(D / 2^40), checked to fit 64 bits before it is narrowed (see
    // THE CHECKS).
    const Signed128 topOfD = D >> 40;
    const auto top = static_cast<std::int64_t>(topOfD);
    if (top != topOfD) [[unlikely]]
        return 0.0;
    const double p2 = r0 * r0;
    const double delta = (static_cast<double>(top) * 0x1p-80) * (1.0 / ((p2 * p2) * r0));
    if (!(std::abs(delta) <= deltaBound))
        return 0.0;
    const double delta2 = delta * delta;
    const double k =
        delta * rootCoefficient1 + delta2 * (rootCoefficient2 + delta * rootCoefficient3);

    // d = e^L - 1.
    const double logX = e * ln2 + (segment.logCentre + u * (1.0 - 0.5 * u));
    const double d = logX * lFactor;

    const double t = r0 * ((k + d) + k * d);
    const double h = r0 + t;
    const double l = t - (h - r0);
    if (!roundsToHigh(h, l, errorBound))
        return 0.0;
    return h * powerOfTwo(q);
}

// The stages in turn.
[[gnu::always_inline]] inline double power(int e, std::uint64_t fraction)
{
    const double quick = quickPower(e, fraction);
    if (quick != 0.0) [[likely]]
        return quick;
    const double precise = precisePower(e, fraction);
    if (precise != 0.0)
        return precise;
    return accuratePower(e, fraction);
}

// What C's pow(x, 0.2) gives where x is not a positive finite number.
double specialPower(double x)
{
    if (x == 0.0)
        return 0.0;
    if (x == -std::numeric_limits<double>::infinity() ||
        x == std::numeric_limits<double>::infinity())
        return std::numeric_limits<double>::infinity();
    return std::numeric_limits<double>::quiet_NaN(); // NaN, and negative x
}

bool positiveFinite(double x)
{
    return x > 0.0 && x < std::numeric_limits<double>::infinity();
}

} // namespace

double pow02(double x)
{
    const std::uint64_t bits = bitsOf(x);
    // Positive, normal and finite: the usual case.
    if (bits - smallestNormalBits < infinityBits - smallestNormalBits) [[likely]] {
        if (bits == oneBits)
            return 1.0; // the one x whose power is a double
        return power(static_cast<int>(bits >> 52) - 1023, bits & fractionMask);
    }
    if (!positiveFinite(x))
        return specialPower(x);
    const Parts parts = partsOf(x); // subnormal
    return power(parts.e, parts.fraction);
}

std::optional<double> pow02By(Pow02Stage stage, double x)
{
    if (!positiveFinite(x))
        return std::nullopt;
    if (stage == Pow02Stage::Accurate && x == 1.0)
        return 1.0;
    const Parts parts = partsOf(x);
    double result = 0.0;
    switch (stage) {
    case Pow02Stage::Quick:
        result = quickPower(parts.e, parts.fraction);
        break;
    case Pow02Stage::Precise:
        result = precisePower(parts.e, parts.fraction);
        break;
    case Pow02Stage::Accurate:
        result = accuratePower(parts.e, parts.fraction);
        break;
    }
    if (result == 0.0)
        return std::nullopt;
    return result;
}

} // namespace model
