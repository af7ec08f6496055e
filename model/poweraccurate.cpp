// x^0.2 correctly rounded: the accurate stage, in exact integer arithmetic,
// for the inputs the quick and the precise stages cannot decide.
//
// With the reduction of powerstages.h, x^0.2 = 2^q rho e^L,
// rho = a^(1/5) in [1, 2), L = ln(x) 2^-54 / 5, and a = M 2^(s - 52).
//
// At a precision of F fractional bits this stage brackets v = rho e^L
// between two numbers it knows exactly (accurateAt):
//
// - rho: Z = floor(rho 2^F) exactly, the integer fifth root of
//   a 2^(5F) = M 2^(5F + s - 52) (M = m 2^52, an integer), by Newton's
//   integer iteration. So Z <= rho 2^F < Z + 1.
// - ln x = e ln 2 + ln c + ln(m / c) at G = F - 40 fractional bits, with
//   c = 1 + j/128 the nearest to m: ln 2 = 2 atanh(1/3) and
//   ln c = 2 atanh(j / (256 + j)) by their series (whose ratios are small
//   integers, so each term is one multiplication and one division by a
//   small number), and ln(1 + t) = t - t^2/2 + ... for
//   1 + t = m / c, |t| <= 2^-8. Every floor in them is counted in an error
//   bound, in units of 2^-G (see each function).
// - L to F bits: ln(x) 2^(F-G) / (5 2^54) = ln(x) / (5 2^14) in those
//   units, so the logarithm's error shrinks 81920 times; |L| < 2^-46.7.
// - X = e^L 2^F from 1 + L + L^2/2 + ..., within its error bound E_X.
//
// Then Z (X - E_X) < v 2^(2F) < (Z + 1)(X + E_X). If both ends round to the
// same double, so does v (rounding to nearest is monotonic); otherwise the
// precision doubles (accuratePower: from F = 128 in pow02; the bounds hold
// for any F >= 64, and the tests start lower to make it double). v is never
// a rounding boundary (the double 0.2 is N / 2^54 with N odd, and
// x^(N / 2^54) is a double, or halfway between two, only for x = 1, which
// pow02 settles first), so the loop ends: the bracket's width falls like
// 2^-F while v's distance from the boundaries stays.
#include "model/natural.h"
#include "model/powerstages.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace model::powerstages {

