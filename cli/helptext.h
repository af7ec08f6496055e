// What --help and --version print; the manual page is made from them.
#pragma once

#include "cli/options.h"

#include <string>

namespace cli {

std::string helpText();
// An option's help as --help prints it, its ranges filled in from the
// model's tables (OptionSpec::help).
std::string optionHelpWords(const OptionSpec &option);
std::string versionText();

} // namespace cli
