// What a SOLVE shows: pressed through the real window, checked on the picture.
#include "app/bannercanvas.h"
#include "app/mainwindow.h"
#include "app/scaleslider.h"
#include "display/growthplot.h"
#include "display/platebar.h"
#include "display/rotatedtext.h"
#include "display/solving.h"
#include "export/resultexport.h"
#include "model/fluids.h"
#include "model/sliderreading.h"
#include "platform/vectorstate.h"
#include "results/figure/axislimits.h"
#include "results/figure/axisticks.h"
#include "results/figure/figurelayout.h"
#include "results/figure/plotview.h"
#include "tests/support/memory.h"
#include "tests/support/pictures.h"
#include "tests/support/widgets.h"
#include "tests/support/windowdriver.h"

#include "tests/named_cases.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

using namespace tests::support;

namespace {

// Where the plot widget sits, and so where its plot area lies in the window.
constexpr QPoint kPlotOrigin = app::windowlayout::resultPlaces.plot;
constexpr int kAreaLeft = kPlotOrigin.x() + results::figure::areaLeft;     // 650
constexpr int kAreaRight = kPlotOrigin.x() + results::figure::areaRight;   // 1425
constexpr int kAreaTop = kPlotOrigin.y() + results::figure::areaTop;       // 210
constexpr int kAreaBottom = kPlotOrigin.y() + results::figure::areaBottom; // 595

// The window column and row of a point on the plot's axes (m).
int windowColumn(const results::figure::PlotMapping &map, double x)
{
    return int(std::lround(kPlotOrigin.x() + map.column(x)));
}
double windowRow(const results::figure::PlotMapping &map, double y)
{
    return kPlotOrigin.y() + map.row(y);
}

bool isRed(const QColor &c)
{
    return c.red() > 200 && c.green() < 90 && c.blue() < 90;
}

bool isRegimeBlue(const QColor &c)
{
    return c.blue() > 120 && c.blue() > c.red() + 60;
}

// Black text and its antialiased core (not the red, blue or green lines).
bool isDark(const QColor &c)
{
    return std::max({c.red(), c.green(), c.blue()}) < 100;
}

bool isPlateGold(const QColor &c)
{
    return c == QColor(255, 185, 15);
}

class ResultDisplayTest : public testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(showAndExpose(*window)); }

    void solve(const model::Inputs &in)
    {
        solveAsUser(*window, in);
        ASSERT_TRUE(holdsInputs(*window, in)) << describe(in);
    }
    QImage picture() { return grabImage(window); }
    QString value() const { return widget<QLabel>(*window, "readoutValue")->text(); }

    static model::GrowthResult model(const model::Inputs &in)
    {
        auto r = modelResult(in);
        EXPECT_TRUE(r.has_value()) << describe(in);
        return std::move(r).value_or(model::GrowthResult{});
    }
    // How the plot of `in` maps metres onto its pixels.
    static results::figure::PlotMapping mapping(const model::Inputs &in)
    {
        const results::figure::PlotView view =
            results::figure::plotView(model(in), model::fromHundredths(in.gapCm));
        return {view.xLimits, view.yLimits};
    }

    app::MainWindow ownWindow;
    app::MainWindow *const window = &ownWindow;
};

TEST_F(ResultDisplayTest, PlotAreaMapsOntoItsPixels)
{
    solve({"Air", 50, 100});
    display::GrowthPlot *plot = widget<display::GrowthPlot>(*window, "plot");
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->geometry(), QRect(kPlotOrigin, QSize(1000, 500)));
    EXPECT_DOUBLE_EQ(plot->xAxis->coordToPixel(0.0), 125.0);
    EXPECT_DOUBLE_EQ(plot->xAxis->coordToPixel(5.0), 900.0);
    EXPECT_DOUBLE_EQ(plot->yAxis->coordToPixel(plot->yAxis->range().lower), 445.0);
    EXPECT_DOUBLE_EQ(plot->yAxis->coordToPixel(plot->yAxis->range().upper), 60.0);
    const results::figure::AxisLimits limits =
        results::figure::verticalLimits(model({"Air", 50, 100}).series);
    EXPECT_EQ(plot->yAxis->range().lower, limits.lower);
    EXPECT_EQ(plot->yAxis->range().upper, limits.upper);
    EXPECT_EQ(plot->xAxis->range().lower, 0.0);
    EXPECT_EQ(plot->xAxis->range().upper, 5.0);
    // The figure's layout maps as the plot does, to the bit: every view of
    // the figure (the SVG, the tests) can place things by it.
    const results::figure::PlotMapping map = mapping({"Air", 50, 100});
    for (double x : {0.0, 0.1, 1.0 / 3.0, 3.15, 4.999, 5.0})
        EXPECT_EQ(plot->xAxis->coordToPixel(x), map.column(x)) << x;
    for (double y : {limits.lower, 0.0, 0.01, 0.25, 0.3, limits.upper})
        EXPECT_EQ(plot->yAxis->coordToPixel(y), map.row(y)) << y;

    // The frame: black on all four sides of the plot area.
    const QImage image = picture();
    for (QPoint p : {QPoint(kAreaLeft, 400), QPoint(kAreaRight, 400), QPoint(1000, kAreaTop),
                     QPoint(1000, kAreaBottom)})
        EXPECT_EQ(image.pixelColor(p), QColor(Qt::black)) << p.x() << ',' << p.y();
}

