#include "decimaltext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <version>

namespace {
// Room for the longest shortest form of a double: a sign, 17 digits, the
// point and an exponent, with some to spare.
using Buffer = std::array<char, 32>;

constexpr int kMaxDigits = 17; // enough for every double to read back

// A positive decimal d1.d2d3... × 10^exponent, with `digits` significant
// digits d1 d2 ... (d1 not 0).
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

// The p-digit decimal nearest to v > 0, correctly rounded by the C library.
Decimal nearestDecimal(double v, int p)
{
    Buffer buf{};
    std::snprintf(buf.data(), buf.size(), "%.*e", p - 1, v);
    Decimal d;
    const char *c = buf.data();
    for (; *c != 'e'; ++c)
        if (*c != '.')
            d.digits += *c;
    d.exponent = std::atoi(c + 1);
    return d;
}

double valueOf(const Decimal &d)
{
    const std::string text = d.digits + "e" + std::to_string(d.exponent - int(d.digits.size()) + 1);
    return std::strtod(text.c_str(), nullptr);
}

// The p-digit neighbour of d one unit in its last digit up or down; past a
// power of ten it takes the finer or coarser grid of the next decade.
Decimal neighbour(Decimal d, bool up)
{
    const std::size_t p = d.digits.size();
    std::size_t i = p;
    if (up) {
        while (i > 0 && d.digits[i - 1] == '9')
            d.digits[--i] = '0';
        if (i == 0) { // 99..9 + 1 = 100..0, a decade up
            d.digits = "1" + std::string(p - 1, '0');
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    } else {
        while (i > 0 && d.digits[i - 1] == '0')
            d.digits[--i] = '9';
        --d.digits[i - 1];
        if (d.digits[0] == '0') { // 100..0 - 1 = 99..9, a decade down
            d.digits = std::string(p, '9');
            --d.exponent;
        }
    }
    return d;
}

// Whether the nearest p-digit decimal to v, or where v's rounding interval
// is lopsided (v a power of two) its neighbour on the other side, reads back
// as v; that one, if so. The p-digit grid lies inside the (p+1)-digit one,
// so once some p reads back, every larger p does.
std::optional<Decimal> readingBack(double v, int p)
{
    const Decimal d = nearestDecimal(v, p);
    const double back = valueOf(d);
    if (back == v)
        return d;
    const Decimal other = neighbour(d, back < v);
    if (valueOf(other) == v)
        return other;
    return std::nullopt;
}

// The shortest decimal that reads back as v > 0, and of those the closest,
// by a bisection on the number of digits: the p-digit grid lies inside the
// (p+1)-digit one, so once some p reads back, every larger p does.
Decimal shortestByBisection(double v)
{
    int fewest = 1;          // the smallest count that may read back
    int enough = kMaxDigits; // a count that reads back
    Decimal best = *readingBack(v, kMaxDigits);
    while (fewest < enough) {
        const int p = (fewest + enough) / 2;
        if (const auto d = readingBack(v, p)) {
            best = *d;
            enough = p;
        } else {
            fewest = p + 1;
        }
    }
    return best;
}

// The same, faster for normal doubles. A normal double's rounding interval is narrower than the
// spacing of 15-digit decimals, so at most one 15-digit decimal reads back; when one does, it is
// the shortest with its trailing zeros dropped (every shorter grid lies inside the 15-digit one).
// Otherwise 16 digits, where the nearest that reads back is the closest, or 17, which always reads
// back.
Decimal shortestReadingBack(double v)
{
    constexpr int kUniqueDigits = 15;
    // A subnormal has fewer significant bits and a wider interval.
    Decimal best = v < std::numeric_limits<double>::min() ? shortestByBisection(v) : Decimal{};
    for (int p = kUniqueDigits; best.digits.empty() && p <= kMaxDigits; ++p) {
        if (const auto d = readingBack(v, p)) {
            best = *d;
            break;
        }
    }
    while (best.digits.size() > 1 && best.digits.back() == '0')
        best.digits.pop_back();
    return best;
}

// A value of at least 1 written as an integer, exactly as the C library
// rounds it (a double from 2^53 up is an integer).
std::string exactInteger(double v)
{
    std::array<char, 320> buf{};
    const int n = std::snprintf(buf.data(), buf.size(), "%.0f", v);
    return std::string(buf.data(), std::size_t(n));
}

// d is the shortest decimal of v > 0.
void appendFixed(std::string &out, const Decimal &d, double v)
{
    const int n = int(d.digits.size());
    const int e = d.exponent;
    if (e < 0) {
        out += "0.";
        out.append(std::size_t(-e - 1), '0');
        out += d.digits;
    } else if (e >= n - 1) {
        // An integer: the digits that the shortest decimal leaves as zeros
        // cost no more characters written exactly, and the exact ones are
        // the closest to the value.
        out += exactInteger(v);
    } else {
        out.append(d.digits, 0, std::size_t(e + 1));
        out += '.';
        out.append(d.digits, std::size_t(e + 1));
    }
}

void appendScientific(std::string &out, const Decimal &d)
{
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    out += d.exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
}

std::size_t fixedLength(const Decimal &d)
{
    const int n = int(d.digits.size());
    const int e = d.exponent;
    if (e < 0)
        return std::size_t(n + 1 - e);
    return std::size_t(e >= n - 1 ? e + 1 : n + 1);
}

std::size_t scientificLength(const Decimal &d)
{
    const int magnitude = std::abs(d.exponent);
    const std::size_t n = d.digits.size();
    return n + (n > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
}
} // namespace

void appendShortestDecimalBySearch(std::string &out, double value)
{
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::signbit(value))
        out += '-';
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) {
        out += "inf";
        return;
    }
    if (magnitude == 0.0) {
        out += '0';
        return;
    }
    const Decimal d = shortestReadingBack(magnitude);
    if (fixedLength(d) <= scientificLength(d))
        appendFixed(out, d, magnitude);
    else
        appendScientific(out, d);
}

