// Constant tables whose entries are found by name while the program is
// compiled: the words (results/text/texts.h), the window's places and look
// (results/window/places.h, look.h) and the sliders' ranges
// (sliderreading.h). A view that needs one entry asks for it by name; a view
// that takes a whole table (the web page, through its binding) walks it and
// names none. An entry is a struct with a `name`.
#pragma once

#include <cstddef>
#include <string_view>

namespace model {

// The entry of `table` called `name`. Evaluated while compiling: a name that
// is not in the table reaches the throw, which is no constant expression, and
// the build stops there.
template <typename Entry, std::size_t N>
consteval const Entry &named(const Entry (&table)[N], std::string_view name)
{
    for (const Entry &entry : table)
        if (entry.name == name)
            return entry;
    throw "no entry of this name in the table";
}

// Whether no two entries of `table` share a name; each table asserts it, so
// that an entry added twice stops the build rather than hiding the other.
template <typename Entry, std::size_t N> consteval bool namesDiffer(const Entry (&table)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (table[i].name == table[j].name)
                return false;
    return true;
}

} // namespace model
