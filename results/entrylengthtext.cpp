#include "entrylengthtext.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {
constexpr int kDecimals = 3;
// Room for any double in fixed notation: up to 309 integer digits, a sign,
// the point and the decimals.
using Buffer = std::array<char, 400>;
} // namespace

std::string entryLengthText(double metres)
{
    // A NaN's sign bit means nothing; to_chars would write it as "-nan".
    if (std::isnan(metres))
        return "nan";
    if (std::isinf(metres))
        return metres > 0 ? "inf" : "-inf";

    Buffer buf{};
    // to_chars with a precision rounds the exact binary value, so a double
    // just below a half (2.0005 is 2.000499999...) rounds down, as it must.
    const auto fixed = std::to_chars(buf.data(), buf.data() + buf.size(), metres,
                                     std::chars_format::fixed, kDecimals);
    double rounded = 0.0;
    std::from_chars(buf.data(), fixed.ptr, rounded);

    const auto shortest =
        std::to_chars(buf.data(), buf.data() + buf.size(), rounded, std::chars_format::fixed);
    std::string text(buf.data(), shortest.ptr);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}
