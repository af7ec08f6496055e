// Says how Qt sees the primary screen, one "name value" pair a line: its
// logical dots per inch, device pixel ratio, whole geometry and the part
// free of task bars (in Qt's logical pixels). Run under Wine, it shows what
// the window is laid out for when Windows is set to a scale (LogPixels).
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <cstdio>

namespace {
void printRect(const char *name, const QRect &r)
{
    std::printf("%s %d,%d,%d,%d\n", name, r.x(), r.y(), r.width(), r.height());
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QScreen *screen = QGuiApplication::primaryScreen();
    std::printf("logical_dpi %g\n", screen->logicalDotsPerInch());
    std::printf("device_pixel_ratio %g\n", screen->devicePixelRatio());
    printRect("geometry", screen->geometry());
    printRect("available", screen->availableGeometry());
    return 0;
}