namespace {

struct Signed
{
    Natural magnitude;
    bool negative = false;
};

Signed operator+(const Signed &a, const Signed &b)
{
    if (a.negative == b.negative)
        return {a.magnitude + b.magnitude, a.negative};
    if (a.magnitude >= b.magnitude)
        return {a.magnitude - b.magnitude, a.negative};
    return {b.magnitude - a.magnitude, b.negative};
}

// A value in units of 2^-bits, within `error` units of the true one.
struct Approximation
{
    Signed value;
    std::uint64_t error = 0;
};

// 2^bits atanh(alpha / beta) = 2^bits sum_k w^(2k+1) / (2k+1), w = alpha/beta,
// for w <= 1/3 and beta^2 < 2^32.
//
// T_0 = floor(2^bits w) and T_k = floor(T_(k-1) alpha^2 / beta^2) are the
// powers w^(2k+1) 2^bits within e_k < 1 + w^2 e_(k-1) < 9/8; each term
// floor(T_k / (2k+1)) is within 9/8 + 1 of its true value. The series
// stops at the first T_K = 0, where the true w^(2K+1) 2^bits < 9/8, and the
// rest of it is below 9/8 / (1 - w^2) < 1.3. So the error is below
// 2.125 K + 1.3 <= 3K + 2 for K terms summed.
Approximation atanhOfRatio(std::uint32_t alpha, std::uint32_t beta, unsigned bits)
{
    Natural power = Natural::powerOfTwo(bits);
    power *= alpha;
    power.divideBy(beta);
    Natural sum;
    std::uint64_t terms = 0;
    for (std::uint32_t k = 0; !power.isZero(); ++k) {
        Natural term = power;
        term.divideBy(2 * k + 1);
        sum += term;
        ++terms;
        power *= alpha * alpha;
        power.divideBy(beta * beta);
    }
    return {{sum, false}, 3 * terms + 2};
}

Approximation twice(Approximation a)
{
    return {{a.value.magnitude << 1, a.value.negative}, 2 * a.error};
}

// 2^bits ln x for x = 2^e (1 + fraction 2^-52), bits >= 24.
Approximation logarithm(int e, std::uint64_t fraction, unsigned bits)
{
    const Approximation ln2 = twice(atanhOfRatio(1, 3, bits));

    // c = 1 + j/128, the nearest such to m; |m - c| <= 1/256.
    const auto j = static_cast<std::uint32_t>((fraction + (std::uint64_t{1} << 44)) >> 45);
    const Approximation lnC = twice(atanhOfRatio(j, 256 + j, bits));

    // 1 + t = floor(m / c 2^bits) = floor(M 2^(bits - 45) / (128 + j)),
    // within 1 unit; |t| <= 2^-8. Below 45 bits M is first divided by
    // 2^(45 - bits), with the same result: floor(floor(n / a) / b) is
    // floor(n / (a b)) for positive integers.
    const std::uint64_t M = fraction | (std::uint64_t{1} << 52);
    Natural ratio = bits >= 45 ? Natural(M) << (bits - 45) : Natural(M >> (45 - bits));
    ratio.divideBy(128 + j);
    const Natural one = Natural::powerOfTwo(bits);
    const Signed t = ratio >= one ? Signed{ratio - one, false} : Signed{one - ratio, true};

    // ln(1 + t) = sum_k (-1)^(k+1) t^k / k. The powers P_k = floor(P_(k-1) |t|
    // 2^-bits) are within e_k <= e_(k-1) 2^-7 + 2 < 2.02 (|t| <= 2^-7 with
    // its own error, |t|^(k-1) <= 1); each term floor(P_k / k) within
    // 3.02. At the first P_K = 0 the rest of the series is below
    // 2.02 / (1 - 2^-7) < 2.04. So the error is below 3.02 K + 2.04.
    Signed logOfRest;
    Natural power = t.magnitude;
    std::uint64_t terms = 0;
    for (std::uint32_t k = 1; !power.isZero(); ++k) {
        Natural term = power;
        term.divideBy(k);
        logOfRest = logOfRest + Signed{term, t.negative || k % 2 == 0};
        ++terms;
        power = (power * t.magnitude) >> bits;
    }

    const auto exponent = static_cast<std::uint32_t>(std::abs(e));
    Natural eLn2 = ln2.value.magnitude;
    eLn2 *= exponent;
    return {Signed{eLn2, e < 0} + lnC.value + logOfRest,
            exponent * ln2.error + lnC.error + 4 * terms + 3};
}

// 2^bits e^L for L = (+-ell) 2^-bits, |L| < 2^-46.
//
// Q_0 = 2^bits and Q_k = floor(Q_(k-1) ell 2^-bits / k) are the terms
// |L|^k / k! 2^bits: Q_1 = ell within ell's error, and each further one
// within 1 + 2^-46 (errors) < 1.01. At the first Q_K = 0 the rest is
// below 1.02. So the sum is within error(ell) + 1.01 K + 1.02 for K terms.
Approximation exponential(const Approximation &L, unsigned bits)
{
    Natural sum = Natural::powerOfTwo(bits);
    Natural subtracted;
    Natural power = sum;
    std::uint64_t terms = 0;
    for (std::uint32_t k = 1;; ++k) {
        power = (power * L.value.magnitude) >> bits;
        power.divideBy(k);
        if (power.isZero())
            break;
        ++terms;
        if (L.value.negative && k % 2 == 1)
            subtracted += power;
        else
            sum += power;
    }
    return {{sum - subtracted, false}, L.error + 2 * terms + 2};
}

// floor(n^(1/5)), from any start at or above it, by Newton's integer
// iteration z <- floor((4z + floor(n / z^4)) / 5): by the inequality of
// the means each iterate is at least the root's floor, and it falls
// strictly while z is above it; the first step that does not fall starts
// from the floor.
Natural fifthRootFloor(const Natural &n, Natural z)
{
    for (;;) {
        const Natural z2 = z * z;
        Natural next = n / (z2 * z2);
        Natural fourZ = z;
        fourZ *= 4;
        next += fourZ;
        next.divideBy(5);
        if (next >= z)
            return z;
        z = next;
    }
}

Natural fifthPower(const Natural &z)
{
    const Natural z2 = z * z;
    return z2 * z2 * z;
}

// a^(1/5) for a in [1, 32), to about 2^-50, by Newton's method in double:
// where the integer iteration starts.
double rootEstimate(double a)
{
    double r = 1.5;
    for (int step = 0; step < 12; ++step) {
        const double r4 = (r * r) * (r * r);
        r -= (r4 * r - a) / (5.0 * r4);
    }
    return r;
}

// The double nearest n 2^scale, ties to even, where that is a normal number.
double nearestDouble(const Natural &n, int scale)
{
    const unsigned length = n.bitLength(); // > 53 wherever this is called
    const unsigned shift = length - 53;
    std::uint64_t significand = n.bitsFrom(shift);
    if (n.bit(shift - 1) && (n.anyBitBelow(shift - 1) || (significand & 1) != 0))
        ++significand;
    int exponent = static_cast<int>(length) - 1 + scale;
    if (significand == std::uint64_t{1} << 53) {
        significand >>= 1;
        ++exponent;
    }
    return fromBits((static_cast<std::uint64_t>(exponent + 1023) << 52) |
                    (significand & ((std::uint64_t{1} << 52) - 1)));
}

} // namespace

