// The window at a device pixel ratio of 1 and of 2 (QT_SCALE_FACTOR): the
// layout scales as one, text and lines are drawn at the device's resolution,
// and at either ratio every part stands where the layout table puts it and
// only the parts the design lays over each other overlap.
//
// CTest runs this once at each ratio; each run checks against the design
// alone.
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
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using namespace tests::support;

namespace {

class HighDpi : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(showAndExpose(window));
        solveAsUser(window, {"Air", 50, 100});
        ASSERT_NE(window.findChild<display::GrowthPlot *>("plot"), nullptr);
        ratio = window.devicePixelRatioF();
        shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The device pixel at the middle of logical pixel p.
    QColor at(QPointF p) const
    {
        return shot.pixelColor(QPointF((p.x() + 0.5) * ratio, (p.y() + 0.5) * ratio).toPoint());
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
    const results::figure::PlotView view = results::figure::plotView(*r, 0.5);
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
    const QImage shown = shownFigure(window);
    ASSERT_EQ(copied.size(), shown.size());
    ASSERT_EQ(shown.size(), display::figureSize * 2);
    EXPECT_EQ(differingPixels(copied, shown, copied.rect()), 0);
}

// Where a part stands in logical pixels, and how far its size may stray:
// a part sized by its text may be a pixel or two larger or smaller at the
// device's resolution, where font metrics round differently.
struct DesignedPart
{
    const char *name;
    QRect logical;
    int sizeSlack;
};

TEST_F(HighDpi, EveryPartStandsAtItsDesignPlaceAtAnyRatio)
{
    namespace layout = app::windowlayout;
    const display::ResultPlacement &r = layout::resultPlaces;
    const QSize plot(results::figure::plot.width, results::figure::plot.height);
    // The window's design places, written out (the results' places follow
    // the figure's own layout); the sizes of text-sized parts as drawn
    // with Nimbus Roman at ratio 1 (a readout label: its text's advance
    // rounded up, "21.502" 55 px, plus a 3 px margin on each side; its height
    // Nimbus Roman's 28 px line at 20 px plus the margins).
    const DesignedPart parts[] = {
        {"gapCaption", {QPoint(10, 50), QSize(227, 29)}, 2},
        {"gapSlider", {QPoint(30, 75), QSize(252, 35)}, 2},
        {"velocityCaption", {QPoint(10, 115), QSize(196, 29)}, 2},
        {"velocitySlider", {QPoint(30, 140), QSize(252, 35)}, 2},
        {"fluidCaption", {QPoint(280, 50), QSize(114, 29)}, 2},
        {"fluidMenu", {QPoint(300, 80), QSize(198, 22)}, 2},
        {"banner", QRect(10, 550, 550, 120), 0},
        {"description", {QPoint(10, 205), QSize(521, 249)}, 2},
        {"solveButton", {QPoint(350, 130), QSize(80, 22)}, 2},
        {"plot", {r.plot, plot}, 0},
        {"readoutCaption", {r.readoutCaption, QSize(144, 34)}, 2},
        {"readoutValue", {r.readoutValue, QSize(61, 34)}, 2},
        {"topPlateBar", r.topPlateBar, 0},
        {"bottomPlateBar", r.bottomPlateBar, 0},
    };
    for (const DesignedPart &p : parts) {
        SCOPED_TRACE(p.name);
        const QRect g = widget<QWidget>(window, p.name)->geometry();
        EXPECT_EQ(g.topLeft(), p.logical.topLeft());
        EXPECT_LE(std::abs(g.width() - p.logical.width()), p.sizeSlack) << g.width();
        EXPECT_LE(std::abs(g.height() - p.logical.height()), p.sizeSlack) << g.height();
    }
    // The heading is centred across the top; the unit "m" stands just right
    // of a long value ("21.502" ends at 1095 + 61).
    const QRect heading = widget<QLabel>(window, "heading")->geometry();
    EXPECT_EQ(heading.top(), 0);
    EXPECT_LE(std::abs(heading.center().x() - layout::initialSize.width() / 2), 1);
    EXPECT_LE(std::abs(heading.width() - 616), 2);
    const QRect unit = widget<QLabel>(window, "readoutUnit")->geometry();
    EXPECT_EQ(unit.top(), r.readoutUnit.y());
    EXPECT_LE(std::abs(unit.left() - 1156), 2);

    // Only the parts the design lays over each other overlap: the captions'
    // line boxes reach into the sliders below and beside them, the results
    // lie over the plot (and its left margin over the banner and the
    // description's right end), the readout's caption box over its value's,
    // and the top bar over the readout's lowest rows.
    QStringList overlapping;
    const QList<QWidget *> all = window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < all.size(); ++i)
        for (qsizetype j = i + 1; j < all.size(); ++j)
            if (all[i]->geometry().intersects(all[j]->geometry()))
                overlapping << all[i]->objectName() + " / " + all[j]->objectName();
    EXPECT_EQ(overlapping,
              (QStringList{"gapCaption / gapSlider", "gapSlider / fluidCaption",
                           "velocityCaption / velocitySlider", "banner / plot",
                           "description / plot", "plot / readoutCaption", "plot / readoutValue",
                           "plot / readoutUnit", "plot / topPlateBar", "plot / bottomPlateBar",
                           "readoutCaption / readoutValue", "readoutCaption / topPlateBar",
                           "readoutValue / topPlateBar", "readoutUnit / topPlateBar"}))
        << overlapping.join(", ").toStdString();
}

} // namespace
