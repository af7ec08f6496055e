#include "app/bannercanvas.h"

#include "results/window/controls.h"

#include <QFile>
#include <QPainter>
#include <QtDebug>

namespace app {

namespace {
// The banner is carried inside the program as base64 text of a PNG.
const char *const kBannerResource = ":/assets/banner.png.b64";

QPixmap decodeBanner()
{
    QFile file(QString::fromLatin1(kBannerResource));
    QPixmap pixmap;
    if (!file.open(QIODevice::ReadOnly) ||
        !pixmap.loadFromData(QByteArray::fromBase64(file.readAll()), "PNG"))
        qWarning("blgrowth: the banner image could not be decoded; the banner stays blank");
    return pixmap;
}
} // namespace

BannerCanvas::BannerCanvas(QWidget *parent) : QWidget(parent), image_(decodeBanner()) {}

void BannerCanvas::setDrawingScale(double s)
{
    scale_ = s;
    update();
}

void BannerCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (scale_ != 1.0) {
        p.scale(scale_, scale_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    // The image is taller than the canvas; its blank lowest rows fall outside.
    constexpr results::window::controls::Offset at = results::window::controls::bannerImage;
    p.drawPixmap(at.x, at.y, image_);
}

} // namespace app
