#include "export/resultexport.h"

#include "display/qtext.h"
#include "export/resultfigure.h"
#include "results/figure/figuresvg.h"
#include "results/formats/seriescsv.h"
#include "results/text/texts.h"
#include "results/text/velocitytext.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <qcustomplot.h>

namespace exports {

namespace {

// The figure's units are the screen's pixels, so a PDF is written at the
// screen's logical resolution: fonts given in points then take the same size
// as on screen.
constexpr int kFigureDpi = 96;
const QString kTitle = display::qtext(results::text::of("pdfTitle"));
const QString kCreator = QStringLiteral("blgrowth");

QString description(const model::Solution &s)
{
    return QString::fromStdString(
        s.inputs.fluid + ", gap " + std::to_string(s.inputs.gapCm) + " cm, velocity " +
        results::text::velocityText(s.inputs.velocityHundredths) + " m/s");
}

QByteArray png(const results::figure::Shown &s, int scale)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    figureImage(s, scale).save(&buffer, "PNG");
    return bytes;
}

// The figure drawn on a PDF page of its own size, its lines and texts kept
// as lines and texts.
QByteArray pdf(const results::figure::Shown &s)
{
    ResultFigure figure(s);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kFigureDpi);
    pdf.setPageSize(QPageSize(QSizeF(figure.size()) / kFigureDpi, QPageSize::Inch));
    pdf.setPageMargins(QMarginsF());
    pdf.setTitle(kTitle + QStringLiteral(": ") + description(s.current));
    pdf.setCreator(kCreator);
    QCPPainter painter(&pdf);
    figure.paint(painter);
    painter.end();
    return bytes;
}

} // namespace

QImage figureImage(const results::figure::Shown &shown, int scale)
{
    ResultFigure figure(shown);
    return figure.toImage(scale);
}

std::string resultFile(const results::figure::Shown &shown, ExportFormat format, int scale)
{
    switch (format) {
    case ExportFormat::Png:
        return png(shown, scale).toStdString();
    case ExportFormat::Svg:
        return results::figure::figureSvg(shown);
    case ExportFormat::Pdf:
        return pdf(shown).toStdString();
    case ExportFormat::Csv:
        return results::formats::seriesCsv(shown.current);
    }
    return {};
}

} // namespace exports
