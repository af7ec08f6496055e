// Small helpers for tests that look at what a widget draws.
#pragma once

#include <QFontInfo>
#include <QImage>
#include <QWidget>

// What the widget shows, at one image pixel per widget pixel.
inline QImage grabImage(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor pixelAt(const QImage &image, QPoint p)
{
    return image.pixelColor(p);
}

// The face the font really resolves to on this machine.
inline QString resolvedFamily(const QFont &font)
{
    return QFontInfo(font).family();
}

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