std::string shortestFixedDecimalBySearch(double value)
{
    std::string out;
    if (std::signbit(value))
        out += '-';
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0)
        return out + '0';
    appendFixed(out, shortestReadingBack(magnitude), magnitude);
    return out;
}

std::string roundedFixedDecimalByPrintf(double value, int decimals)
{
    // Room for any double in fixed notation: up to 309 integer digits, a
    // sign, the point and the decimals.
    std::array<char, 400> buf{};
    const int n = std::snprintf(buf.data(), buf.size(), "%.*f", decimals, value);
    return {buf.data(), std::size_t(n)};
}

std::string generalDecimalByPrintf(double value, int digits)
{
    Buffer buf{};
    const int n = std::snprintf(buf.data(), buf.size(), "%.*g", digits, value);
    return {buf.data(), std::size_t(n)};
}

double readDecimal(const std::string &text)
{
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
#else
    return std::strtod(text.c_str(), nullptr);
#endif
}

std::string shortestFixedDecimal(double value)
{
#if defined(__cpp_lib_to_chars)
    std::array<char, 400> buf{};
    const auto end =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed).ptr;
    return {buf.data(), end};
#else
    return shortestFixedDecimalBySearch(value);
#endif
}

std::string roundedFixedDecimal(double value, int decimals)
{
#if defined(__cpp_lib_to_chars)
    // to_chars with a precision rounds the exact binary value, so a double
    // just below a half (2.0005 is 2.000499999...) rounds down, as it must.
    std::array<char, 400> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::fixed, decimals)
                         .ptr;
    return {buf.data(), end};
#else
    return roundedFixedDecimalByPrintf(value, decimals);
#endif
}

std::string generalDecimal(double value, int digits)
{
#if defined(__cpp_lib_to_chars)
    Buffer buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::general, digits)
                         .ptr;
    return {buf.data(), end};
#else
    return generalDecimalByPrintf(value, digits);
#endif
}

void appendShortestDecimal(std::string &out, double value)
{
#if defined(__cpp_lib_to_chars)
    // A NaN's sign bit means nothing; to_chars would write it as "-nan".
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    Buffer buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value).ptr;
    out.append(buf.data(), end);
#else
    appendShortestDecimalBySearch(out, value);
#endif
}

std::string shortestDecimal(double value)
{
    std::string text;
    appendShortestDecimal(text, value);
    return text;
}
