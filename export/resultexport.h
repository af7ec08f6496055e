// A result out of the program, as the bytes of a file: the figure as PNG,
// SVG or PDF, or every sample as CSV data. Where the bytes go (a file, or
// standard output) is the caller's business.
#pragma once

#include "exportformat.h"
#include "solution.h"

#include <QImage>

#include <string>

// The file `solution` makes in `format`; `scale` (device pixels per figure
// pixel) is for PNG only. Empty when the file could not be made.
std::string resultFile(const Solution &solution, ExportFormat format, int scale);

// The figure as a raster picture at `scale` device pixels per figure pixel.
QImage figureImage(const Solution &solution, int scale);
