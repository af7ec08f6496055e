#include "cli/casefolding.h"

#include "cli/utf8.h"

#include <algorithm>

namespace cli {

namespace {

struct Folding
{
    char32_t from;
    char32_t to;
};

constexpr Folding kFoldings[] = {
#include "cli/casefoldingtable.inc"
};
static_assert(std::ranges::is_sorted(kFoldings, {}, &Folding::from));

void appendUtf16(std::u16string &out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

} // namespace

char32_t caseFolded(char32_t c)
{
    const auto *found = std::ranges::lower_bound(kFoldings, c, {}, &Folding::from);
    return found != std::end(kFoldings) && found->from == c ? found->to : c;
}

std::u16string caseFoldedUtf16(std::string_view utf8)
{
    std::u16string folded;
    for (const char32_t c : codePoints(withoutByteOrderMark(utf8)))
        appendUtf16(folded, caseFolded(c));
    return folded;
}

} // namespace cli
