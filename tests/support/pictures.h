// Grabbing what widgets draw and comparing pictures pixel by pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

namespace tests::support {

// What the widget shows once pending events are handled, at one image pixel
// per device pixel, as 32-bit RGB.
QImage grabImage(QWidget *widget);

// Counts the pixels in `area` for which `match` holds.
template <typename Match> int countPixels(const QImage &image, QRect area, Match match)
{
    int n = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += match(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

inline bool isWhite(const QColor &c)
{
    return c == QColor(Qt::white);
}

// The pixels in `area` (of both pictures) that differ between them.
long differingPixels(const QImage &a, const QImage &b, QRect area);

// `a` faded to grey, with the pixels where `b` differs in full red.
QImage diffImage(const QImage &a, const QImage &b);

} // namespace tests::support
