// What --help and --version print; the manual page is made from them.
#pragma once

#include <string>

namespace cli {

std::string helpText();
std::string versionText();

} // namespace cli
