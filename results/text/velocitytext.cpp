/*
 * Splits the whole number into digits by division and remainder: 107 gives 1, 0 and 7.
 */
#include "results/text/velocitytext.h"

namespace results::text {

std::string velocityText(int hundredths)
{
    std::string text = std::to_string(hundredths / 100);
    text += '.';
    text += char('0' + (hundredths % 100) / 10);
    text += char('0' + hundredths % 10);
    return text;
}

} // namespace results::text
