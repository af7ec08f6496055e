#include "labelstyle.h"

#include "figurelook.h"
#include "qcolour.h"
#include "qtext.h"

#include <QLabel>

QFont timesFont(int pointSize, bool bold)
{
    QFont font(qtext(look::labelFamily));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void placeLabel(QLabel *label, const QFont &font, QPoint pos)
{
    label->setFont(font);
    label->setMargin(look::labelPaddingPx);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, qcolour(look::white));
    label->setPalette(pal);
    label->adjustSize();
    label->move(pos);
}