TEST_F(ResultDisplayTest, EdgesAreRedWhereTheModelPutsThem)
{
    const model::Inputs in{"Air", 50, 100};
    solve(in);
    const model::GrowthResult r = model(in);
    const results::figure::PlotMapping map = mapping(in);
    const QImage image = picture();
    for (double x : {0.5, 1.0, 2.0, 3.0, 4.0, 4.9}) {
        const auto k = static_cast<std::size_t>(std::lround(x * 1000));
        const int column = windowColumn(map, x);
        for (double v : {r.series.y[k], r.series.h[k]}) {
            const double row = windowRow(map, v);
            const int red =
                countPixels(image, QRect(column, int(std::lround(row)) - 2, 1, 5), isRed);
            EXPECT_GT(red, 0) << "x " << x << " value " << v << " row " << row;
        }
    }
    // Red only in the plot area's rows and columns (edges are clipped there).
    EXPECT_EQ(countPixels(image, QRect(kAreaRight + 2, kAreaTop, 90, 385), isRed), 0);
}

TEST_F(ResultDisplayTest, RegimeLineStandsAtTransitionWhenInsideThePlot)
{
    solve({"Air", 50, 100}); // xtran 3.15 m, xturb 47.25 m
    const QImage image = picture();
    const int column = windowColumn(mapping({"Air", 50, 100}), 3.15);
    const int blue = countPixels(image, QRect(column - 1, kAreaTop, 3, 385), isRegimeBlue);
    EXPECT_GT(blue, 250) << "a dashed line, mostly drawn";
    // Dashed: the column has breaks in it, but only short ones.
    int gaps = 0;
    bool inGap = false;
    for (int y = kAreaTop + 2; y < kAreaBottom - 2; ++y) {
        const bool blank = countPixels(image, QRect(column - 1, y, 3, 1), isRegimeBlue) == 0;
        gaps += blank && !inGap;
        inGap = blank;
    }
    EXPECT_GT(gaps, 10);
    // Nothing blue elsewhere in the plot area: xturb lies far beyond 5 m.
    EXPECT_EQ(
        countPixels(image, QRect(kAreaLeft, kAreaTop, column - 4 - kAreaLeft, 385), isRegimeBlue),
        0);
    EXPECT_EQ(
        countPixels(image, QRect(column + 3, kAreaTop, kAreaRight - column - 3, 385), isRegimeBlue),
        0);
}

TEST_F(ResultDisplayTest, NoRegimeLineWhenBothLieBeyondFiveMetres)
{
    solve({"Air", 50, 1}); // xtran 315 m
    EXPECT_EQ(countPixels(picture(), QRect(kAreaLeft, kAreaTop, 776, 386), isRegimeBlue), 0);
}

TEST_F(ResultDisplayTest, RegimeLineBeyondFiveMetresHidesButItsTextShows)
{
    // Ethylene Glycol 30 % at 1 m/s: xturb = 5.427 m, in the figure's right
    // margin. Its text is drawn there; its line is clipped away.
    solve({"Ethylene Glycol 30%", 50, 100});
    const QImage image = picture();
    EXPECT_EQ(countPixels(image, QRect(kAreaRight + 2, 150, 100, 500), isRegimeBlue), 0);
    const int textColumn = windowColumn(mapping({"Ethylene Glycol 30%", 50, 100}), 5.427);
    EXPECT_GT(countPixels(image, QRect(textColumn, kAreaTop, 24, 385), isDark), 50);
}

enum class MarkSeen { InPlotArea, InRightMargin, No };

struct FullyDevelopedCase
{
    const char *label;
    model::Inputs inputs;
    MarkSeen seen;
};

class FullyDevelopedMark : public ResultDisplayTest,
                           public testing::WithParamInterface<FullyDevelopedCase>
{
};

