// The window at a device pixel ratio of 1 and of 2 (QT_SCALE_FACTOR): the
// layout scales as one, text and lines are drawn at the device's resolution,
// and nothing overlaps at 2 that does not overlap at 1.
//
// CTest runs this twice: at ratio 1 it writes the layout it sees to the file
// named by BLGROWTH_LAYOUT_FILE; at ratio 2 it compares against that file.
#include "app/mainwindow.h"
#include "app/scaleslider.h"
#include "display/growthplot.h"
#include "display/platebar.h"
#include "model/fluids.h"
#include "results/figure/figurelayout.h"
#include "results/figure/plotview.h"
#include "tests/support/pictures.h"
#include "tests/support/widgets.h"
#include "tests/support/windowdriver.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class HighDpi : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(showAndExpose(window));
        solveAsUser(window, {"Air", 50, 100});
        ASSERT_NE(widget<display::GrowthPlot>(window, "plot"), nullptr);
        ratio = window.devicePixelRatioF();
        shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The device pixel at the middle of logical pixel p.
    QColor at(QPointF p) const
    {
        return shot.pixelColor(QPointF((p.x() + 0.5) * ratio, (p.y() + 0.5) * ratio).toPoint());
    }

    // The widgets of the window with their logical geometry, in stacking order.
    QList<QPair<QString, QRect>> layout() const
    {
        QList<QPair<QString, QRect>> widgets;
        for (QWidget *w : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const auto *label = qobject_cast<QLabel *>(w);
            const QString name = QString::fromLatin1(w->metaObject()->className()) + ' ' +
                                 (label ? label->text().left(12) : QString());
            widgets.append({name.trimmed(), w->geometry()});
        }
        return widgets;
    }

    static QStringList overlaps(const QList<QPair<QString, QRect>> &widgets)
    {
        QStringList pairs;
        for (int i = 0; i < widgets.size(); ++i)
            for (int j = i + 1; j < widgets.size(); ++j)
                if (widgets[i].second.intersects(widgets[j].second))
                    pairs << widgets[i].first + " / " + widgets[j].first;
        return pairs;
    }

    app::MainWindow window;
    double ratio = 1.0;
    QImage shot;
};

TEST_F(HighDpi, RatioIsTheScaleFactorAndThePictureHasDevicePixels)
{
    const double wanted = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                              : 1.0;
    EXPECT_DOUBLE_EQ(ratio, wanted);
    EXPECT_EQ(window.size(), app::windowlayout::initialSize) << "logical size does not change";
    EXPECT_EQ(shot.size(), app::windowlayout::initialSize * ratio);
}

TEST_F(HighDpi, KeyFeaturesStandAtTheScaledPlaces)
{
    // Plate bars.
    for (QPointF p : {QPointF(1300, 190), QPointF(646, 176), QPointF(1300, 635)})
        EXPECT_EQ(at(p), QColor(255, 185, 15)) << p.x() << ',' << p.y();
    // The plot's frame, one logical pixel wide: `ratio` black device pixels
    // side by side at the scaled column, white around them, nothing grey.
    const QPoint plotOrigin = app::windowlayout::resultPlaces.plot;
    const int frameColumn = int((plotOrigin.x() + results::figure::areaLeft) * ratio);
    const int y = int(400 * ratio);
    QList<int> black;
    for (int x = frameColumn - 4; x <= frameColumn + 4; ++x) {
        const QColor c = shot.pixelColor(x, y);
        EXPECT_TRUE(c == QColor(Qt::black) || isWhite(c)) << x;
        if (c == QColor(Qt::black))
            black << x;
    }
    ASSERT_EQ(black.size(), int(ratio));
    EXPECT_EQ(black.last() - black.first(), int(ratio) - 1);
    EXPECT_LE(std::abs(black.first() - frameColumn), 1);

    // The lower edge where the model puts it, at x = 2 m.
    const auto r = model::computeGrowth(0.5, 1.0, *model::FluidTable::viscosity("Air"));
    const results::PlotView view = results::plotView(*r, 0.5);
    const results::figure::PlotMapping map{view.xLimits, view.yLimits};
    const double row = plotOrigin.y() + map.row(r->series.y[2000]);
    const double column = plotOrigin.x() + map.column(2.0);
    int red = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        const QColor c = at({column, row + dy});
        red += c.red() > 200 && c.green() < 90;
    }
    EXPECT_GT(red, 0);

    // The heading's red text within its scaled box.
    const QRect heading = widget<QLabel>(window, "heading")->geometry();
    const QImage headingPixels = shot.copy(
        QRectF(QPointF(heading.topLeft()) * ratio, QSizeF(heading.size()) * ratio).toRect());
    EXPECT_GT(countPixels(headingPixels, headingPixels.rect(),
                          [](QColor c) { return c.red() > 200 && c.green() < 60; }),
              int(500 * ratio * ratio));
}

