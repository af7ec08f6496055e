// What a command line asks blgrowth to do, read and checked before anything
// is computed or written.
//
//   blgrowth --fluid NAME --gap CM --velocity M_PER_S [--json] [--csv FILE]
//            [--figure FILE] [--scale 1|2]
//   blgrowth --table [--fluid NAME] [--output FILE]
//   blgrowth --list-fluids
//   blgrowth --help | --version
#pragma once

#include "solution.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <variant>

// A FILE of "-" means standard output.
inline const QString standardOutput = QStringLiteral("-");

struct SolveRequest
{
    Inputs inputs;
    bool json = false;
    std::optional<QString> csvFile;
    std::optional<QString> figureFile;
    int scale = 1; // device pixels per figure pixel of a PNG figure
};

struct TableRequest
{
    std::optional<std::string> fluid; // all sixteen when absent
    QString outputFile = standardOutput;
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

// `arguments` as main() gets them, the program's name first.
Request parseCommandLine(const QStringList &arguments);

// What --help and --version print; the manual page is made from them.
QString helpText();
QString versionText();
