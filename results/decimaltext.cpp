#include "decimaltext.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {
// Room for the longest shortest form of a double: a sign, 17 digits, the
// point and an exponent, with some to spare.
using Buffer = std::array<char, 32>;
} // namespace

void appendShortestDecimal(std::string &out, double value)
{
    // A NaN's sign bit means nothing; to_chars would write it as "-nan".
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    Buffer buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value).ptr;
    out.append(buf.data(), end);
}

std::string shortestDecimal(double value)
{
    std::string text;
    appendShortestDecimal(text, value);
    return text;
}
