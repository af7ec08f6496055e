#include "results/text/decimaltext.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <version>

namespace results::text {

namespace {
// From 2^53 up every double is an integer, and not every integer a double:
// below it the shortest digits padded with zeros are the value exactly.
constexpr double kExactIntegersBelow = 9007199254740992.0; // 2^53

// A positive decimal d1.d2d3... × 10^exponent with the fewest significant
// digits d1 d2 ... that read back as the double, and of those the closest
// (d1 not 0, no trailing zeros).
struct ShortestDigits
{
    fmt::format_int digits;
    int exponent;

    std::size_t count() const { return digits.size(); }
    const char *data() const { return digits.data(); }
};

// {fmt}'s shortest round-trip digits (its Dragonbox, the digits behind its
// "{}" for a double) of v > 0, finite.
ShortestDigits shortestDigits(double v)
{
    const auto decimal = fmt::detail::dragonbox::to_decimal(v);
    ShortestDigits d{fmt::format_int(decimal.significand), 0};
    d.exponent = decimal.exponent + int(d.count()) - 1;
    return d;
}

// A double from 2^53 up, an integer m × 2^k (m < 2^53, 0 < k <= 971),
// written out exactly: m doubled k times in base 10^9, a few bits at a
// time. ({fmt}'s exact fixed notation gets there too, but several times
// slower for such numbers.)
void appendExactLargeInteger(std::string &out, double v)
{
    constexpr std::uint64_t kBase = 1'000'000'000;
    constexpr int kBaseDigits = 9;
    constexpr int kBitsPerStep = 29; // a limb below 2^30 shifted stays below 2^59
    // 2^1024 has 309 decimal digits: 35 limbs.
    std::array<std::uint32_t, 35> limbs{};
    int binaryExponent = 0;
    auto m = std::uint64_t(std::ldexp(std::frexp(v, &binaryExponent), 53));
    int doublings = binaryExponent - 53;
    std::size_t used = 0;
    for (; m > 0; m /= kBase)
        limbs[used++] = std::uint32_t(m % kBase);
    while (doublings > 0) {
        const int step = std::min(doublings, kBitsPerStep);
        doublings -= step;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < used; ++i) {
            const std::uint64_t x = (std::uint64_t(limbs[i]) << step) + carry;
            limbs[i] = std::uint32_t(x % kBase);
            carry = x / kBase;
        }
        for (; carry > 0; carry /= kBase)
            limbs[used++] = std::uint32_t(carry % kBase);
    }
    out += fmt::format_int(limbs[used - 1]).c_str();
    for (std::size_t i = used - 1; i-- > 0;) {
        const fmt::format_int limb(limbs[i]);
        out.append(std::size_t(kBaseDigits) - limb.size(), '0');
        out.append(limb.data(), limb.size());
    }
}

std::size_t fixedLength(const ShortestDigits &d)
{
    const int n = int(d.count());
    const int e = d.exponent;
    if (e < 0)
        return std::size_t(n + 1 - e);
    return std::size_t(e >= n - 1 ? e + 1 : n + 1);
}

std::size_t scientificLength(const ShortestDigits &d)
{
    const int magnitude = std::abs(d.exponent);
    const std::size_t n = d.count();
    return n + (n > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
}

// Makes room for `length` more characters at the end of `out` and returns
// where they go. Each number grows the text once: a CSV of samples has
// 280,000 of them, and in the WebAssembly build every call into the C++
// library's string costs as much as writing a number's digits.
char *grow(std::string &out, std::size_t length)
{
    const std::size_t at = out.size();
    out.resize(at + length);
    return out.data() + at;
}

char *copyDigits(char *p, const char *digits, std::size_t count)
{
    return std::copy_n(digits, count, p);
}

// d is the shortest decimal of v > 0, laid out without an exponent.
void appendFixed(std::string &out, const ShortestDigits &d, double v)
{
    const int n = int(d.count());
    const int e = d.exponent;
    if (e >= n - 1 && v >= kExactIntegersBelow) {
        // An integer: the digits that the shortest decimal leaves as zeros
        // cost no more characters written exactly, and the exact ones are
        // the closest to the value. (Below 2^53 they are those zeros.)
        appendExactLargeInteger(out, v);
        return;
    }
    char *p = grow(out, fixedLength(d));
    if (e < 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -e - 1, '0');
        copyDigits(p, d.data(), d.count());
    } else if (e >= n - 1) {
        p = copyDigits(p, d.data(), d.count());
        std::fill_n(p, e + 1 - n, '0');
    } else {
        const std::size_t whole = std::size_t(e) + 1; // digits before the point
        p = copyDigits(p, d.data(), whole);
        *p++ = '.';
        copyDigits(p, d.data() + whole, d.count() - whole);
    }
}

// As "%e" writes it: one digit before the point, at least two of exponent.
void appendScientific(std::string &out, const ShortestDigits &d)
{
    char *p = grow(out, scientificLength(d));
    *p++ = d.data()[0];
    if (d.count() > 1) {
        *p++ = '.';
        p = copyDigits(p, d.data() + 1, d.count() - 1);
    }
    *p++ = 'e';
    *p++ = d.exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10)
        *p++ = '0';
    const fmt::format_int exponent(magnitude);
    copyDigits(p, exponent.data(), exponent.size());
}

