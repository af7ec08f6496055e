/*
 * Builds label fonts and styles labels; the TextLook overload of placeLabel makes a font, runs the
 * plain overload, then adds the text colour.
 */
#include "display/labelstyle.h"

#include "display/qcolour.h"
#include "display/qtext.h"
#include "results/figure/figurelook.h"

#include <QLabel>

namespace display {

QFont timesFont(int pointSize, bool bold)
{
    QFont font(qtext(results::figure::look::labelFamily));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void placeLabel(QLabel *label, const QFont &font, QPoint pos)
{
    label->setFont(font);
    label->setMargin(results::figure::look::labelPaddingPx);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, qcolour(results::figure::look::white));
    label->setPalette(pal);
    // Comes after the font and margin, since both count towards the size the label asks for.
    label->adjustSize();
    label->move(pos);
}

QFont windowFont(const results::window::look::TextLook &look)
{
    // Needs at least one face: front() names the font, and a last face other than "sans-serif"
    // gives the serif hint.
    QFont font(qtext(look.faces.front()));
    font.setStyleHint(look.faces.back() == "sans-serif" ? QFont::SansSerif : QFont::Serif);
    font.setPointSize(look.pointSize);
    font.setBold(look.bold);
    return font;
}

void placeLabel(QLabel *label, const results::window::look::TextLook &look, QPoint pos)
{
    placeLabel(label, windowFont(look), pos);
    // Read back after the call above, so its white background is kept.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, qcolour(look.colour));
    label->setPalette(pal);
}

} // namespace display
