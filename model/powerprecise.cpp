// x^0.2 correctly rounded: the precise stage, one Newton step for the root
// in double-double arithmetic, for the inputs the quick stage (power.cpp)
// cannot decide. Only IEEE double +, -, *, /, rounded to nearest, no fused
// multiply-add (compiled with -ffp-contract=off; floatingpoint.h checks
// what the compiler can tell).
//
// The reduction is the quick stage's (powerstages.h): v = rho e^L with
// rho = a^(1/5) in [1, 2) and |L| < 2^-46.74; rounding 2^q v is rounding v.
//
// THE ROOT. r0 approximates rho from the segments' table: with m_i the
// centre of m's segment and u = (m - m_i) / m_i (|u| <= 2^-9),
// rho = (2^s m_i)^(1/5) (1 + u)^(1/5), the second factor from its Taylor
// polynomial of degree 4 (the binomial series alternates with falling
// terms, so the remainder is below 0.0256 |u|^5 < 2^-50.3). With the
// table's root within about 2^-52 and the rounding of a few operations, r0
// is within 2^-49.3 of rho; the proof below does not rely on this (a check
// does, see there), only the speed does.
//
// One Newton step for r^5 = a then gives r1 = r0 + c, c = -(r0^5 - a)/(5 r0^4).
// With r0 = rho (1 + eps), r1 = rho (1 + gamma) where
//
//     gamma = 2 eps^2 (1 + 2 eps + 1.5 eps^2 + 0.4 eps^3) / (1 + eps)^4,
//
// so 0 <= gamma <= 2 eps^2 (1 + 2 |eps|). The residual r0^5 - a is computed
// in double-double with Dekker's exact product (p + e = a b exactly, from
// halves of 26 bits): r0^2 = p2 + e2 exactly; p2^2 = p4 + e4' exactly and
// e4 = e4' + 2 p2 e2, dropping e2^2 (2^-106 r0^4) and rounding twice, so
// r0^4 = p4 + e4 within 6 2^-106 r0^4; p4 r0 = p5 + e5' exactly and
// e5 = e5' + e4 r0 (two roundings, 3 and 4 2^-106), so r0^5 = p5 + e5
// within 13 2^-106 r0^5 < 2^-102.29 r0^5. p5 - a is exact (Sterbenz:
// a/2 <= p5 <= 2a whenever |eps| <= 1/8, since (7/8)^5 > 0.512 and
// (9/8)^5 < 1.81, and p5 is r0^5 within three roundings), then one rounding
// gives the residual; 5 p4 is 5 r0^4 within 4 2^-53, and the quotient adds a
// rounding: the computed c' = c (1 + kappa) + delta with
// |kappa| <= 6 2^-53 < 2^-50.4 and |delta| <= 2^-102.29 r0^5 / (5 r0^4)
// < 2^-104.6 r0.
//
// THE CHECK. The stage goes on only if |c'| <= 2^-47 r0. Since
// c / r0 = -g(eps), g(eps) = (1 - (1 + eps)^-5) / 5 increasing and concave
// with slope 1 at 0 (so |eps| <= |g| (1 + 3.01 |g|) for small g), that
// proves |eps| <= 2^-47 (1 + 2^-44), hence gamma <= 2^-93 (1 + 2^-43), and
// |c' - c| <= 2^-50.4 2^-47 r0 + 2^-104.6 r0 <= 2^-97.3 r0. (If r0 were far
// off, |eps| > 1/8, the subtraction might not be exact, but the residual
// would still be within a few roundings, and |c'| at least about
// min(g(1/8), -g(-1/8)) r0 > 0.088 r0, g being increasing: the check
// fails.)
//
// THE EXPONENTIAL. e^L = 1 + d with d = L + L^2/2 + phi, |phi| <= |L|^3/6
// < 2^-142. ln x = e ln 2 + ln m_i + ln(1 + u), the last from
// u - u^2/2 + u^3/3 - u^4/4 (remainder below |u|^5/5 (1 + 2^-8) < 2^-47.3);
// with ln 2 and ln m_i rounded to double, u rounded twice, e ln 2 rounded
// once (|e| <= 1074, below 745 in size) and the sum once, the computed
// ln x is within 2^-43.93 + 2 2^-44 + 2^-47.1 < 2^-42.3. Times 2^-54/5,
// itself rounded, and rounded, L is within 2^-42.3 2^-56.32 + 2^-46.74 2^-52
// < 2^-97.7, and d (one more rounding that matters, 2^-99.74) within
// 2^-97.39 of e^L - 1.
//
// THE SUM. t = c' + r0 d + c' d approximates (r0 + c')(1 + d) - r0; its
// three roundings (r0 d is below 2^-46.7 r0, t below 2^-45.85 r0) are
// within 2^-97.8 r0. Fast2Sum gives h + l = r0 + t exactly, with h the
// double nearest r0 + t (|t| < r0, so the order is right). Altogether
//
//     |h + l - v| <= rho (gamma + 2^-97.39) + 2^-97.3 r0 + 2^-97.8 r0
//                 <= 2^-93 (1 + 2^-4.39 + 2^-4.3 + 2^-4.8) rho (1 + 2^-40)
//                 <  2^-92.8 rho  <  2^-92.7 v,
//
// using r0 <= rho (1 + 2^-46.9) and v >= rho (1 - 2^-46.7). So v is within
// B = 2^-92 h of h + l, and the rounding test is the quick stage's with
// this B: it fails for about one v in 2^39.
#include "model/powerstages.h"

