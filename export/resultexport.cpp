#include "export/resultexport.h"

#include "export/resultfigure.h"
#include "results/figure/figuresvg.h"
#include "results/formats/seriescsv.h"
#include "results/text/velocitytext.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <qcustomplot.h>

#include <algorithm>

namespace exports {

namespace {

// The figure's units are the screen's pixels, so a PDF is written at the
// screen's logical resolution: fonts given in points then take the same size
// as on screen.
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

QString description(const model::Solution &s)
{
    return QString::fromStdString(s.inputs.fluid + ", gap " + std::to_string(s.inputs.gapCm) +
                                  " cm, velocity " +
                                  results::velocityText(s.inputs.velocityHundredths) + " m/s");
}

QByteArray png(const model::Solution &s, int scale)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    figureImage(s, scale).save(&buffer, "PNG");
    return bytes;
}

// The figure drawn on a PDF page of its own size, its lines and texts kept
// as lines and texts.
QByteArray pdf(const model::Solution &s)
{
    ResultFigure figure(s);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kFigureDpi);
    pdf.setPageSize(QPageSize(QSizeF(figure.size()) / kFigureDpi, QPageSize::Inch));
    pdf.setPageMargins(QMarginsF());
    pdf.setTitle(kTitle + QStringLiteral(": ") + description(s));
    pdf.setCreator(kCreator);
    QCPPainter painter(&pdf);
    figure.paint(painter);
    painter.end();
    return bytes;
}

} // namespace

std::optional<ExportFormat> exportFormatFor(std::string_view fileName)
{
    const auto dot = fileName.rfind('.');
    const auto slash = fileName.rfind('/');
    // A name that is all extension (".png") is a hidden file with none.
    if (dot == std::string_view::npos || dot == 0 ||
        (slash != std::string_view::npos && dot <= slash + 1))
        return std::nullopt;
    std::string suffix(fileName.substr(dot + 1));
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

QImage figureImage(const model::Solution &solution, int scale)
{
    ResultFigure figure(solution);
    return figure.toImage(scale);
}

std::string resultFile(const model::Solution &solution, ExportFormat format, int scale)
{
    switch (format) {
    case ExportFormat::Png:
        return png(solution, scale).toStdString();
    case ExportFormat::Svg:
        return results::figureSvg(solution);
    case ExportFormat::Pdf:
        return pdf(solution).toStdString();
    case ExportFormat::Csv:
        return results::seriesCsv(solution);
    }
    return {};
}

} // namespace exports
