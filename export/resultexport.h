// A result out of the program, as the bytes of a file: the figure as PNG,
// SVG or PDF, or every sample as CSV data. Where the bytes go (a file, or
// standard output) is the caller's business.
#pragma once

#include "export/exportformat.h"
#include "model/solution.h"

#include <QImage>

#include <string>

namespace exports {

// The file `solution` makes in `format`; `scale` (device pixels per figure
// pixel) is for PNG only. Empty when the file could not be made.
std::string resultFile(const model::Solution &solution, ExportFormat format, int scale);

// The figure as a raster picture at `scale` device pixels per figure pixel.
QImage figureImage(const model::Solution &solution, int scale);

} // namespace exports
