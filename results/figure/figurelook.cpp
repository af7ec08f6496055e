#include "results/figure/figurelook.h"

namespace results::figure::look {

std::string hexColour(Colour c)
{
    constexpr std::string_view hex = "0123456789abcdef";
    std::string s = "#";
    for (const int v : {c.red, c.green, c.blue}) {
        s += hex[(v >> 4) & 15];
        s += hex[v & 15];
    }
    return s;
}

std::string familyList(Faces faces)
{
    std::string list;
    for (const std::string_view face : faces) {
        if (!list.empty())
            list += ", ";
        // Appended piece by piece: a family with a space goes in quotes.
        const std::string_view quote = face.find(' ') != std::string_view::npos ? "'" : "";
        list.append(quote).append(face).append(quote);
    }
    return list;
}

} // namespace results::figure::look
