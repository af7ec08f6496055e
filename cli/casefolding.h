// Names compared without regard to case, the way Unicode folds case.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Unicode's simple case folding of one code point: 'A' and 'a' give 'a',
// the Kelvin sign gives 'k', and a code point without a folding is itself.
char32_t caseFolded(char32_t c);

// UTF-8 text (any bytes, as the command line gave them) case folded, as
// UTF-16 code units: the units the fluid suggestions count edits in. A
// byte-order mark that begins it is dropped, and each byte that begins no
// well-formed sequence is U+FFFD.
std::u16string caseFoldedUtf16(std::string_view utf8);

} // namespace cli
