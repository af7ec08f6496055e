// Fuzzes lengthText(double): the input is one little-endian IEEE double,
// 8 bytes, any bit pattern. The expected rounding comes from glibc rather than
// from the code under test: printf("%.3f") rounds the exact binary value to 3
// decimals (ties to even) and strtod reads that back as the rounded double.
// The text must read back as exactly that double, in the shortest form with
// at least one decimal. Aborts, after saying what failed, when it does not.
#include "fuzz/samebits.h"
#include "results/text/lengthtext.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double value = 0.0;
std::string text;

[[noreturn]] void fail(const char *what, const char *detail = nullptr)
{
    std::fprintf(stderr, "readout property failed: %s\n", what);
    if (detail)
        std::fprintf(stderr, "  %s\n", detail);
    std::fprintf(stderr, "  input %a (%.17g), text \"%s\"\n", value, value, text.c_str());
    std::abort();
}

void check(bool ok, const char *what, const char *detail = nullptr)
{
    if (!ok)
        fail(what, detail);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// s read as a whole by strtod; fails the run when strtod stops early.
double readBack(const std::string &s, const char *what)
{
    char *end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    check(end == s.c_str() + s.size(), what, s.c_str());
    return v;
}

// The decimal one unit in the last place further from zero than s, a
// "-"?digits"."digits string: "0.49" -> "0.50", "-9.9" -> "-10.0".
std::string awayFromZero(std::string s)
{
    std::size_t i = s.size();
    while (i > 0) {
        --i;
        if (s[i] == '.')
            continue;
        if (s[i] == '-')
            break;
        if (s[i] != '9') {
            ++s[i];
            return s;
        }
        s[i] = '0';
    }
    // Every digit was a 9: one more integer digit.
    s.insert(s.begin() + (s[0] == '-' ? 1 : 0), '1');
    return s;
}

void checkFinite()
{
    // The oracle: "%.3f" of any double fits in 309 integer digits, a sign, the
    // point, 3 decimals and the terminator.
    std::array<char, 400> buf{};
    const int len = std::snprintf(buf.data(), buf.size(), "%.3f", value);
    if (len < 0 || static_cast<std::size_t>(len) >= buf.size())
        std::abort(); // cannot happen for a finite double
    const double rounded = std::strtod(buf.data(), nullptr);

    // Shape: an optional minus, digits, a point, at least one digit, nothing else.
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    const std::size_t intStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    check(i > intStart, "the text has digits before the point");
    check(i < text.size() && text[i] == '.', "the text has a '.' after the integer digits");
    const std::size_t point = i++;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    check(i == text.size(), "the text is -?digits.digits and nothing else");
    const std::size_t decimals = text.size() - point - 1;
    check(decimals >= 1, "the text has at least one digit after the point");
    check(decimals <= 3, "the text has at most 3 decimals");

    check(sameBits(readBack(text, "strtod reads the whole text"), rounded),
          "the text reads back as the value rounded to 3 decimals (printf %.3f, then strtod)",
          buf.data());

    if (decimals > 1) {
        check(text.back() != '0', "no trailing zero unless it is the only decimal");
        // Shortest: one decimal fewer never reads back as the same double.
        // The two such decimals either side of the text are the only
        // candidates (any other is further away), so checking both suffices.
        const std::string shorter = text.substr(0, text.size() - 1);
        check(!sameBits(readBack(shorter, "strtod reads the shortened text"), rounded),
              "dropping the last digit reads back as a different double", shorter.c_str());
        const std::string up = awayFromZero(shorter);
        check(!sameBits(readBack(up, "strtod reads the rounded-up text"), rounded),
              "no text with one decimal fewer reads back as the same double", up.c_str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size != sizeof(double))
        return -1; // not one double: keep it out of the corpus
    std::memcpy(&value, data, sizeof value);

    text = results::text::lengthText(value);

    if (std::isnan(value))
        check(text == "nan", "a NaN is written as \"nan\"");
    else if (std::isinf(value))
        check(text == (value > 0 ? "inf" : "-inf"),
              "an infinity is written as \"inf\" or \"-inf\"");
    else
        checkFinite();
    return 0;
}
