// Reading UTF-8 that came from the command line, where any bytes may stand.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// The length of the well-formed UTF-8 sequence that `bytes` (not empty)
// begins with, or 0 when it begins with a byte that is not UTF-8 there: no
// overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t utf8SequenceLength(std::string_view bytes);

// The code points of `bytes`; each byte that begins no well-formed sequence
// is one U+FFFD.
std::u32string codePoints(std::string_view bytes);

// `text` without the byte-order mark (U+FEFF) that may begin it. The
// messages never show one there, and the suggestions do not count it.
std::string_view withoutByteOrderMark(std::string_view text);

} // namespace cli
