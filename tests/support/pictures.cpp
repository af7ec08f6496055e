/*
 * Turns widgets into images and compares two images, either as a count or as a picture. Both
 * comparisons convert to 32-bit RGB first, which is what lets a scan line be read as an array of
 * QRgb.
 */
#include "tests/support/pictures.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace tests::support {

QImage grabImage(QWidget *widget)
{
    QApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

long differingPixels(const QImage &a, const QImage &b, QRect area)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    // Clipping to both pictures keeps every read in bounds; an area outside either one becomes
    // empty, so the loops do not run and the count is 0.
    area = area.intersected(first.rect()).intersected(second.rect());
    long n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            n += pa[x] != pb[x] ? 1 : 0;
    }
    return n;
}

QImage diffImage(const QImage &a, const QImage &b)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    QImage diff(first.size(), QImage::Format_RGB32);
    for (int y = 0; y < first.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        // Rows and columns of `a` that lie beyond `b` count as different and come out red.
        const auto *pb =
            y < second.height() ? reinterpret_cast<const QRgb *>(second.constScanLine(y)) : nullptr;
        auto *out = reinterpret_cast<QRgb *>(diff.scanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            const bool same = pb && x < second.width() && pa[x] == pb[x];
            // Squeezes the grey into 192 to 255 (black gives 192, white 192 + 63 = 255), so the
            // red stands out.
            const int grey = 192 + qGray(pa[x]) / 4;
            out[x] = same ? qRgb(grey, grey, grey) : qRgb(255, 0, 0);
        }
    }
    return diff;
}

} // namespace tests::support