TEST_P(FullyDevelopedMark, ShowsWhereTheLayersMeetIfInTheFigure)
{
    const FullyDevelopedCase &c = GetParam();
    solve(c.inputs);
    const double entry = *model(c.inputs).entryLength;
    const QImage image = picture();
    // The text's box: just right of its x, from a little below the mid-plane
    // (the middle row of the plot area) upwards.
    const int left = windowColumn(mapping(c.inputs), entry);
    const int mid = (kAreaTop + kAreaBottom) / 2;
    const QRect box(left, mid - 150, 22, 150);
    // Right of the plot area's frame, up to the figure's edge.
    const QRect margin(kAreaRight + 1, kAreaTop + 1, 1525 - kAreaRight - 1, 300);
    switch (c.seen) {
    case MarkSeen::InPlotArea:
        EXPECT_GT(countPixels(image, box, isDark), 100) << "entry " << entry;
        break;
    case MarkSeen::InRightMargin:
        // Texts are not clipped to the plot area: it is drawn in the margin.
        EXPECT_GT(countPixels(image, box.intersected(margin), isDark), 100) << "entry " << entry;
        break;
    case MarkSeen::No:
        for (QRect area : {QRect(700, kAreaTop + 1, kAreaRight - 700, 300), margin})
            EXPECT_EQ(countPixels(image, area, isDark), 0)
                << "no text right of Laminar, in the plot or its margin; entry " << entry;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullyDevelopedMark,
    testing::Values(FullyDevelopedCase{"AirSlowMeetsAt1_6m", {"Air", 50, 1}, MarkSeen::InPlotArea},
                    FullyDevelopedCase{
                        "NarrowOilAtInlet", {"Engine Oil 5w30", 1, 100}, MarkSeen::InPlotArea},
                    FullyDevelopedCase{"InRightMargin", {"Air", 15, 37}, MarkSeen::InRightMargin},
                    FullyDevelopedCase{"WaterBeyondFigure", {"Water", 50, 1}, MarkSeen::No},
                    FullyDevelopedCase{"KeroseneBeyondFigure", {"Kerosene", 50, 1}, MarkSeen::No}),
    CaseLabel());

TEST_F(ResultDisplayTest, TextsReadUpwardsJustRightOfTheirPoints)
{
    solve({"Freon 114", 50, 1}); // Transition at about 0.49 m
    display::GrowthPlot *plot = widget<display::GrowthPlot>(*window, "plot");
    // The plot's turned texts, among its items in the order they were made.
    QList<display::RotatedText *> texts;
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto *text = dynamic_cast<display::RotatedText *>(plot->item(i)))
            texts << text;
    QStringList names;
    for (display::RotatedText *t : texts)
        names << t->text();
    EXPECT_EQ(names, (QStringList{"Laminar", "Transition", "Turbulent", "Fully Developed Flow"}));

    display::RotatedText *transition = texts[1];
    const QRectF box = transition->boundingBox();
    const QPointF anchor = transition->position->pixelPosition();
    EXPECT_DOUBLE_EQ(box.left(), anchor.x());
    EXPECT_NEAR(box.bottom(), anchor.y() + 5, 1.0) << "one descent below the point";
    EXPECT_GT(box.height(), box.width()) << "upright box";

    const QImage image = picture();
    const QRect inWindow = box.toAlignedRect().translated(kPlotOrigin);
    EXPECT_GT(countPixels(image, inWindow, isDark), 80);
    // Nothing of it left of its line.
    EXPECT_EQ(countPixels(image, inWindow.translated(-inWindow.width() - 2, 0), isDark), 0);
}

TEST_F(ResultDisplayTest, GapZeroCentresTheEdgesOnZero)
{
    solve({"Air", 0, 50});
    display::GrowthPlot *plot = widget<display::GrowthPlot>(*window, "plot");
    EXPECT_DOUBLE_EQ(plot->yAxis->range().lower, -0.055);
    EXPECT_DOUBLE_EQ(plot->yAxis->range().upper, 0.055);
    EXPECT_EQ(value(), "0.001");
    // Both edges lie along the middle row.
    const QImage image = picture();
    const int mid = int(std::lround((kAreaTop + kAreaBottom) / 2.0));
    for (int column : {700, 900, 1100, 1300})
        EXPECT_GT(countPixels(image, QRect(column, mid - 2, 1, 5), isRed), 0) << column;
}

TEST_F(ResultDisplayTest, AxisLabelIsGreenAndTicksAreLabelled)
{
    solve({"Air", 1, 1}); // a tiny vertical span: 0.004725 .. 0.005275
    const QImage image = picture();
    const QColor green(0, 128, 0);
    const int greenPixels = countPixels(image, QRect(525, 210, 125, 386), [&](QColor c) {
        return std::abs(c.red() - green.red()) < 30 && std::abs(c.green() - green.green()) < 30 &&
               c.blue() < 40 && c.green() > 80;
    });
    EXPECT_GT(greenPixels, 200);

    display::GrowthPlot *plot = widget<display::GrowthPlot>(*window, "plot");
    const QVector<double> ticks = plot->yAxis->tickVector();
    const QVector<QString> labels = plot->yAxis->tickVectorLabels();
    ASSERT_GE(ticks.size(), 3);
    // Distinct labels that read back as their ticks (no "0.005" three times).
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_NEAR(labels[i].toDouble(), ticks[i], 1e-9) << labels[i].toStdString();
        if (i > 0) {
            EXPECT_NE(labels[i], labels[i - 1]);
        }
    }
    // Tick labels stay inside the figure's left margin, clear of its edge.
    const QFontMetrics fm(plot->yAxis->tickLabelFont());
    for (const QString &label : labels)
        EXPECT_LT(fm.horizontalAdvance(label), 80) << label.toStdString();
    EXPECT_EQ(plot->xAxis->tickVectorLabels(), (QVector<QString>{"0", "1", "2", "3", "4", "5"}));
}