// The sign, when `value` has one, and whether anything is left to write:
// zero is written whole here.
bool appendSignAndZero(std::string &out, double value)
{
    if (std::signbit(value))
        out += '-';
    if (value == 0.0) {
        out += '0';
        return false;
    }
    return true;
}
} // namespace

void appendShortestDecimal(std::string &out, double value)
{
    // A NaN's sign bit means nothing: never "-nan".
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (!appendSignAndZero(out, value))
        return;
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) {
        out += "inf";
        return;
    }
    // std::to_chars's layout: the shorter of fixed and scientific notation,
    // fixed on a tie (where {fmt}'s "{}" goes by the exponent alone).
    const ShortestDigits d = shortestDigits(magnitude);
    if (fixedLength(d) <= scientificLength(d))
        appendFixed(out, d, magnitude);
    else
        appendScientific(out, d);
}

std::string shortestDecimal(double value)
{
    std::string text;
    appendShortestDecimal(text, value);
    return text;
}

std::string shortestFixedDecimal(double value)
{
    std::string out;
    if (appendSignAndZero(out, value)) {
        const double magnitude = std::fabs(value);
        appendFixed(out, shortestDigits(magnitude), magnitude);
    }
    return out;
}

ScientificDecimal shortestScientific(double value)
{
    ScientificDecimal out;
    if (!appendSignAndZero(out.significand, value))
        return out;
    const ShortestDigits d = shortestDigits(std::fabs(value));
    out.significand += d.data()[0];
    if (d.count() > 1) {
        out.significand += '.';
        out.significand.append(d.data() + 1, d.count() - 1);
    }
    out.exponent = d.exponent;
    return out;
}

std::string roundedFixedDecimal(double value, int decimals)
{
    const double magnitude = std::fabs(value);
    if (magnitude >= kExactIntegersBelow && std::isfinite(magnitude)) {
        // An integer: nothing to round.
        std::string out = std::signbit(value) ? "-" : "";
        appendExactLargeInteger(out, magnitude);
        if (decimals > 0) {
            out += '.';
            out.append(std::size_t(decimals), '0');
        }
        return out;
    }
    // {fmt} rounds the exact binary value, so a double just below a half
    // (1.0005 is 1.000499999...) rounds down, as it must.
    return fmt::format("{:.{}f}", value, decimals);
}

std::string generalDecimal(double value, int digits)
{
    return fmt::format("{:.{}g}", value, digits);
}

double readDecimal(const std::string &text)
{
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
#else
    // The libc++ of Emscripten 3.1 has no std::from_chars for doubles; its
    // C library's strtod reads the same decimals exactly, and a WebAssembly
    // module always runs in the "C" locale, so '.' is the decimal mark.
    return std::strtod(text.c_str(), nullptr);
#endif
}

} // namespace results::text
