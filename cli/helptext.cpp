#include "cli/helptext.h"

#include "cli/options.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: blgrowth\n"
    "  or:  blgrowth --fluid NAME --gap CM --velocity M_PER_S [--json] [--csv FILE] "
    "[--figure FILE] [--scale 1|2] [--span SPAN]\n"
    "                [--compare CASE]...\n"
    "  or:  blgrowth --table [--fluid NAME] [--output FILE]\n"
    "  or:  blgrowth --list-fluids\n"
    "  or:  blgrowth --help | --version\n";

constexpr std::string_view kDescription =
    "Show how the boundary layers grow along the two walls of a channel between two\n"
    "parallel plates when a fluid enters it with a uniform velocity.\n"
    "\n"
    "With no arguments, blgrowth opens its window. Pick a fluid, set the plate gap and\n"
    "the inlet velocity and press SOLVE: the plot shows both layer edges, where the\n"
    "flow turns transitional and turbulent, and where it becomes fully developed;\n"
    "the entry length stands above it. Ctrl+S saves the result shown, as a figure\n"
    "(PNG, SVG or PDF) or as every sample (CSV); Ctrl+C copies the figure.\n"
    "\n"
    "With arguments, blgrowth opens no window: it computes what the window's SOLVE\n"
    "computes for the inputs given, writes it to standard output and exits.\n"
    "A FILE of - means standard output.\n";

constexpr std::string_view kTail =
    "\n"
    "Exit status:\n"
    "  0  the command did what it asked\n"
    "  1  a file could not be written (a file already there is left as it was)\n"
    "  2  the command line asks for something blgrowth cannot do\n"
    "\n"
    "Examples:\n"
    "  One result, as the window's readout writes it:\n"
    "    blgrowth --fluid Water --gap 20 --velocity 0.35\n"
    "\n"
    "  The same for a program to read:\n"
    "    blgrowth --fluid Air --gap 50 --velocity 1 --json\n"
    "\n"
    "  The figure for a handout and every sample for a spreadsheet:\n"
    "    blgrowth --fluid \"Engine Oil 5w30\" --gap 1 --velocity 1 --figure oil.pdf --csv "
    "oil.csv\n"
    "\n"
    "  Every gap and velocity for one fluid:\n"
    "    blgrowth --table --fluid Gasoline --output gasoline.csv\n";

// An option's help starts in this column and wraps before kWidth
// characters; a word too long for the space stands alone on its line.
constexpr std::size_t kHelpColumn = 24;
constexpr std::size_t kWidth = 79;

// "  --gap CM" and its help beside it, wrapped, each line ending in '\n'.
// The table's texts are ASCII: a byte is a column.
std::string optionHelp(const OptionSpec &o)
{
    std::string line = std::string("  --") + o.name;
    if (o.valueName)
        line += std::string(" ") + o.valueName;
    line.resize(std::max<std::size_t>(line.size(), kHelpColumn - 1), ' ');
    line += ' ';
    std::string lines;
    std::string_view words = o.help;
    while (true) {
        const std::size_t space = words.find(' ');
        const std::string_view word = words.substr(0, space);
        // Past the column, the line holds a word already.
        if (line.size() + word.size() > kWidth && line.size() > kHelpColumn) {
            line.back() = '\n';
            lines += line;
            line.assign(kHelpColumn, ' ');
        }
        line += word;
        line += ' ';
        if (space == std::string_view::npos)
            break;
        words.remove_prefix(space + 1);
    }
    line.back() = '\n';
    return lines + line;
}

} // namespace

std::string helpText()
{
    std::string text(kUsage);
    text += kDescription;
    text += "\nOptions:\n";
    for (const OptionSpec &o : commandLineOptions)
        text += optionHelp(o);
    text += kTail;
    return text;
}

std::string versionText()
{
    return "blgrowth " BLGROWTH_VERSION "\n"
           "Copyright (C) 2026 the blgrowth authors.\n"
           "License GPLv3+: GNU GPL version 3 or later "
           "<https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

} // namespace cli