// Counts the input events a widget receives.

// An instrument for reading only: the pointer and the keys move its cursor,
// nothing else. Clicks, drags and the wheel neither drag nor zoom it, and
// once the cursor is dismissed the plot is drawn as it was.
TEST_F(ResultDisplayTest, PlotTakesNoInputButItsCursor)
{
    solve({"Air", 50, 100});
    auto *plot = widget<display::GrowthPlot>(*window, "plot");
    const QImage before = picture().copy(resultsArea);
    const QCPRange x = plot->xAxis->range();
    const QCPRange y = plot->yAxis->range();

    // A click and a drag across the plot area, delivered as the window
    // system delivers them: to the widget under the pointer.
    QWindow *screen = window->windowHandle();
    QTest::mouseClick(screen, Qt::LeftButton, {}, {900, 400});
    QTest::mousePress(screen, Qt::LeftButton, {}, {800, 450});
    QTest::mouseMove(screen, {1000, 300});
    QTest::mouseMove(screen, {1200, 250});
    QTest::mouseRelease(screen, Qt::LeftButton, {}, {1200, 250});
    EXPECT_TRUE(plot->showsCursor()) << "the pointer reads the plot";

    // The same drag and a turn of the wheel, sent to the plot itself.
    const QPointF from(300, 200), to(500, 100);
    QMouseEvent press(QEvent::MouseButtonPress, from, plot->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, plot->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, plot->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QWheelEvent wheel(to, plot->mapToGlobal(to), {}, {0, 5 * 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    for (QEvent *event : std::initializer_list<QEvent *>{&press, &move, &release, &wheel})
        QApplication::sendEvent(plot, event);
    QApplication::processEvents();
    EXPECT_EQ(plot->xAxis->range(), x);
    EXPECT_EQ(plot->yAxis->range(), y);

    // Escape hides the cursor; with the focus elsewhere the plot is as it was.
    QTest::keyClick(plot, Qt::Key_Escape);
    EXPECT_FALSE(plot->showsCursor());
    widget<QPushButton>(*window, "solveButton")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(picture().copy(resultsArea), before);
}

// The keys move the cursor over the span shown, and each move is read out:
// the plot's accessible name then says what the box shows.
TEST_F(ResultDisplayTest, KeysMoveTheCursorAndEachMoveIsReadOut)
{
    solve({"Air", 50, 100});
    auto *plot = widget<display::GrowthPlot>(*window, "plot");
    QPushButton *solveButton = widget<QPushButton>(*window, "solveButton");
    solveButton->setFocus();
    QTest::keyClick(solveButton, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), plot) << "the plot follows SOLVE in the Tab order";
    const auto &display = window->results();
    EXPECT_EQ(display.cursorSample(), 0) << "at the first sample";
    EXPECT_EQ(plot->accessibleName(), "Boundary-layer growth plot: 0.000 m: Reynolds number 0, "
                                      "laminar, layer 0.0 mm, core 500.0 mm");
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int sample;
    } steps[] = {{Qt::Key_Right, Qt::NoModifier, 10},     {Qt::Key_Right, Qt::ShiftModifier, 11},
                 {Qt::Key_PageDown, Qt::NoModifier, 511}, {Qt::Key_Left, Qt::NoModifier, 501},
                 {Qt::Key_PageUp, Qt::NoModifier, 1},     {Qt::Key_End, Qt::NoModifier, 5000},
                 {Qt::Key_Right, Qt::NoModifier, 5000},   {Qt::Key_Home, Qt::NoModifier, 0}};
    for (const auto &step : steps) {
        QTest::keyClick(plot, step.key, step.modifiers);
        EXPECT_EQ(display.cursorSample(), step.sample)
            << QKeySequence(step.key).toString().toStdString();
    }
    for (int i = 0; i < 315; ++i)
        QTest::keyClick(plot, Qt::Key_Right);
    EXPECT_EQ(plot->accessibleName(),
              "Boundary-layer growth plot: 3.150 m: Reynolds number 200,000, transitional, "
              "layer 35.2 mm, core 429.6 mm");
    QTest::keyClick(plot, Qt::Key_Escape);
    EXPECT_EQ(display.cursorSample(), std::nullopt);
    EXPECT_EQ(plot->accessibleName(), "Boundary-layer growth plot");

    // Over a span to the meeting point, End reaches its end at 25 m.
    widget<QComboBox>(*window, "spanMenu")->setCurrentIndex(1);
    const auto forgetSpan = qScopeGuard([] { QSettings("blgrowth", "blgrowth").clear(); });
    QTest::keyClick(plot, Qt::Key_End);
    EXPECT_EQ(display.cursorSample(), 25000);
    EXPECT_TRUE(
        plot->accessibleName().endsWith("fully developed, layer 250.0 mm, the layers have met"));
}

// The pointer reads the sample under it, and takes the cursor away when it
// leaves; what is saved or copied never shows the cursor.
TEST_F(ResultDisplayTest, PointerReadsTheSampleUnderItAndSavedFiguresNeverShowIt)
{
    solve({"Air", 50, 100});
    auto *plot = widget<display::GrowthPlot>(*window, "plot");
    // 3.15 m is column 125 + 155 x 3.15 of the plot, the plot at (525, 150).
    const QPoint at(525 + 613, 150 + 300);
    QTest::mouseMove(window->windowHandle(), at);
    QApplication::processEvents();
    ASSERT_TRUE(window->results().cursorSample().has_value());
    EXPECT_NEAR(*window->results().cursorSample(), 3150, 4) << "within a pixel's samples";
    const QImage shown = picture();
    // The cursor's line runs down the plot area at the pointer's column.
    int dark = 0;
    for (int row = 150 + 70; row < 150 + 440; ++row)
        dark += isDark(shown.pixelColor(at.x(), row)) ? 1 : 0;
    EXPECT_GT(dark, 300);

    window->copyShownFigure();
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage plain = exports::figureImage(*model::solveInputs({"Air", 50, 100}), 2)
                             .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, plain) << "the copy has no cursor";

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(plot, &leave);
    EXPECT_FALSE(plot->showsCursor());
}