std::optional<double> accurateAt(int e, std::uint64_t fraction, unsigned F)
{
    const int q = fifthOfExponent(e);
    const int s = e - 5 * q;
    const std::uint64_t M = fraction | (std::uint64_t{1} << 52);
    const double a = fromBits(fraction | (static_cast<std::uint64_t>(1023 + s) << 52));
    const unsigned G = F - 40;

    // Z = floor(rho 2^F), started from above: the estimate plus a margin, or
    // 2^(F+1) > rho 2^F should the margin not suffice.
    const Natural n = Natural(M) << (5 * F + static_cast<unsigned>(s) - 52);
    Natural start = (Natural(static_cast<std::uint64_t>(rootEstimate(a) * 0x1p52)) << (F - 52)) +
                    Natural::powerOfTwo(F - 40);
    if (fifthPower(start) <= n)
        start = Natural::powerOfTwo(F + 1);
    const Natural Z = fifthRootFloor(n, start);

    // |L| 2^F = floor(|ln x 2^G| / (5 2^14)), within error / 81920 + 1.
    const Approximation lnX = logarithm(e, fraction, G);
    Natural ell = lnX.value.magnitude >> 14;
    ell.divideBy(5);
    const Approximation L{{ell, lnX.value.negative}, lnX.error / 81920 + 2};
    const Approximation X = exponential(L, F);

    const Natural errorX(X.error);
    const Natural low = Z * (X.value.magnitude - errorX);
    const Natural high = (Z + Natural(1)) * (X.value.magnitude + errorX);
    const int scale = q - 2 * static_cast<int>(F);
    const double lowDouble = nearestDouble(low, scale);
    if (lowDouble != nearestDouble(high, scale))
        return std::nullopt;
    return lowDouble;
}

double accuratePower(int e, std::uint64_t fraction, unsigned startingBits)
{
    for (unsigned F = startingBits;; F *= 2)
        if (const std::optional<double> power = accurateAt(e, fraction, F))
            return *power;
}

} // namespace model::powerstages
