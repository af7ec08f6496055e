// The fluids an unknown name was probably meant to be.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The three names of the fluid table closest to `typed` (UTF-8, as given)
// by edit distance, ignoring case; nearer first, table order among equals.
// Edits are counted in the UTF-16 code units of the case-folded names
// (caseFoldedUtf16), so a character beyond U+FFFF is two of them.
std::vector<std::string> closestFluids(std::string_view typed);

} // namespace cli
