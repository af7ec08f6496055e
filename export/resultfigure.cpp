#include "export/resultfigure.h"

#include "display/growthplot.h"
#include "display/platebar.h"
#include "display/qcolour.h"
#include "results/figure/figurelook.h"

#include <QLabel>
#include <QPainter>

namespace exports {

namespace {
const QColor kBackground = display::qcolour(results::figure::look::white);
} // namespace

ResultFigure::ResultFigure(const results::figure::Shown &shown)
    : display_(&host_, display::figurePlacement())
{
    host_.setAttribute(Qt::WA_DontShowOnScreen);
    host_.setAutoFillBackground(true);
    QPalette palette = host_.palette();
    palette.setColor(QPalette::Window, kBackground);
    host_.setPalette(palette);
    host_.resize(display::figureSize);
    display_.show(shown);
}

QImage ResultFigure::toImage(int scale)
{
    // The plot draws into a buffer of its own; at the picture's resolution,
    // so that its lines and texts are sharp there.
    display::GrowthPlot *plot = display_.plot();
    plot->setBufferDevicePixelRatio(scale);
    plot->replot();

    QImage image(host_.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(kBackground);
    host_.render(&image);
    image.setDevicePixelRatio(1.0);
    return image;
}

void ResultFigure::paint(QCPPainter &painter)
{
    painter.fillRect(QRect(QPoint(), host_.size()), kBackground);

    // The plot draws itself onto the painter rather than showing its raster
    // buffer, so that its lines and texts stay vector.
    display::GrowthPlot *plot = display_.plot();
    painter.save();
    painter.translate(plot->pos());
    plot->toPainter(&painter, plot->width(), plot->height());
    painter.restore();

    // The readout and the bars, above the plot in the order they were made.
    const QList<QWidget *> overlays{display_.readoutCaption(), display_.readoutValue(),
                                    display_.readoutUnit(), display_.topPlateBar(),
                                    display_.bottomPlateBar()};
    for (QWidget *w : overlays) {
        if (!w->isHidden())
            w->render(&painter, w->pos(), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
}

} // namespace exports
