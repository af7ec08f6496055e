#include "resultexport.h"

#include "seriescsv.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <qcustomplot.h>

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

std::optional<QString> writeBytes(QIODevice &device, const QByteArray &bytes)
{
    if (device.write(bytes) != bytes.size())
        return device.errorString();
    return std::nullopt;
}

std::optional<QString> writePng(const Solution &s, const FigureLayout &layout, int scale,
                                QIODevice &device)
{
    if (!figureImage(s, layout, scale).save(&device, "PNG"))
        return device.errorString().isEmpty() ? QStringLiteral("the PNG could not be written")
                                              : device.errorString();
    return std::nullopt;
}

std::optional<QString> writeSvg(const Solution &s, const FigureLayout &layout, QIODevice &device)
{
    ResultFigure figure(s, layout);
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(figure.size());
    svg.setViewBox(QRect(QPoint(), figure.size()));
    svg.setResolution(kFigureDpi);
    svg.setTitle(kTitle);
    svg.setDescription(description(s));
    QCPPainter painter;
    if (!painter.begin(&svg))
        return device.errorString();
    figure.paint(painter);
    painter.end();
    return std::nullopt;
}

std::optional<QString> writePdf(const Solution &s, const FigureLayout &layout, QIODevice &device)
{
    ResultFigure figure(s, layout);
    QPdfWriter pdf(&device);
    pdf.setResolution(kFigureDpi);
    pdf.setPageSize(QPageSize(QSizeF(figure.size()) / kFigureDpi, QPageSize::Inch));
    pdf.setPageMargins(QMarginsF());
    pdf.setTitle(kTitle + QStringLiteral(": ") + description(s));
    pdf.setCreator(kCreator);
    QCPPainter painter;
    if (!painter.begin(&pdf))
        return device.errorString();
    figure.paint(painter);
    painter.end();
    return std::nullopt;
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

std::optional<QString> writeResult(const Solution &solution, const FigureLayout &layout,
                                   ExportFormat format, int scale, QIODevice &device)
{
    switch (format) {
    case ExportFormat::Png:
        return writePng(solution, layout, scale, device);
    case ExportFormat::Svg:
        return writeSvg(solution, layout, device);
    case ExportFormat::Pdf:
        return writePdf(solution, layout, device);
    case ExportFormat::Csv:
        return writeBytes(device, QByteArray::fromStdString(seriesCsv(solution)));
    }
    return QStringLiteral("unknown format");
}

std::optional<QString> saveResult(const Solution &solution, const FigureLayout &layout,
                                  ExportFormat format, int scale, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (auto failure = writeResult(solution, layout, format, scale, file)) {
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
