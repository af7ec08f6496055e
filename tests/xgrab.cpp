// Saves a screenshot of the whole X screen and checks that it shows a solved
// window: the gold plate bars and red layer edges at their places.
//
//   xgrab <out.png> <window x on screen> <window y on screen>
//
// Runs on the X server of $DISPLAY (the real-window test starts one).
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace {
bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: xgrab <out.png> <window-x> <window-y>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "xgrab: cannot write %s\n", argv[1]);
        return 1;
    }
    const QPoint origin(std::atoi(argv[2]), std::atoi(argv[3]));

    int failures = 0;
    const QRgb gold = qRgb(255, 185, 15);
    // Both plate bars, away from their captions.
    for (QPoint p : {QPoint(1300, 190), QPoint(1300, 635)}) {
        const QRgb c = shot.pixel(origin + p);
        if (c != gold) {
            std::fprintf(stderr, "xgrab: no plate bar at %d,%d (found #%06x)\n", p.x(), p.y(),
                         c & 0xffffff);
            ++failures;
        }
    }
    // Red edges inside the plot area (window 650..1425 x 210..595).
    int red = 0;
    for (int y = 210; y <= 595; ++y)
        for (int x = 650; x <= 1425; ++x)
            red += isRed(shot.pixel(origin + QPoint(x, y)));
    if (red < 1000) {
        std::fprintf(stderr, "xgrab: only %d red pixels in the plot area\n", red);
        ++failures;
    }
    std::printf("xgrab: %dx%d screenshot, %d red pixels in the plot area\n", shot.width(),
                shot.height(), red);
    return failures == 0 ? 0 : 1;
}