// ----------------------------------------------------- readout, plate bars

TEST_F(ResultDisplayTest, ReadoutAndBarsStandAtTheirPlaces)
{
    solve({"Engine Oil 5w30", 1, 100});
    EXPECT_EQ(widget<QLabel>(*window, "readoutCaption")->text(), "Entry Length = ");
    EXPECT_EQ(widget<QLabel>(*window, "readoutCaption")->pos(), QPoint(960, 145));
    EXPECT_EQ(widget<QLabel>(*window, "readoutValue")->pos(), QPoint(1095, 145));
    EXPECT_EQ(widget<QLabel>(*window, "readoutUnit")->text(), "m");
    EXPECT_EQ(widget<QLabel>(*window, "readoutUnit")->pos(), QPoint(1150, 145));
    for (QLabel *l :
         {widget<QLabel>(*window, "readoutCaption"), widget<QLabel>(*window, "readoutValue"),
          widget<QLabel>(*window, "readoutUnit")}) {
        EXPECT_EQ(l->font().pointSize(), 15);
        EXPECT_TRUE(l->font().bold());
        EXPECT_TRUE(QFontInfo(l->font()).family().startsWith("Nimbus Roman"));
    }
    EXPECT_EQ(widget<display::PlateBar>(*window, "topPlateBar")->geometry(),
              QRect(645, 175, 770, 30));
    EXPECT_EQ(widget<display::PlateBar>(*window, "bottomPlateBar")->geometry(),
              QRect(645, 620, 770, 30));

    const QImage image = picture();
    // Gold bars, their ends included; outside them not gold.
    for (QPoint p : {QPoint(646, 176), QPoint(1414, 204), QPoint(1300, 190), QPoint(646, 649),
                     QPoint(1414, 621), QPoint(1300, 635)})
        EXPECT_TRUE(isPlateGold(image.pixelColor(p))) << p.x() << ',' << p.y();
    for (QPoint p : {QPoint(644, 190), QPoint(1415, 190), QPoint(1000, 206), QPoint(1000, 651)})
        EXPECT_FALSE(isPlateGold(image.pixelColor(p))) << p.x() << ',' << p.y();
    // Captions: black "Top Plate" and "Bottom Plate" around x = 100 of each bar,
    // green "length down plate (m)" around x = 350 of the bottom one.
    EXPECT_GT(countPixels(image, QRect(645 + 50, 175, 100, 30), isDark), 100);
    EXPECT_GT(countPixels(image, QRect(645 + 40, 620, 120, 30), isDark), 100);
    EXPECT_GT(countPixels(image, QRect(645 + 260, 620, 180, 30),
                          [](QColor c) { return c.green() > c.red() + 60 && c.green() < 160; }),
              100);
    EXPECT_EQ(countPixels(image, QRect(645 + 260, 620, 180, 30), isDark), 0);
}

struct ReadoutCase
{
    const char *label;
    model::Inputs inputs;
    const char *text;
};

class Readout : public ResultDisplayTest, public testing::WithParamInterface<ReadoutCase>
{
};

