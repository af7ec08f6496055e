// A result out of the program, as the bytes of a file: the figure as PNG,
// SVG or PDF, or every sample as CSV data. Where the bytes go (a file, or
// standard output) is the caller's business.
#pragma once

#include "export/exportformat.h"
#include "results/figure/shown.h"

#include <QImage>

#include <string>

namespace exports {

// The file of what is shown in `format`: the figure, or the samples of the
// current result as CSV; `scale` (device pixels per figure pixel) is for
// PNG only. Empty when the file could not be made.
std::string resultFile(const results::figure::Shown &shown, ExportFormat format, int scale);

// The figure as a raster picture at `scale` device pixels per figure pixel.
QImage figureImage(const results::figure::Shown &shown, int scale);

} // namespace exports
