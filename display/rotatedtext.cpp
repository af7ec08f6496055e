#include "display/rotatedtext.h"

#include "display/qcolour.h"

#include <utility>

namespace display {

RotatedText::RotatedText(QCustomPlot *plot, QString text, const QFont &font)
    : QCPAbstractItem(plot), position(createPosition(QStringLiteral("position"))),
      text_(std::move(text)), font_(font)
{
    position->setType(QCPItemPosition::ptPlotCoords);
    setClipToAxisRect(false);
    setSelectable(false);
}

QRectF RotatedText::boundingBox() const
{
    const QFontMetricsF fm(font_);
    const QPointF anchor = position->pixelPosition();
    const double length = fm.horizontalAdvance(text_);
    return {anchor.x(), anchor.y() + fm.descent() - length, fm.ascent() + fm.descent(), length};
}

void RotatedText::draw(QCPPainter *painter)
{
    const QPointF anchor = position->pixelPosition();
    const QFontMetricsF fm(font_);
    painter->save();
    painter->setFont(font_);
    painter->setPen(qcolour(results::figure::look::ink));
    painter->translate(anchor);
    painter->rotate(-90.0);
    // In the turned frame x runs up the screen and y to the right: the
    // baseline one ascent right of the point puts the box's left side on it.
    painter->drawText(QPointF(-fm.descent(), fm.ascent()), text_);
    painter->restore();
}

} // namespace display
