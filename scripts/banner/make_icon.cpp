// Makes the program's icon from the logo at the left of the banner: the two
// plates with their boundary layers meeting, on a white rounded tile.
//
//   make_icon <banner.png.b64> <output directory>
//
// Writes blgrowth-<size>.png for each icon size. Run through the `icons`
// build target, which rewrites assets/icons/.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {
// Where the logo stands in the banner image.
const QRect kLogo(0, 4, 150, 108);
// 192 and 512 for the browser edition's web app manifest.
const int kSizes[] = {16, 32, 48, 64, 128, 192, 256, 512};
constexpr int kMaster = 512;           // drawn once at this size, then scaled down
constexpr double kCornerRadius = 0.18; // of the tile's side
constexpr double kMargin = 0.08;       // of the tile's side, around the logo
const QColor kTile(255, 255, 255);
const QColor kTileEdge(200, 200, 200);

QImage master(const QImage &banner)
{
    QImage icon(kMaster, kMaster, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const QRectF tile(2, 2, kMaster - 4, kMaster - 4);
    QPainterPath rounded;
    rounded.addRoundedRect(tile, kMaster * kCornerRadius, kMaster * kCornerRadius);
    p.fillPath(rounded, kTile);
    p.setPen(QPen(kTileEdge, 4));
    p.drawPath(rounded);

    // The logo, scaled to fit inside the margin and centred.
    const double room = kMaster * (1.0 - 2.0 * kMargin);
    const double scale = room / std::max(kLogo.width(), kLogo.height());
    const QSizeF size(kLogo.width() * scale, kLogo.height() * scale);
    const QRectF target(QPointF((kMaster - size.width()) / 2, (kMaster - size.height()) / 2), size);
    p.setClipPath(rounded);
    p.drawImage(target, banner.copy(kLogo));
    return icon;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon <banner.png.b64> <output directory>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QImage banner = QImage::fromData(QByteArray::fromBase64(source.readAll()), "PNG");
    if (banner.isNull()) {
        std::fprintf(stderr, "make_icon: %s is not base64 PNG text\n", argv[1]);
        return 1;
    }

    const QImage big = master(banner);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    for (int size : kSizes) {
        const QImage icon = big.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32);
        const QString path = out.filePath(QStringLiteral("blgrowth-%1.png").arg(size));
        if (!icon.save(path, "PNG")) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
