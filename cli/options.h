// blgrowth's options, in the order --help lists them: the one table that the
// parser reads, --help prints and the manual page is made from.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace cli {

struct OptionSpec
{
    const char *name;      // without its dashes; ASCII
    const char *valueName; // nullptr for a flag
    const char *wants;     // what its value is, as "--x needs ..." says it
    const char *help;
    // How many times it may be given; 1 but for a list.
    std::size_t most = 1;
};

inline constexpr OptionSpec commandLineOptions[] = {
    {"fluid", "NAME", "a fluid name",
     "the fluid, one of the sixteen names that --list-fluids shows, written exactly "
     "(quote names with spaces)"},
    {"gap", "CM", "a number", "the gap between the plates in whole centimetres, 0 to 50"},
    {"velocity", "M_PER_S", "a number",
     "the inlet velocity in metres per second, 0.01 to 1.00, with at most two decimals"},
    {"json", nullptr, nullptr, "write the result as one JSON object instead of text"},
    {"csv", "FILE", "a file name", "also write every sample as CSV data to FILE"},
    {"figure", "FILE", "a file name",
     "also write the figure to FILE, as PNG, SVG or PDF by its extension"},
    {"scale", "1|2", "1 or 2", "pixels per figure pixel of a PNG figure (default 1)"},
    {"span", "SPAN", "first, meeting or all",
     "how much of the plates the figure shows, also said in the summary: first (the first "
     "5 m, as the window shows by default), meeting (to a little past where the layers meet) "
     "or all (all 70 m computed)"},
    {"compare", "CASE", "a fluid, a gap and a velocity",
     "also draw this result beneath the first, as the window's Keep does, and summarise it too; "
     "CASE is a fluid, a gap in centimetres and a velocity in metres per second, for example "
     "Water,50,1; up to 4 times",
     4},
    {"table", nullptr, nullptr, "write the results of every input the window can solve, as CSV"},
    {"output", "FILE", "a file name",
     "with --table: write the table to FILE instead of standard output"},
    {"list-fluids", nullptr, nullptr, "list the sixteen fluids and their kinematic viscosities"},
    {"help", nullptr, nullptr, "show this help and exit"},
    {"version", nullptr, nullptr, "show the version and exit"},
};

inline constexpr std::size_t optionCount = std::size(commandLineOptions);

// The place of the option named `name` in the table; a name that is not
// there does not compile.
consteval std::size_t optionIndex(std::string_view name)
{
    for (std::size_t i = 0; i < optionCount; ++i)
        if (name == commandLineOptions[i].name)
            return i;
    throw "no option of that name";
}

} // namespace cli
