// What --help and --version print; the manual page is made from them.
#pragma once

#include <QString>

QString helpText();
QString versionText();
