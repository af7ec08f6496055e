#include "cli/helptext.h"

#include "cli/options.h"
#include "model/growth.h"
#include "model/sliderreading.h"
#include "results/figure/plotspan.h"
#include "results/figure/shown.h"
#include "results/text/decimaltext.h"
#include "results/text/velocitytext.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace cli {

namespace {

// An option's help starts in this column and wraps before kWidth
// characters; a word too long for the space stands alone on its line.
constexpr std::size_t kHelpColumn = 24;
constexpr std::size_t kWidth = 79;

// "--gap CM", as usage and help write an option.
std::string spelled(const OptionSpec &o)
{
    std::string s = std::string("--") + o.name;
    if (o.valueName)
        s += std::string(" ") + o.valueName;
    return s;
}

// Words laid out after `first`, wrapped before kWidth columns with the rest
// indented to `indent`.
std::string wrapped(std::string line, const std::vector<std::string> &words, std::size_t indent,
                    std::size_t width)
{
    std::string lines;
    for (const std::string &word : words) {
        if (line.size() + 1 + word.size() > width && line.size() > indent) {
            lines += line + '\n';
            line.assign(indent, ' ');
        } else {
            line += ' ';
        }
        line += word;
    }
    return lines + line + '\n';
}

// The usage, a line for each mode, from the option table: a mode's needed
// options first, then those it may take in brackets; the help and the
// version, which take nothing else, as one line.
std::string usage(std::size_t width)
{
    std::string text = "Usage: blgrowth\n";
    const std::string lead = "  or:  blgrowth";
    for (const unsigned mode : {Solve, Table, ListFluids}) {
        std::vector<std::string> words;
        for (const OptionSpec &o : commandLineOptions)
            if (o.needed & mode)
                words.push_back(spelled(o));
        for (const OptionSpec &o : commandLineOptions)
            if ((o.modes & mode) && !(o.needed & mode))
                words.push_back('[' + spelled(o) + ']' + (o.most > 1 ? "..." : ""));
        text += wrapped(lead, words, lead.size() + 1, width);
    }
    std::vector<std::string> alone;
    for (const OptionSpec &o : commandLineOptions)
        if (o.modes & (Help | Version))
            alone.push_back(alone.empty() ? spelled(o) : "| " + spelled(o));
    return text + wrapped(lead, alone, lead.size() + 1, width);
}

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

// "  --gap CM" and its help beside it, wrapped, each line ending in '\n'.
// The table's texts are ASCII: a byte is a column.
std::string optionHelp(const OptionSpec &o)
{
    std::string line = "  " + spelled(o);
    line.resize(std::max<std::size_t>(line.size(), kHelpColumn - 1), ' ');
    line += ' ';
    std::string lines;
    const std::string help = optionHelpWords(o);
    std::string_view words = help;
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

std::string optionHelpWords(const OptionSpec &option)
{
    const std::string_view help = option.help;
    const model::slider::Range &gap = model::slider::of("gap");
    const model::slider::Range &velocity = model::slider::of("velocity");
    // A velocity of 0 has no result: the command line starts a step above.
    const std::pair<std::string_view, std::string> fills[] = {
        {"{gap}", std::to_string(gap.min) + " to " + std::to_string(gap.max)},
        {"{velocity}", results::text::velocityText(velocity.min + velocity.step) + " to " +
                           results::text::velocityText(velocity.max)},
        {"{first}", results::text::shortestFixedDecimal(results::figure::firstMetres) + " m"},
        {"{sampled}", results::text::shortestFixedDecimal(model::sampledLength) + " m"},
        {"{kept}", std::to_string(results::figure::keptMost)},
    };
    std::string text(help);
    for (const auto &[mark, value] : fills)
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), value);
    return text;
}

std::string helpText()
{
    std::string text = usage(kWidth);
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
