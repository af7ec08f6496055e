// What a command line asks blgrowth to do, read and checked before anything
// is computed or written.
//
//   blgrowth --fluid NAME --gap CM --velocity M_PER_S [--json] [--csv FILE]
//            [--figure FILE] [--scale 1|2]
//   blgrowth --table [--fluid NAME] [--output FILE]
//   blgrowth --list-fluids
//   blgrowth --help | --version
#pragma once

#include "export/resultexport.h"
#include "model/solution.h"
#include "platform/destinations.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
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

// A command line that asks for nothing blgrowth can do: one line that names
// the argument and what is allowed, without the program's name.
struct UsageError
{
    QString message;
};

using Request = std::variant<SolveRequest, TableRequest, ListFluidsRequest, HelpRequest,
                             VersionRequest, UsageError>;

// `arguments` as main() gets them, byte for byte, the program's name first.
Request parseCommandLine(const std::vector<std::string> &arguments);

} // namespace cli
