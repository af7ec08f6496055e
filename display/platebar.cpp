/*
 * Fills the bar with the plate colour, then draws each caption centred on its point.
 */
#include "display/platebar.h"

#include "display/qcolour.h"

#include <QPainter>

namespace display {

PlateBar::PlateBar(const QList<Caption> &captions, QWidget *parent)
    : QWidget(parent), captions_(captions)
{}

void PlateBar::setDrawingScale(double s)
{
    scale_ = s;
    update();
}

void PlateBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), qcolour(results::figure::look::plate));
    // Scaling starts after the fill, as rect() is already in widget pixels; at 0.5 a centre (100,
    // 20) lands on (50, 10).
    if (scale_ != 1.0)
        p.scale(scale_, scale_);
    for (const Caption &c : captions_) {
        // The text's box (advance by ascent + descent) centred on its point.
        const QFontMetricsF fm(c.font);
        // With height 20 and ascent 15, a centre at y 30 puts the baseline at 35.
        const QPointF baseline(c.centre.x() - fm.horizontalAdvance(c.text) / 2.0,
                               c.centre.y() - fm.height() / 2.0 + fm.ascent());
        p.setFont(c.font);
        p.setPen(c.colour);
        p.drawText(baseline, c.text);
    }
}

} // namespace display