TEST_P(Readout, ShowsTheEntryLength)
{
    solve(GetParam().inputs);
    EXPECT_EQ(value(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Readout,
    testing::Values(ReadoutCase{"EngineOil", {"Engine Oil 5w30", 1, 100}, "0.011"},
                    ReadoutCase{"TransmissionOilF", {"Transmission Oil (Type F)", 1, 100}, "0.009"},
                    ReadoutCase{"GapZero", {"Water", 0, 10}, "0.001"},
                    ReadoutCase{"MeetsAtMidPlaneExactly", {"Air", 1, 63}, "0.04"},
                    ReadoutCase{"AirWide", {"Air", 50, 100}, "21.502"}),
    CaseLabel());

TEST_F(ResultDisplayTest, LongValuePushesTheUnitSoNoDigitIsHidden)
{
    solve({"Air", 50, 100});
    ASSERT_EQ(value(), "21.502");
    EXPECT_GE(widget<QLabel>(*window, "readoutUnit")->x(),
              widget<QLabel>(*window, "readoutValue")->geometry().right() + 1);
    EXPECT_GT(widget<QLabel>(*window, "readoutUnit")->x(), 1150);

    // A short value after it: the unit goes back, and nothing of the long
    // value stays between the short one and the unit.
    solve({"Engine Oil 5w30", 1, 100});
    ASSERT_EQ(value(), "0.011");
    EXPECT_EQ(widget<QLabel>(*window, "readoutUnit")->pos(), QPoint(1150, 145));
    const QImage image = picture();
    const QRect between(widget<QLabel>(*window, "readoutValue")->geometry().right() + 1, 150,
                        widget<QLabel>(*window, "readoutUnit")->x() -
                            widget<QLabel>(*window, "readoutValue")->geometry().right() - 1,
                        20);
    EXPECT_EQ(countPixels(image, between, isDark), 0);
    EXPECT_EQ(countPixels(image,
                          QRect(widget<QLabel>(*window, "readoutUnit")->geometry().right() + 1, 145,
                                60, 28),
                          isDark),
              0);
}

TEST(ResultDisplayBeforeShow, LongValueSetWhileTheWindowIsHiddenLeavesNoDigitCovered)
{
    // The readout is laid out before the window is first shown, when no
    // widget counts as visible yet.
    app::MainWindow window;
    setInputs(window, {"Air", 50, 100});
    window.solve();
    ASSERT_EQ(widget<QLabel>(window, "readoutValue")->text(), "21.502");
    EXPECT_GE(widget<QLabel>(window, "readoutUnit")->x(),
              widget<QLabel>(window, "readoutValue")->geometry().right() + 1);

    // Once shown, the window draws the whole value: the unit lies beside it.
    // (The top plate bar covers the label's lowest rows, below the digits.)
    ASSERT_TRUE(showAndExpose(window));
    const QImage shown = grabImage(&window);
    const QImage value = grabImage(widget<QLabel>(window, "readoutValue"));
    const QRect label = widget<QLabel>(window, "readoutValue")->geometry();
    const QRect aboveBar(
        label.topLeft(),
        QSize(label.width(), widget<display::PlateBar>(window, "topPlateBar")->y() - label.y()));
    EXPECT_EQ(differingPixels(shown.copy(aboveBar), value, QRect(QPoint(), aboveBar.size())), 0);
}

// ------------------------------------------------------ replacing, failing

struct ReplacementCase
{
    const char *label;
    model::Inputs first, second;
};

class SecondSolve : public ResultDisplayTest, public testing::WithParamInterface<ReplacementCase>
{
};

TEST_P(SecondSolve, LeavesNothingOfTheFirst)
{
    const ReplacementCase &c = GetParam();
    solve(c.first);
    QPointer<display::GrowthPlot> plot = widget<display::GrowthPlot>(*window, "plot");
    solve(c.second);
    EXPECT_EQ(widget<display::GrowthPlot>(*window, "plot"), plot.data())
        << "one plot, updated in place";
    EXPECT_EQ(window->findChildren<display::GrowthPlot *>().size(), 1);

    // The new picture equals a fresh window's picture for the same inputs.
    const QImage after = picture();
    const QImage fresh = pictureOfFreshWindow(c.second);
    // The inputs' focus and hover differ between the two windows; compare
    // everything right of them.
    EXPECT_EQ(after.copy(resultsArea), fresh.copy(resultsArea));
}

// Texts, lines and readout digits that come and go between the two.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondSolve,
    testing::Values(
        ReplacementCase{"LongValueThenShort", {"Air", 50, 100}, {"Engine Oil 5w30", 1, 100}},
        ReplacementCase{"AllRegimeLinesThenNone", {"Freon 114", 50, 1}, {"Air", 50, 1}},
        ReplacementCase{"NoneThenAll", {"Air", 50, 1}, {"Freon 114", 50, 1}},
        ReplacementCase{"GapZeroThenWide", {"Water", 0, 10}, {"Gasoline", 47, 2}},
        ReplacementCase{"MarginMarkThenBeyond", {"Air", 15, 37}, {"Water", 50, 1}}),
    CaseLabel());

TEST_F(ResultDisplayTest, ResultsLieAboveThePlotAndThePlotAboveTheStartUpWidgets)
{
    solve({"Air", 50, 100});
    solve({"Air", 40, 90}); // a second plot, made after the readouts
    const QList<QWidget *> order = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    const qsizetype plot = order.indexOf(widget<display::GrowthPlot>(*window, "plot"));
    EXPECT_GT(plot, order.indexOf(widget<QLabel>(*window, "description")));
    EXPECT_GT(plot,
              order.indexOf(static_cast<QWidget *>(widget<app::BannerCanvas>(*window, "banner"))));
    for (QWidget *w :
         {static_cast<QWidget *>(widget<QLabel>(*window, "readoutCaption")),
          static_cast<QWidget *>(widget<QLabel>(*window, "readoutValue")),
          static_cast<QWidget *>(widget<QLabel>(*window, "readoutUnit")),
          static_cast<QWidget *>(widget<display::PlateBar>(*window, "topPlateBar")),
          static_cast<QWidget *>(widget<display::PlateBar>(*window, "bottomPlateBar"))})
        EXPECT_GT(order.indexOf(w), plot);

    // The plot covers the right end of the description's widest line.
    const QImage image = picture();
    EXPECT_EQ(countPixels(image, QRect(525, 205, 10, 249), isDark), 0);
}

TEST_F(ResultDisplayTest, FailedSolveAfterAGoodOneChangesNoPixel)
{
    solve({"Gasoline", 47, 2});
    QPointer<display::GrowthPlot> plot = widget<display::GrowthPlot>(*window, "plot");
    widget<app::ScaleSlider>(*window, "velocitySlider")->setValue(0);
    QTest::mouseMove(widget<QPushButton>(*window, "solveButton"));
    widget<QPushButton>(*window, "solveButton")->setFocus();
    QApplication::processEvents();
    const QImage before = picture();
    QTest::mouseClick(widget<QPushButton>(*window, "solveButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(widget<display::GrowthPlot>(*window, "plot"), plot.data());
}

TEST_F(ResultDisplayTest, ChangingInputsLeavesTheResultsUntilTheNextSolve)
{
    solve({"Air", 50, 100});
    const QImage before = picture().copy(resultsArea);
    widget<app::ScaleSlider>(*window, "gapSlider")->setValue(3);
    widget<app::ScaleSlider>(*window, "velocitySlider")->setValue(7);
    widget<QComboBox>(*window, "fluidMenu")->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(picture().copy(resultsArea), before);
}

// ------------------------------------------------------------- thinned lines

// The red pixels of `a` with no red pixel of `b` within `radius` pixels.
int unmatchedRedPixels(const QImage &a, const QImage &b, int radius)
{
    int unmatched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (isRed(a.pixelColor(x, y)) &&
                countPixels(b, QRect(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1),
                            isRed) == 0)
                ++unmatched;
    return unmatched;
}

TEST_F(ResultDisplayTest, ThinnedEdgesDrawLikeAllSamples)
{
    // The plot draws the edge lines through a few points chosen at its own
    // scale; the picture must match the one drawn through every sample.
    for (const model::Inputs &in :
         {model::Inputs{"Air", 50, 100}, model::Inputs{"Engine Oil 5w30", 1, 100},
          model::Inputs{"Gasoline", 47, 2}, model::Inputs{"Air", 1, 1}}) {
        const model::GrowthResult r = model(in);
        const double H = model::fromHundredths(in.gapCm);
        display::GrowthPlot thin;
        display::GrowthPlot full;
        thin.showResult(r, H);
        // The same view, its edges through every sample.
        results::figure::PlotView every = results::figure::plotView(r, H);
        every.lowerEdge = {r.series.x, r.series.y};
        every.upperEdge = {r.series.x, r.series.h};
        full.showView(every);
        ASSERT_EQ(thin.graphCount(), 2) << "the two layer edges";
        EXPECT_LT(thin.graph(0)->dataCount(), 400) << in.fluid;
        EXPECT_LT(thin.graph(1)->dataCount(), 400) << in.fluid;
        const QImage a = grabImage(&thin);
        const QImage b = grabImage(&full);
        // Every red pixel of either picture has a red pixel of the other
        // within two pixels.
        EXPECT_EQ(unmatchedRedPixels(a, b, 2), 0) << in.fluid;
        EXPECT_EQ(unmatchedRedPixels(b, a, 2), 0) << in.fluid;
    }
}

// ------------------------------------------------------------------- memory

TEST_F(ResultDisplayTest, RepeatedSolvesDoNotGrowMemory)
{
    // Under AddressSanitizer its leak checker covers this instead.
    if (!residentMemoryIsMeaningful)
        GTEST_SKIP() << "resident memory is not meaningful under AddressSanitizer";
    const model::Inputs inputs[] = {
        {"Air", 50, 100}, {"Freon 114", 50, 100}, {"Engine Oil 5w30", 1, 100}};
    for (int i = 0; i < 100; ++i)
        solve(inputs[i % 3]);
    const long settled = readMemory().rssKb;
    for (int i = 0; i < 1000; ++i)
        solve(inputs[i % 3]);
    const long after = readMemory().rssKb;
    EXPECT_LT(after - settled, 4 * 1024) << "kB: " << settled << " -> " << after;
    EXPECT_EQ(window->findChildren<display::GrowthPlot *>().size(), 1);
}

// ------------------------------------------------------------------ ticks

// The ticks every view of a result shows are worked out without the
// plotting library; they are its own automatic ticks, to the bit.
TEST(PlotTicks, AreThePlottingLibrarysAutomaticTicks)
{
    const auto libraryTicks = [](double lower, double upper, int count) {
        QCPAxisTicker ticker;
        ticker.setTickCount(count);
        QVector<double> values;
        QVector<QString> labels;
        ticker.generate(QCPRange(lower, upper), QLocale::c(), QLatin1Char('g'), 6, values, nullptr,
                        &labels);
        std::vector<results::figure::AxisTick> ticks;
        for (qsizetype i = 0; i < values.size(); ++i)
            ticks.push_back({values[i], labels[i].toStdString()});
        return ticks;
    };
    const auto same = [](const std::vector<results::figure::AxisTick> &a,
                         const std::vector<results::figure::AxisTick> &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &p, const auto &q) {
            return std::bit_cast<std::uint64_t>(p.value) == std::bit_cast<std::uint64_t>(q.value) &&
                   p.label == q.label;
        });
    };
    // The horizontal axis over each span: 5 m, to a meeting point, 70 m.
    for (const double reach : {5.0, 0.01, 25.0, 60.0, 70.0})
        EXPECT_TRUE(
            same(results::figure::axisTicks(0.0, reach, results::figure::plotview::xTickCount),
                 libraryTicks(0.0, reach, results::figure::plotview::xTickCount)))
            << reach << " m";
    for (const model::Fluid &fluid : model::FluidTable::fluids)
        for (int gap : {0, 1, 2, 5, 13, 25, 47, 50})
            for (int velocity : {1, 2, 7, 35, 63, 100}) {
                const auto s = model::solveInputs({std::string(fluid.name), gap, velocity});
                ASSERT_TRUE(s.has_value());
                const results::figure::AxisLimits y =
                    results::figure::verticalLimits(s->result.series);
                ASSERT_TRUE(
                    same(results::figure::axisTicks(y.lower, y.upper,
                                                    results::figure::plotview::yTickCount),
                         libraryTicks(y.lower, y.upper, results::figure::plotview::yTickCount)))
                    << describe(s->inputs);
            }
}

TEST(PlotTicks, KeepTheirDecimalPointInAGermanLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QStringList labels;
    {
        app::MainWindow window;
        if (showAndExpose(window)) {
            solveAsUser(window, {"Water", 20, 35});
            labels =
                widget<display::GrowthPlot>(window, "plot")->yAxis->tickVectorLabels().toList() +
                widget<display::GrowthPlot>(window, "plot")->xAxis->tickVectorLabels().toList();
        }
    }
    QLocale::setDefault(before);
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_FALSE(labels.join(QLatin1Char(' ')).contains(QLatin1Char(',')))
        << labels.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(labels.join(QLatin1Char(' ')).contains(QLatin1Char('.')));
}

// ------------------------------------------------------------ vector state

#if defined(__x86_64__)
// Leaves the upper halves of the AVX registers in use, as a paint does. Not
// built for AVX, or the compiler would clear them again on return; call it
// only where the processor has AVX.
void dirtyUpperHalves()
{
    __asm__ volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
}
#else
void dirtyUpperHalves() {}
#endif

TEST(VectorState, TheWindowsSolvesStartFromCleanRegisters)
{
    // Where the processor can report it: after drawing has left the upper
    // halves in use, the window's solves run with them cleared.
    const std::optional<bool> clean = platform::upperVectorStateInUse();
    if (!clean)
        GTEST_SKIP() << "this processor cannot report the upper halves' state";
    dirtyUpperHalves();
    ASSERT_EQ(platform::upperVectorStateInUse(), true);
    platform::clearUpperVectorState();
    EXPECT_EQ(platform::upperVectorStateInUse(), false);

    dirtyUpperHalves();
    ASSERT_EQ(platform::upperVectorStateInUse(), true);
    const auto r = display::solveAfterDrawing({"Freon 114", 50, 100});
    EXPECT_EQ(platform::upperVectorStateInUse(), false);
    ASSERT_TRUE(r.has_value());
}

} // namespace
