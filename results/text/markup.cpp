/*
 * Copies text one byte at a time, swapping four characters for entities; UTF-8 passes through
 * intact, since no byte of a multi-byte character equals an ASCII one.
 */
#include "results/text/markup.h"

namespace results::text {

void appendMarkupEscaped(std::string &out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

std::string markupEscaped(std::string_view text)
{
    std::string out;
    // A lower bound: every entity is longer than its character.
    out.reserve(text.size());
    appendMarkupEscaped(out, text);
    return out;
}

} // namespace results::text
