/*
 * Makes arbitrary bytes printable by walking the input one UTF-8 sequence at a time:
 * utf8SequenceLength measures the front, isControl judges it, and the sequence is then copied
 * whole or escaped byte by byte.
 */
#include "cli/shownbytes.h"

#include "cli/utf8.h"

#include <algorithm>
#include <cstddef>

namespace cli {

namespace {

// C0, DEL and C1 (U+0080 to U+009F, two bytes in UTF-8).
bool isControl(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    // U+0085 is C2 85 and counts as a control; U+00A0, C2 A0, is the first past the range.
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

void appendEscaped(std::string &out, std::string_view bytes)
{
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    for (const char c : bytes) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            // Unsigned, because a negative char would shift to an index outside the digits.
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        }
    }
}

} // namespace

std::string shownBytes(std::string_view raw)
{
    std::string shown;
    while (!raw.empty()) {
        const std::size_t length = utf8SequenceLength(raw);
        // A length of 0 still takes one byte, so the loop moves on past malformed input.
        const std::string_view sequence = raw.substr(0, std::max<std::size_t>(length, 1));
        if (length == 0 || isControl(sequence))
            appendEscaped(shown, sequence);
        else
            shown += sequence;
        raw.remove_prefix(sequence.size());
    }
    return shown;
}

} // namespace cli
