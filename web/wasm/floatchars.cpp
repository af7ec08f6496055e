#include "floatchars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A decimal d.ddd × 10^exponent: its significant digits and exponent.
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

// |value| rounded to `count` significant digits.
Decimal rounded(double value, int count)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", count - 1, std::fabs(value));
    const char *e = std::strchr(text, 'e');
    Decimal d;
    for (const char *c = text; c < e; ++c)
        if (*c != '.')
            d.digits += *c;
    d.exponent = std::atoi(e + 1);
    return d;
}

// The next decimal up with as many digits: 1.99 becomes 2.00 (as "200" with
// the exponent raised when the carry runs off the front).
Decimal nextUp(Decimal d)
{
    int i = static_cast<int>(d.digits.size()) - 1;
    while (i >= 0 && d.digits[i] == '9')
        d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

double valueOf(const Decimal &d)
{
    std::string text = d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" +
                       std::to_string(d.exponent);
    return std::strtod(text.c_str(), nullptr);
}

// The fewest significant digits that read back as |value| (finite, not
// zero). Where two decimals of that length would, the nearer: printf's
// rounding gives it, except where the value is a power of two, whose
// neighbours below lie half as far as those above; there the decimal above
// may read back when the nearer one, below, does not.
Decimal shortestDigits(double value)
{
    const double magnitude = std::fabs(value);
    int binaryExponent = 0;
    const bool powerOfTwo = std::frexp(magnitude, &binaryExponent) == 0.5;
    for (int count = 1;; ++count) {
        Decimal d = rounded(magnitude, count);
        if (valueOf(d) == magnitude)
            return d;
        if (powerOfTwo) {
            Decimal up = nextUp(d);
            if (valueOf(up) == magnitude)
                return up;
        }
    }
}

std::string scientificForm(const Decimal &d)
{
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
}

std::string fixedForm(const Decimal &d, double magnitude)
{
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        // A whole number: to_chars writes its exact digits rather than the
        // shortest ones padded with zeros (they differ from 2^53 up).
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        return text;
    }
    if (d.exponent < 0)
        return "0." + std::string(-d.exponent - 1, '0') + d.digits;
    return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

int put(char *out, std::size_t size, const std::string &text)
{
    if (text.size() > size)
        return -1;
    std::memcpy(out, text.data(), text.size());
    return static_cast<int>(text.size());
}

} // namespace

int floatchars::shortest(char *out, std::size_t size, double value, bool scientificAllowed,
                         bool fixedAllowed)
{
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value))
        return put(out, size, sign + "nan");
    if (std::isinf(value))
        return put(out, size, sign + "inf");
    if (value == 0.0)
        return put(out, size, sign + (fixedAllowed ? "0" : "0e+00"));

    const Decimal d = shortestDigits(value);
    const std::string fixedText = fixedForm(d, std::fabs(value));
    const std::string scientificText = scientificForm(d);
    const bool useFixed =
        fixedAllowed && (!scientificAllowed || fixedText.size() <= scientificText.size());
    return put(out, size, sign + (useFixed ? fixedText : scientificText));
}

int floatchars::withPrecision(char *out, std::size_t size, double value, char conversion,
                              int precision)
{
    const char format[] = {'%', '.', '*', conversion, '\0'};
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.pop_back();
    if (conversion == 'a' && text.rfind("0x", 0) == 0)
        text.erase(0, 2); // to_chars writes hexadecimal without the prefix
    else if (conversion == 'a' && text.rfind("-0x", 0) == 0)
        text.erase(1, 2);
    return put(out, size, text);
}

std::size_t floatchars::parse(const char *first, const char *last, double &value)
{
    // strtod would also take leading spaces, a '+' and "0x"; from_chars
    // takes none of them.
    if (first == last || *first == ' ' || *first == '+' || *first == '\t')
        return 0;
    const std::string text(first, last);
    const std::size_t signLength = text[0] == '-' ? 1 : 0;
    if (text.compare(signLength, 2, "0x") == 0 || text.compare(signLength, 2, "0X") == 0) {
        value = signLength ? -0.0 : 0.0; // the "0" before the x, as from_chars reads it
        return signLength + 1;
    }
    char *end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    const std::size_t count = static_cast<std::size_t>(end - text.c_str());
    if (count != 0)
        value = read;
    return count;
}
