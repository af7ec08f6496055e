/*
 * Maps file names to export formats and formats back to extensions, both through one table, so a
 * format without a row there is recognised in neither direction.
 */
#include "export/exportformat.h"

#include <algorithm>
#include <string>

namespace exports {

namespace {

struct Extension
{
    ExportFormat format;
    const char *suffix;
};
constexpr Extension kExtensions[] = {{ExportFormat::Png, "png"},
                                     {ExportFormat::Svg, "svg"},
                                     {ExportFormat::Pdf, "pdf"},
                                     {ExportFormat::Csv, "csv"}};

} // namespace

std::optional<ExportFormat> exportFormatFor(std::string_view fileName)
{
    // Only the last dot counts: "a.svg.PNG" yields "png", while in "out.d/plot" the dot (3) lies
    // before the slash (5), so there is no extension.
    const auto dot = fileName.rfind('.');
    const auto slash = fileName.rfind('/');
    // A name that is all extension (".png") is a hidden file with none.
    if (dot == std::string_view::npos || dot == 0 ||
        (slash != std::string_view::npos && dot <= slash + 1))
        return std::nullopt;
    std::string suffix(fileName.substr(dot + 1));
    // Lowers ASCII letters only, whatever the locale; the table's suffixes must therefore be lower
    // case to match.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
    });
    for (const Extension &e : kExtensions)
        if (suffix == e.suffix)
            return e.format;
    return std::nullopt;
}

std::string_view extensionOf(ExportFormat format)
{
    for (const Extension &e : kExtensions)
        if (e.format == format)
            return e.suffix;
    return {};
}

} // namespace exports
