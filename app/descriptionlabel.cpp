/*
 * Draws the description paragraph line by line instead of leaving it to QLabel. sizeHint() and
 * paintEvent() split the text and measure it in the same way, so a change to one needs the other.
 */
#include "app/descriptionlabel.h"

#include "display/qtext.h"
#include "results/text/texts.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace app {

namespace {
const QString kDescription = display::qtext(results::text::of("description"));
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
    // drawText() takes a baseline, not a top edge: with top 0, ascent 12 and line spacing 15, the
    // baselines are 12, 27, 42.
    int baseline = area.top() + fm.ascent();
    for (const QString &line : text().split(QLatin1Char('\n'))) {
        // An advance of 140 in a width of 200 starts 30 in.
        const int left = area.left() + (area.width() - fm.horizontalAdvance(line)) / 2;
        p.drawText(QPoint(left, baseline), line);
        baseline += fm.lineSpacing();
    }
}

} // namespace app
