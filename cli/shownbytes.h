// Bytes from the command line (a fluid name, a file name, an option) as a
// one-line message can show them, whatever they hold. Plain C++, no Qt.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// `raw` as UTF-8 text for one line: well-formed UTF-8 as it is (no overlong
// forms, no surrogates, nothing past U+10FFFF); the control characters (C0,
// DEL and C1) as \n, \t, \r or \xNN, and each byte that is not UTF-8 there
// as \xNN, with two upper-case hexadecimal digits.
std::string shownBytes(std::string_view raw);

} // namespace cli
