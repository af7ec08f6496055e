#include "descriptionlabel.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace {
const QString kDescription =
    QStringLiteral("This Demonstration calculates the thickness of a boundary\n"
                   " layer for flow between stationary parallel plates as a function\n"
                   " of distance down the plates. You can vary the distance \n"
                   "between the plates, fluid velocity and mateirial with sliders.\n"
                   " The boundary layer represents the region where viscous\n"
                   " forces must be taken into account due to the no-slip condition.\n"
                   " Outside of the boundary layer, viscous forces are negligible.\n"
                   " Once the two boundary layers meet midway between the plates,\n"
                   " the fluid flow is fully developed.");
} // namespace

DescriptionLabel::DescriptionLabel(QWidget *parent) : QLabel(kDescription, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

QSize DescriptionLabel::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const QStringList lines = text().split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    const int m = 2 * margin();
    return {widest + m, int(lines.size()) * fm.lineSpacing() + m};
}

void DescriptionLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm = fontMetrics();
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int baseline = area.top() + fm.ascent();
    for (const QString &line : text().split(QLatin1Char('\n'))) {
        const int left = area.left() + (area.width() - fm.horizontalAdvance(line)) / 2;
        p.drawText(QPoint(left, baseline), line);
        baseline += fm.lineSpacing();
    }
}
