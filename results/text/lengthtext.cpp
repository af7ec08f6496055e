#include "results/text/lengthtext.h"

#include "results/text/decimaltext.h"

#include <cmath>

namespace results::text {

namespace {
constexpr int kDecimals = 3;
} // namespace

std::string lengthText(double metres)
{
    // A NaN's sign bit means nothing; it would be written as "-nan".
    if (std::isnan(metres))
        return "nan";
    if (std::isinf(metres))
        return metres > 0 ? "inf" : "-inf";

    // Rounded from the double's exact value (2.0005 is 2.000499999... and
    // rounds down), then the shortest text of the rounded number.
    const std::string fixed = roundedFixedDecimal(metres, kDecimals);
    const double rounded = readDecimal(fixed);
    std::string text = shortestFixedDecimal(rounded);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

} // namespace results::text
