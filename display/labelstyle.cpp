#include "labelstyle.h"

#include <QLabel>

namespace {
// Padding around a label's text, as a classic label's border and pad give.
constexpr int kLabelPadding = 3; // px
const QColor kLabelBackground = Qt::white;
} // namespace

QFont timesFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Times"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void placeLabel(QLabel *label, const QFont &font, QPoint pos)
{
    label->setFont(font);
    label->setMargin(kLabelPadding);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, kLabelBackground);
    label->setPalette(pal);
    label->adjustSize();
    label->move(pos);
}
