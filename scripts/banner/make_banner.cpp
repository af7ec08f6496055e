// Draws the banner shown under the description: the logo (two plates with
// their boundary layers meeting) and the credit line. Writes the PNG as
// base64 text, the form in which the program carries it.
//
//   make_banner <output.png.b64> [<output.png>]
//
// Run through the `banner` build target, which rewrites assets/banner.png.b64.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {
constexpr int kWidth = 530;
constexpr int kHeight = 128;
constexpr int kBlankRows = 12; // the lowest rows stay white: the canvas cuts them off
// The plot lies over the canvas from window x = 525, that is image column 514
// on: the picture stays left of it.
constexpr int kPictureWidth = 500;

const QColor kPlate(255, 185, 15); // the plate bars' gold
const QColor kPlateEdge(160, 110, 0);
const QColor kLayer(220, 0, 0);
const QColor kFlow(31, 119, 180);
const QColor kInk(30, 30, 30);
const QColor kCredit(90, 90, 90);

// The logo: a channel 130 px long, inlet arrows, and the two layers growing
// from the plates until they meet at the mid-plane.
void drawLogo(QPainter &p)
{
    const QRectF channel(14, 18, 130, 80);
    const double plate = 9;
    p.setPen(QPen(kPlateEdge, 1));
    p.setBrush(kPlate);
    p.drawRect(QRectF(channel.left(), channel.top() - plate, channel.width(), plate));
    p.drawRect(QRectF(channel.left(), channel.bottom(), channel.width(), plate));

    // Uniform inlet profile.
    p.setPen(QPen(kFlow, 2, Qt::SolidLine, Qt::FlatCap));
    for (int i = 1; i <= 4; ++i) {
        const double y = channel.top() + i * channel.height() / 5;
        p.drawLine(QPointF(2, y), QPointF(22, y));
        p.drawLine(QPointF(22, y), QPointF(17, y - 4));
        p.drawLine(QPointF(22, y), QPointF(17, y + 4));
    }

    // Layer edges: thickness grows like the square root of the distance and
    // reaches the mid-plane at 70 % of the channel's length.
    const double half = channel.height() / 2;
    const double meet = channel.width() * 0.7;
    QPainterPath lower, upper;
    for (int i = 0; i <= 100; ++i) {
        const double s = channel.width() * i / 100.0;
        const double d = std::min(half, half * std::sqrt(s / meet));
        const QPointF low(channel.left() + s, channel.bottom() - d);
        const QPointF up(channel.left() + s, channel.top() + d);
        if (i == 0) {
            lower.moveTo(low);
            upper.moveTo(up);
        } else {
            lower.lineTo(low);
            upper.lineTo(up);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kLayer, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(lower);
    p.drawPath(upper);

    // The meeting point.
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    const double xm = channel.left() + meet;
    p.drawLine(QPointF(xm, channel.top()), QPointF(xm, channel.bottom()));
}

void drawText(QPainter &p)
{
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(kInk);
    p.drawText(QPointF(168, 50), QStringLiteral("blgrowth"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(14);
    p.setFont(subtitle);
    p.drawText(QPointF(170, 76), QStringLiteral("Boundary layers between two parallel plates"));

    QFont credit(QStringLiteral("DejaVu Sans"));
    credit.setPixelSize(12);
    p.setFont(credit);
    p.setPen(kCredit);
    p.drawText(QPointF(170, 101),
               QStringLiteral("A teaching demonstration \u00b7 GPL-3.0-or-later"));
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_banner <output.png.b64> [<output.png>]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setClipRect(0, 0, kPictureWidth, kHeight - kBlankRows);
        drawLogo(p);
        drawText(p);
    }

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "make_banner: PNG encoding failed\n");
        return 1;
    }
    // Wrapped at 76 columns like MIME base64, so the text diffs sensibly.
    const QByteArray text = png.toBase64();
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "make_banner: cannot write %s\n", argv[1]);
        return 1;
    }
    for (qsizetype i = 0; i < text.size(); i += 76)
        out.write(text.mid(i, 76) + '\n');
    if (argc > 2)
        image.save(QString::fromLocal8Bit(argv[2]), "PNG");
    return 0;
}
