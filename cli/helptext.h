// What --help and --version print; the manual page is made from them.
#pragma once

#include <QString>

namespace cli {

QString helpText();
QString versionText();

} // namespace cli
