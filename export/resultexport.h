// A solution out of the program: the figure as PNG, SVG or PDF, or every
// sample as CSV data, written whole or not at all.
#pragma once

#include "resultfigure.h"
#include "solution.h"

#include <QString>

#include <optional>

class QIODevice;

enum class ExportFormat { Png, Svg, Pdf, Csv };

// The format a file name asks for by its extension (any case), if any.
std::optional<ExportFormat> exportFormatFor(const QString &path);

// "png", "svg", "pdf" or "csv".
QString extensionOf(ExportFormat format);

// The figure as a raster picture at `scale` device pixels per figure pixel.
QImage figureImage(const Solution &solution, const FigureLayout &layout, int scale);

// The file's bytes: `solution` in `format`; `scale` is for PNG only.
QByteArray resultFile(const Solution &solution, const FigureLayout &layout, ExportFormat format,
                      int scale);

// Writes resultFile() to an open device. Returns the reason when it fails.
std::optional<QString> writeResult(const Solution &solution, const FigureLayout &layout,
                                   ExportFormat format, int scale, QIODevice &device);

// Writes all of `bytes` to an open device. Returns the reason when it fails.
std::optional<QString> writeAll(QIODevice &device, const QByteArray &bytes);

// Writes `bytes` to the file at `path` through a temporary file that takes
// its place only once everything is written: on failure a file that was
// there stays as it was, and nothing else is left behind. Returns the reason
// when it fails.
std::optional<QString> saveFile(const QString &path, const QByteArray &bytes);

// saveFile() with resultFile(). Returns the reason when it fails.
std::optional<QString> saveResult(const Solution &solution, const FigureLayout &layout,
                                  ExportFormat format, int scale, const QString &path);