#include <cmath>
#include <cstdint>

namespace model::powerstages {

namespace {

// (1 + u)^(1/5) = 1 + u/5 - 2u^2/25 + 6u^3/125 - 21u^4/625 + ...
constexpr double rootCoefficient1 = 1.0 / 5.0;
constexpr double rootCoefficient2 = -2.0 / 25.0;
constexpr double rootCoefficient3 = 6.0 / 125.0;
constexpr double rootCoefficient4 = -21.0 / 625.0;

constexpr double errorBound = 0x1p-92; // relative, see above

// Veltkamp's split: a = high + low exactly, each with at most 26 bits.
struct Halves
{
    double high;
    double low;
};

Halves split(double a)
{
    const double scaled = a * 134217729.0; // 2^27 + 1
    const double high = scaled - (scaled - a);
    return {high, a - high};
}

// Dekker: for p the rounded a b, the exact a b - p.
double productError(double p, Halves a, Halves b)
{
    return (((a.high * b.high - p) + a.high * b.low) + a.low * b.high) + a.low * b.low;
}

} // namespace

double precisePower(int e, std::uint64_t fraction)
{
    const int q = fifthOfExponent(e);
    const int s = e - 5 * q;
    const Segment &segment = segments[fraction >> (52 - indexBits)];
    const double m = fromBits(fraction | oneBits);
    const double a = fromBits(fraction | (static_cast<std::uint64_t>(1023 + s) << 52));

    const double u = (m - segment.centre) * segment.reciprocal; // m - m_i exact
    const double r0 =
        segment.root[s] *
        (1.0 + u * (rootCoefficient1 +
                    u * (rootCoefficient2 + u * (rootCoefficient3 + u * rootCoefficient4))));

    // The Newton step's correction, from the residual in double-double.
    const Halves r0Halves = split(r0);
    const double p2 = r0 * r0;
    const double e2 = productError(p2, r0Halves, r0Halves);
    const Halves p2Halves = split(p2);
    const double p4 = p2 * p2;
    const double e4 = productError(p4, p2Halves, p2Halves) + (2.0 * p2) * e2;
    const double p5 = p4 * r0;
    const double e5 = productError(p5, split(p4), r0Halves) + e4 * r0;
    const double residual = (p5 - a) + e5;
    const double c = -residual / (5.0 * p4);
    if (!(std::abs(c) <= r0 * 0x1p-47))
        return 0.0;

    // e^L - 1.
    const double logM = segment.logCentre + u * (1.0 + u * (-0.5 + u * (1.0 / 3.0 - u * 0.25)));
    const double L = (e * ln2 + logM) * lFactor;
    const double d = L + (0.5 * L) * L;

    const double t = c + (r0 * d + c * d);
    const double h = r0 + t;
    const double l = t - (h - r0);
    if (!roundsToHigh(h, l, errorBound))
        return 0.0;
    return h * powerOfTwo(q);
}

} // namespace model::powerstages
