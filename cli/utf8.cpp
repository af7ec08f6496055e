/*
 * Decodes UTF-8 strictly: utf8SequenceLength checks the sequence at the front, and codePoints
 * relies on its answer to strip the marker bits without checking them again. A bad byte is
 * replaced alone, so decoding resumes at the very next one.
 */
#include "cli/utf8.h"

namespace cli {

std::size_t utf8SequenceLength(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second byte rules out overlong forms after E0 and surrogates after ED: ED
        // A0 80 would be U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut short is never read past its end.
    if (bytes.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::u32string codePoints(std::string_view bytes)
{
    constexpr char32_t kReplacement = 0xFFFD;
    // The bits a lead byte of a sequence of 1 to 4 bytes carries.
    constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::u32string decoded;
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0) {
            decoded += kReplacement;
            bytes.remove_prefix(1);
            continue;
        }
        // For E2 82 AC the lead gives 2, then 82 makes it 0x82 and AC makes it 0x20AC.
        char32_t c = static_cast<unsigned char>(bytes[0]) & kLeadBits[length];
        for (std::size_t i = 1; i < length; ++i)
            c = (c << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
        decoded += c;
        bytes.remove_prefix(length);
    }
    return decoded;
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Takes off one mark at most; a second stays as text.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return text;
}

} // namespace cli