TEST_F(HighDpi, TextIsDrawnAtDeviceResolution)
{
    if (ratio < 2.0)
        GTEST_SKIP() << "only meaningful above ratio 1";
    // A glyph drawn for the device has edges one device pixel wide; a picture
    // drawn at ratio 1 and scaled up would have every pixel doubled. Count the
    // columns of the description whose ink differs from the column before it
    // across a doubled pair (odd to even): scaled-up text has none.
    const QRect d = widget<QLabel>(window, "description")->geometry();
    int differing = 0;
    for (int x = int(d.left() * ratio) + 1; x < int(d.right() * ratio); x += 2)
        for (int y = int(d.top() * ratio); y < int((d.top() + 60) * ratio); ++y)
            differing += shot.pixelColor(x, y) != shot.pixelColor(x - 1, y);
    EXPECT_GT(differing, 500);
}

TEST_F(HighDpi, CopyIsTheFigureTheWindowShowsAtRatioTwo)
{
    if (ratio != 2.0)
        GTEST_SKIP() << "Ctrl+C copies the figure at twice its pixels, as the window shows it at "
                        "ratio 2";
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage shown =
        shot.copy(QRect(app::windowlayout::figureOrigin * 2, display::figureSize * 2));
    ASSERT_EQ(copied.size(), shown.size());
    EXPECT_EQ(differingPixels(copied, shown, copied.rect()), 0);
}

TEST_F(HighDpi, LayoutMatchesRatioOne)
{
    const QString file = qEnvironmentVariable("BLGROWTH_LAYOUT_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "BLGROWTH_LAYOUT_FILE not set";
    const QList<QPair<QString, QRect>> widgets = layout();

    if (ratio == 1.0) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream text(&out);
        for (const auto &[name, g] : widgets)
            text << name << '\t' << g.x() << ' ' << g.y() << ' ' << g.width() << ' ' << g.height()
                 << '\n';
        return;
    }

    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "run the ratio 1 test first";
    QList<QPair<QString, QRect>> reference;
    QTextStream text(&in);
    while (!text.atEnd()) {
        const QStringList parts = text.readLine().split('\t');
        ASSERT_EQ(parts.size(), 2);
        const QStringList n = parts[1].split(' ');
        reference.append({parts[0], QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt())});
    }
    ASSERT_EQ(widgets.size(), reference.size());
    for (int i = 0; i < widgets.size(); ++i) {
        EXPECT_EQ(widgets[i].first, reference[i].first);
        EXPECT_EQ(widgets[i].second.topLeft(), reference[i].second.topLeft())
            << widgets[i].first.toStdString();
        // Font metrics may round differently at the device's resolution.
        EXPECT_LE(std::abs(widgets[i].second.width() - reference[i].second.width()), 2)
            << widgets[i].first.toStdString();
        EXPECT_LE(std::abs(widgets[i].second.height() - reference[i].second.height()), 2)
            << widgets[i].first.toStdString();
    }
    EXPECT_EQ(overlaps(widgets), overlaps(reference));
}

} // namespace
