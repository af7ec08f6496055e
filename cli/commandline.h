// What a command line asks blgrowth to do, read and checked before anything
// is computed or written. Plain C++, no Qt.
//
//   blgrowth --fluid NAME --gap CM --velocity M_PER_S [--json] [--csv FILE]
//            [--figure FILE] [--scale 1|2] [--span SPAN]
//            [--compare FLUID,CM,M_PER_S]... (up to 4)
//   blgrowth --table [--fluid NAME] [--output FILE]
//   blgrowth --list-fluids
//   blgrowth --help | --version
//
// An option is "--name" or "-name", its value the next argument or joined
// by "=" ("--fluid=Air"); "--" ends the options. See parseCommandLine().
#pragma once

#include "export/exportformat.h"
#include "model/solution.h"
#include "platform/destinations.h"
#include "results/figure/plotspan.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cli {

// File names are the bytes the command line gave, whatever their encoding:
// a name that is not UTF-8 is still a name the system can write.
// A FILE of "-" (platform::destinations::standardOutputName) means standard
// output.
struct FigureFile
{
    std::string path;
    exports::ExportFormat format = exports::ExportFormat::Png; // by the extension; PNG for "-"
};

struct SolveRequest
{
    model::Inputs inputs;
    bool json = false;
    std::optional<std::string> csvFile;
    std::optional<FigureFile> figure;
    int scale = 1; // device pixels per figure pixel of a PNG figure
    // How much of the plates the figure shows; given, the summary says so.
    std::optional<results::figure::Span> span;
    // Results drawn beneath it for comparison, in the order given (the
    // oldest kept first), each summarised after it.
    std::vector<model::Inputs> compare;
};

struct TableRequest
{
    std::optional<std::string> fluid; // all sixteen when absent
    std::string outputFile{platform::destinations::standardOutputName};
};

struct ListFluidsRequest
{
};
struct HelpRequest
{
};
struct VersionRequest
{
};

// A command line that asks for nothing blgrowth can do: one line of UTF-8
// that names the argument and what is allowed, without the program's name.
struct UsageError
{
    std::string message;
};

using Request = std::variant<SolveRequest, TableRequest, ListFluidsRequest, HelpRequest,
                             VersionRequest, UsageError>;

// `arguments` as main() gets them, byte for byte, the program's name first.
//
// Read in one pass: an argument that begins with "-" (but "-" alone) names
// an option, after one dash or two, up to any "="; what follows "=" is its
// value, else the next argument is. The rest are positional, and so is
// everything after "--". When more than one thing is wrong, the one said is
// the first of these that applies:
//   - a value missing, or an option where the value belongs ("--csv --json");
//   - an option blgrowth does not know (the first such);
//   - a value given to an option that takes none ("--json=yes"; the last such);
//   - then --help, then --version, which ask for nothing else;
//   - a positional argument (the first);
//   - an option that takes a value given more than once (in --help's order);
//   - what does not go together, then each value in turn.
Request parseCommandLine(const std::vector<std::string> &arguments);

} // namespace cli
