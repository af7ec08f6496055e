// The kinds of file a result goes out as, and how a file name asks for one.
// Plain C++, no Qt: the command line checks a name before anything is drawn.
#pragma once

#include <optional>
#include <string_view>

// The layer of export/ is the namespace exports: "export" is a C++ keyword.
namespace exports {

enum class ExportFormat { Png, Svg, Pdf, Csv };

// The format a file name asks for by its extension (any case), if any. The
// name is taken as the bytes it is, whatever their encoding.
std::optional<ExportFormat> exportFormatFor(std::string_view fileName);

// "png", "svg", "pdf" or "csv".
std::string_view extensionOf(ExportFormat format);

} // namespace exports
