#include "resultexport.h"

#include "seriescsv.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <qcustomplot.h>

#include <memory>

namespace {

// The figure's units are the screen's pixels, so vector files are written at
// the screen's logical resolution: fonts given in points then take the same
// size as on screen.
constexpr int kFigureDpi = 96;
const QString kTitle = QStringLiteral("Boundary layer growth between two parallel plates");
const QString kCreator = QStringLiteral("blgrowth");

struct Extension
{
    ExportFormat format;
    const char *suffix;
};
constexpr Extension kExtensions[] = {{ExportFormat::Png, "png"},
                                     {ExportFormat::Svg, "svg"},
                                     {ExportFormat::Pdf, "pdf"},
                                     {ExportFormat::Csv, "csv"}};

QString description(const Solution &s)
{
    return QStringLiteral("%1, gap %2 cm, velocity %3 m/s")
        .arg(QString::fromStdString(s.inputs.fluid))
        .arg(s.inputs.gapCm)
        .arg(s.inputs.velocity / 100.0, 0, 'f', 2);
}

QByteArray png(const Solution &s, const FigureLayout &layout, int scale)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    figureImage(s, layout, scale).save(&buffer, "PNG");
    return bytes;
}

// The figure drawn on a vector device that `makeDevice` sets up to write
// into `buffer`, for a figure of `size`.
template <class MakeDevice>
QByteArray vectorFigure(const Solution &s, const FigureLayout &layout, MakeDevice makeDevice)
{
    ResultFigure figure(s, layout);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const auto device = makeDevice(buffer, figure.size());
    QCPPainter painter(device.get());
    figure.paint(painter);
    painter.end();
    return bytes;
}

QByteArray svg(const Solution &s, const FigureLayout &layout)
{
    return vectorFigure(s, layout, [&s](QBuffer &buffer, QSize size) {
        auto svg = std::make_unique<QSvgGenerator>();
        svg->setOutputDevice(&buffer);
        svg->setSize(size);
        svg->setViewBox(QRect(QPoint(), size));
        svg->setResolution(kFigureDpi);
        svg->setTitle(kTitle);
        svg->setDescription(description(s));
        return svg;
    });
}

QByteArray pdf(const Solution &s, const FigureLayout &layout)
{
    return vectorFigure(s, layout, [&s](QBuffer &buffer, QSize size) {
        auto pdf = std::make_unique<QPdfWriter>(&buffer);
        pdf->setResolution(kFigureDpi);
        pdf->setPageSize(QPageSize(QSizeF(size) / kFigureDpi, QPageSize::Inch));
        pdf->setPageMargins(QMarginsF());
        pdf->setTitle(kTitle + QStringLiteral(": ") + description(s));
        pdf->setCreator(kCreator);
        return pdf;
    });
}

} // namespace

std::optional<ExportFormat> exportFormatFor(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const Extension &e : kExtensions)
        if (suffix == QLatin1String(e.suffix))
            return e.format;
    return std::nullopt;
}

QString extensionOf(ExportFormat format)
{
    for (const Extension &e : kExtensions)
        if (e.format == format)
            return QString::fromLatin1(e.suffix);
    return {};
}

QImage figureImage(const Solution &solution, const FigureLayout &layout, int scale)
{
    ResultFigure figure(solution, layout);
    return figure.toImage(scale);
}

QByteArray resultFile(const Solution &solution, const FigureLayout &layout, ExportFormat format,
                      int scale)
{
    switch (format) {
    case ExportFormat::Png:
        return png(solution, layout, scale);
    case ExportFormat::Svg:
        return svg(solution, layout);
    case ExportFormat::Pdf:
        return pdf(solution, layout);
    case ExportFormat::Csv:
        return QByteArray::fromStdString(seriesCsv(solution));
    }
    return {};
}

std::optional<QString> writeResult(const Solution &solution, const FigureLayout &layout,
                                   ExportFormat format, int scale, QIODevice &device)
{
    // Made whole in memory, then written in one go: a writer that streams to
    // the device in small pieces (SVG's does) can lose a failed write without
    // a word, and a short write here is plain to see.
    const QByteArray bytes = resultFile(solution, layout, format, scale);
    if (bytes.isEmpty())
        return QStringLiteral("the %1 could not be made").arg(extensionOf(format).toUpper());
    return writeAll(device, bytes);
}

std::optional<QString> writeAll(QIODevice &device, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        // A write that stops short (a full disk) is tried again for the rest,
        // which then fails with the reason.
        const qint64 n = device.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return device.errorString();
        written += n;
    }
    return std::nullopt;
}

std::optional<QString> saveFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered: every failed write shows at once. A buffered one that
    // fails when the buffer is flushed goes unnoticed by commit() (Qt 6.4),
    // which would then put a cut-off file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (auto failure = writeAll(file, bytes)) {
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> saveResult(const Solution &solution, const FigureLayout &layout,
                                  ExportFormat format, int scale, const QString &path)
{
    const QByteArray bytes = resultFile(solution, layout, format, scale);
    if (bytes.isEmpty())
        return QStringLiteral("the %1 could not be made").arg(extensionOf(format).toUpper());
    return saveFile(path, bytes);
}
