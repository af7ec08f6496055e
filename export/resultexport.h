// A result out of the program, as the bytes of a file: the figure as PNG,
// SVG or PDF, or every sample as CSV data. Where the bytes go (a file, or
// standard output) is the caller's business.
#pragma once

#include "model/solution.h"

#include <QImage>

#include <optional>
#include <string>
#include <string_view>

// The layer of export/ is the namespace exports: "export" is a C++ keyword.
namespace exports {

enum class ExportFormat { Png, Svg, Pdf, Csv };

// The format a file name asks for by its extension (any case), if any. The
// name is taken as the bytes it is, whatever their encoding.
std::optional<ExportFormat> exportFormatFor(std::string_view fileName);

// "png", "svg", "pdf" or "csv".
std::string_view extensionOf(ExportFormat format);

// The file `solution` makes in `format`; `scale` (device pixels per figure
// pixel) is for PNG only. Empty when the file could not be made.
std::string resultFile(const model::Solution &solution, ExportFormat format, int scale);

// The figure as a raster picture at `scale` device pixels per figure pixel.
QImage figureImage(const model::Solution &solution, int scale);

} // namespace exports
