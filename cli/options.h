// blgrowth's options, in the order --help lists them: the one table that the
// parser reads, --help prints and the manual page is made from.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace cli {

// What a command line asks for, by the options that make it: one result,
// the table, the fluids, the help, the version.
enum Mode : unsigned {
    Solve = 1u << 0,
    Table = 1u << 1,
    ListFluids = 1u << 2,
    Help = 1u << 3,
    Version = 1u << 4,
};

struct OptionSpec
{
    const char *name;      // without its dashes; ASCII
    const char *valueName; // nullptr for a flag
    const char *wants;     // what its value is, as "--x needs ..." says it
    // The help, where {gap}, {velocity}, {first}, {sampled} and {kept} stand
    // for the gap's and velocity's ranges, the default figure's and the
    // sampled lengths and the most results kept, from the model's tables.
    const char *help;
    unsigned modes;      // the modes it belongs to
    unsigned needed = 0; // the modes that need it
    // How many times it may be given; 1 but for a list.
    std::size_t most = 1;
};

inline constexpr OptionSpec commandLineOptions[] = {
    {"fluid", "NAME", "a fluid name",
     "the fluid, one of the sixteen names that --list-fluids shows, written exactly "
     "(quote names with spaces)",
     Solve | Table, Solve},
    {"gap", "CM", "a number", "the gap between the plates in whole centimetres, {gap}", Solve,
     Solve},
    {"velocity", "M_PER_S", "a number",
     "the inlet velocity in metres per second, {velocity}, with at most two decimals", Solve,
     Solve},
    {"json", nullptr, nullptr, "write the result as one JSON object instead of text", Solve},
    {"csv", "FILE", "a file name", "also write every sample as CSV data to FILE", Solve},
    {"figure", "FILE", "a file name",
     "also write the figure to FILE, as PNG, SVG or PDF by its extension", Solve},
    {"scale", "1|2", "1 or 2", "pixels per figure pixel of a PNG figure (default 1)", Solve},
    {"span", "SPAN", "first, meeting or all",
     "how much of the plates the figure shows, also said in the summary: first (the first "
     "{first}, as the window shows by default), meeting (to a little past where the layers "
     "meet) or all (all {sampled} computed)",
     Solve},
    {"compare", "CASE", "a fluid, a gap and a velocity",
     "also draw this result beneath the first, as the window's Keep does, and summarise it too; "
     "CASE is a fluid, a gap in centimetres and a velocity in metres per second, for example "
     "Water,50,1; up to {kept} times",
     Solve, 0, 4},
    {"table", nullptr, nullptr, "write the results of every input the window can solve, as CSV",
     Table, Table},
    {"output", "FILE", "a file name",
     "with --table: write the table to FILE instead of standard output", Table},
    {"list-fluids", nullptr, nullptr, "list the sixteen fluids and their kinematic viscosities",
     ListFluids, ListFluids},
    {"help", nullptr, nullptr, "show this help and exit", Help, Help},
    {"version", nullptr, nullptr, "show the version and exit", Version, Version},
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
