// The fluids an unknown name was probably meant to be.
#pragma once

#include <QStringList>

#include <string>

namespace cli {

// The three names of the fluid table closest to `typed` (UTF-8, as given)
// by edit distance, ignoring case; nearer first, table order among equals.
QStringList closestFluids(const std::string &typed);

} // namespace cli
