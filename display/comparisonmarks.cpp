/*
 * Draws the comparison marks and the legend as plot items placed in figure pixels, not axis
 * coordinates. setKept and setLegend only store what the next drawing paints; neither replots, so
 * the caller does so afterwards. casePen styles the legend's samples as well as the kept results'
 * edges, which keeps the two alike.
 */
#include "display/comparisonmarks.h"

#include "display/qcolour.h"
#include "results/figure/figurelayout.h"
#include "results/figure/figurelook.h"

#include <cmath>

namespace display {

namespace {
namespace figure = results::figure;
namespace look = results::figure::look;

QFont legendFont()
{
    QFont font(QString::fromUtf8(look::plotFamily.data(), qsizetype(look::plotFamily.size())));
    // Sized in pixels, not points, so the words fit the layout whatever the screen's dots per
    // inch.
    font.setPixelSize(look::legendTextPx);
    return font;
}
} // namespace

QPen casePen(const look::CaseLook &l)
{
    QPen pen(qcolour(l.colour), look::lineWidthPx, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    if (!l.dashes.empty())
        pen.setDashPattern(QList<qreal>(l.dashes.begin(), l.dashes.end())); // in pen widths
    return pen;
}

KeptMarks::KeptMarks(QCustomPlot *plot) : QCPAbstractItem(plot)
{
    setSelectable(false);
}

void KeptMarks::setKept(const std::vector<results::figure::KeptLines> &kept,
                        const results::figure::AxisLimits &x, const results::figure::AxisLimits &y)
{
    // Axis values become pixels here, so the stored marks hold for these limits only: a new range
    // needs another call.
    const figure::PlotMapping map{x, y};
    regimeLines_.clear();
    meetingPoints_.clear();
    for (const results::figure::KeptLines &k : kept) {
        const QColor colour = qcolour(look::keptLooks[k.look].colour);
        // A regime position that is NaN or infinite has no column and gets no line.
        for (const double at : k.regimeLines)
            if (std::isfinite(at))
                regimeLines_.push_back({map.column(at), colour});
        // Without a meetingX there is no dot, and meetingY is not read.
        if (k.meetingX)
            meetingPoints_.push_back({{map.column(*k.meetingX), map.row(k.meetingY)}, colour});
    }
}

void KeptMarks::draw(QCPPainter *painter)
{
    // The regime lines thin and crisp, on whole pixels, from just below the
    // plot area's top edge to its bottom edge.
    painter->setAntialiasing(false);
    for (const Line &l : regimeLines_) {
        QPen pen(l.colour, look::keptRegimeWidthPx, Qt::SolidLine, Qt::FlatCap);
        pen.setDashPattern(
            QList<qreal>(std::begin(look::keptRegimeDashes), std::end(look::keptRegimeDashes)));
        painter->setPen(pen);
        // Rounded so that the unsmoothed line keeps to whole pixels: 412.6 is drawn at 413.
        const double column = std::round(l.column);
        painter->drawLine(QPointF(column, figure::areaTop + 1),
                          QPointF(column, figure::areaBottom + 1));
    }
    // The meeting points smoothed, as the edges are.
    painter->setAntialiasing(true);
    // Drawn after all the regime lines, so the dots lie over them.
    for (const Dot &d : meetingPoints_) {
        painter->setPen(QPen(qcolour(look::white), look::meetingDotRingPx));
        painter->setBrush(d.colour);
        painter->drawEllipse(d.centre, look::meetingDotRadiusPx, look::meetingDotRadiusPx);
    }
}

LegendBox::LegendBox(QCustomPlot *plot) : QCPAbstractItem(plot)
{
    setSelectable(false);
    // Items are clipped to the axis rectangle by default; the box is drawn whole wherever its
    // position puts it.
    setClipToAxisRect(false);
}

void LegendBox::setLegend(std::optional<results::figure::Legend> legend)
{
    // An empty value takes the legend away at the next drawing.
    legend_ = std::move(legend);
}

void LegendBox::draw(QCPPainter *painter)
{
    if (!legend_)
        return;
    const results::figure::Legend &l = *legend_;
    painter->setAntialiasing(false);
    painter->setPen(QPen(qcolour(look::ink), look::frameWidthPx));
    painter->setBrush(qcolour(look::white));
    // Only the corner is rounded, for a crisp frame; the samples and words keep the positions they
    // were given.
    painter->drawRect(QRectF(std::round(l.x), std::round(l.y), l.width, l.height));
    painter->setFont(legendFont());
    for (std::size_t i = 0; i < l.entries.size(); ++i) {
        const results::figure::LegendEntry &e = l.entries[i];
        // With a first baseline of 80 and a line height of 15, the third entry (i = 2) stands at
        // 110.
        const double baseline = l.firstBaseline + double(i) * l.lineHeight;
        painter->setAntialiasing(true);
        painter->setPen(casePen(e.look ? look::keptLooks[*e.look] : look::currentLook));
        // Rows grow downwards, so subtracting lifts the sample above the baseline, beside the
        // middle of the words.
        const double row = baseline - look::legendSampleRise;
        painter->drawLine(QPointF(l.sampleX, row), QPointF(l.sampleX + look::legendSamplePx, row));
        // Words at their baseline, not shifted as smoothed lines are.
        painter->setAntialiasing(false);
        painter->setPen(qcolour(look::ink));
        painter->drawText(QPointF(l.textX, baseline), QString::fromStdString(e.text));
    }
}

} // namespace display
