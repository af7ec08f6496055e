// The window smaller than 1590 x 1450: it shows everything at one scale,
// the largest at which what it shows (the figure, ending at x = 1525, and the
// banner, ending at y = 670) fits, but never below three quarters; its
// widgets, fonts and drawings follow, and accessibility sees them where they
// are. Back at its size it is, pixel for pixel, the window it was.
#include "app/bannercanvas.h"
#include "app/descriptionlabel.h"
#include "app/mainwindow.h"
#include "app/scaleslider.h"
#include "app/windowfit.h"
#include "display/growthplot.h"
#include "display/platebar.h"
#include "tests/named_cases.h"
#include "tests/support/pictures.h"
#include "tests/support/widgets.h"
#include "tests/support/windowdriver.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace tests::support;

namespace {

// Where a figure pixel of the plot stands in its widget, at the scale the
// plot is drawn.
QPointF widgetPointOf(const display::GrowthPlot &plot, QPointF figure)
{
    return figure * plot.drawingScale();
}

// What the window shows, in its own pixels at scale 1: the figure's right
// edge (525 + 1000) and the banner's bottom (550 + 120).
constexpr int kContentRight = 1525;
constexpr int kContentBottom = 670;
constexpr double kSmallest = 0.75;

// ------------------------------------------------------- the scale and size

struct ScaleCase
{
    const char *label;
    QSize client;
    double scale;
};

class FittingScale : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(FittingScale, IsTheLargestThatFitsButNotBelowThreeQuarters)
{
    const ScaleCase &c = GetParam();
    EXPECT_DOUBLE_EQ(app::fittingScale(c.client, {kContentRight, kContentBottom}), c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FittingScale,
    testing::Values(ScaleCase{"WindowItself", {1590, 1450}, 1.0},
                    ScaleCase{"JustTheContent", {1525, 670}, 1.0},
                    // Full HD less a panel and a title bar: shorter, not smaller.
                    ScaleCase{"FullHd", {1590, 1017}, 1.0},
                    ScaleCase{"Laptop1366", {1364, 745}, 1364.0 / 1525},
                    ScaleCase{"Laptop1280", {1278, 697}, 1278.0 / 1525},
                    ScaleCase{"WideButShort", {1590, 600}, 600.0 / 670},
                    ScaleCase{"NarrowerThanThreeQuarters", {1000, 700}, 0.75},
                    ScaleCase{"LowerThanThreeQuarters", {1500, 400}, 0.75}),
    CaseLabel());

struct OpeningCase
{
    const char *label;
    QSize available;
    QMargins frame;
    QSize opens;
};

class OpeningSize : public testing::TestWithParam<OpeningCase>
{
};

TEST_P(OpeningSize, IsTheWindowsSizeWithinTheFreeAreaLessTheFrame)
{
    const OpeningCase &c = GetParam();
    EXPECT_EQ(app::openingSize({1590, 1450}, c.available, c.frame), c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, OpeningSize,
    testing::Values(OpeningCase{"LargeScreen", {2560, 1600}, {1, 22, 1, 1}, {1590, 1450}},
                    OpeningCase{"FullHdWithAPanel", {1920, 1040}, {1, 22, 1, 1}, {1590, 1017}},
                    OpeningCase{"Laptop", {1366, 768}, {1, 22, 1, 1}, {1364, 745}},
                    OpeningCase{"NoFrameKnownYet", {1280, 720}, {}, {1280, 720}}),
    CaseLabel());

// Where the window opens when nothing moves it after it is shown, as on
// Windows (and on the offscreen platform, whose screen is 800 x 800 and whose
// frame is 2 px on each side): it is placed by its being shown, within the
// free area, or left where it was when it is there already.
struct PlaceCase
{
    const char *label;
    QRect asked; // the place and client size the program asked for
    QRect opens; // the frame's place and size it opens at
};

class ShownWithinScreen : public testing::TestWithParam<PlaceCase>
{
  protected:
    static std::string text(const QRect &r)
    {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
               std::to_string(r.x()) + "," + std::to_string(r.y());
    }
};

TEST_P(ShownWithinScreen, WithoutAWindowManagerToo)
{
    const PlaceCase &c = GetParam();
    QWidget window;
    window.setGeometry(c.asked);
    app::showWithinScreen(window);
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_EQ(text(window.screen()->availableGeometry()), "800x800 at 0,0");
    EXPECT_EQ(text(window.frameGeometry()), text(c.opens));
}

INSTANTIATE_TEST_SUITE_P(
    Places, ShownWithinScreen,
    testing::Values(
        PlaceCase{"LargerPastTheRightAndBottom", {300, 200, 1590, 1450}, {0, 0, 800, 800}},
        PlaceCase{"LargerPastTheLeftAndTop", {-150, -90, 1590, 1450}, {0, 0, 800, 800}},
        PlaceCase{"SmallerPastTheRight", {700, 100, 400, 300}, {396, 98, 404, 304}},
        PlaceCase{"SmallerInside", {100, 50, 400, 300}, {98, 48, 404, 304}}),
    CaseLabel());

// ------------------------------------------------------ the window scaled

struct Placed
{
    const char *name; // the part's object name
    QRect design;     // at scale 1; an empty size: sized to its text
};

// Where the place table puts each part at scale 1, written out here.
const Placed kPlacedParts[] = {
    {"gapCaption", {10, 50, 0, 0}},       {"gapSlider", {30, 75, 0, 0}},
    {"velocityCaption", {10, 115, 0, 0}}, {"velocitySlider", {30, 140, 0, 0}},
    {"fluidCaption", {280, 50, 0, 0}},    {"fluidMenu", {300, 80, 0, 0}},
    {"banner", {10, 550, 550, 120}},      {"description", {10, 205, 0, 0}},
    {"solveButton", {350, 130, 0, 0}},    {"plot", {525, 150, 1000, 500}},
    {"readoutCaption", {960, 145, 0, 0}}, {"readoutValue", {1095, 145, 0, 0}},
    {"topPlateBar", {645, 175, 770, 30}}, {"bottomPlateBar", {645, 620, 770, 30}},
};

// Parts with text: the Times labels and the toolkit's own (slider, menu,
// button), each held to the size it was drawn at at scale 1.
const char *const kTextParts[] = {"heading",   "gapCaption", "description", "readoutCaption",
                                  "gapSlider", "fluidMenu",  "solveButton"};

struct SizeCase
{
    const char *label;
    QSize client;
    double scale; // what fits: the client over the 1525 x 670 content box
};

class ScaledWindow : public testing::TestWithParam<SizeCase>
{
  protected:
    void SetUp() override
    {
        window = std::make_unique<app::MainWindow>();
        ASSERT_TRUE(showAndExpose(*window));
        solveAsUser(*window, {"Air", 50, 100});
        atScaleOne = grabImage(window.get());
        for (const Placed &p : kPlacedParts)
            unscaled[p.name] = widget<QWidget>(*window, p.name)->geometry();
        for (const char *name : kTextParts)
            fontPixels[name] = QFontInfo(widget<QWidget>(*window, name)->font()).pixelSize();
        overlapsAtOne = overlaps();
        window->resize(GetParam().client);
        QApplication::processEvents();
        ASSERT_EQ(window->size(), GetParam().client);
        s = GetParam().scale;
        shot = grabImage(window.get());
    }

    // Where two of the window's parts overlap, the size of the overlap, by
    // their names (the heading aside: it moves to stay centred).
    std::map<std::string, QSize> overlaps() const
    {
        std::map<std::string, QSize> found;
        const QList<QWidget *> parts = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < parts.size(); ++i)
            for (int j = i + 1; j < parts.size(); ++j) {
                if (parts[i] == widget<QLabel>(*window, "heading") ||
                    parts[j] == widget<QLabel>(*window, "heading"))
                    continue;
                const QRect both = parts[i]->geometry() & parts[j]->geometry();
                if (!both.isEmpty())
                    found[name(parts[i]) + " / " + name(parts[j])] = both.size();
            }
        return found;
    }

    static std::string name(const QWidget *w)
    {
        const auto *label = qobject_cast<const QLabel *>(w);
        return std::string(w->metaObject()->className()) +
               (label ? " " + label->text().left(12).toStdString() : "");
    }

    std::unique_ptr<app::MainWindow> window;
    QImage atScaleOne;
    std::map<std::string, QRect> unscaled;
    std::map<std::string, int> fontPixels;
    std::map<std::string, QSize> overlapsAtOne;
    double s = 1.0;
    QImage shot;
};

TEST_P(ScaledWindow, TakesTheSizeAskedForAndAScaleBelowOne)
{
    EXPECT_EQ(window->size(), GetParam().client);
    EXPECT_LT(s, 1.0);
    EXPECT_GE(s, kSmallest);
}

TEST_P(ScaledWindow, EveryPartStandsAtItsPlaceTimesTheScale)
{
    for (const Placed &p : kPlacedParts) {
        SCOPED_TRACE(p.name);
        const QRect g = widget<QWidget>(*window, p.name)->geometry();
        EXPECT_NEAR(g.x(), p.design.x() * s, 1.0);
        EXPECT_NEAR(g.y(), p.design.y() * s, 1.0);
        if (!p.design.size().isEmpty()) {
            EXPECT_NEAR(g.width(), p.design.width() * s, 1.0);
            EXPECT_NEAR(g.height(), p.design.height() * s, 1.0);
        } else {
            // Sized to its text at the scaled font: never narrower than s
            // times its size, so that the text is whole; a toolkit control
            // may be wider (its frame and padding do not shrink).
            const QRect before = unscaled.at(p.name);
            EXPECT_GE(g.width(), before.width() * s - 1);
        }
        EXPECT_TRUE(window->rect().contains(g)) << "outside the window";
    }
}

TEST_P(ScaledWindow, TextIsAtTheScaleAndNeverBelowThreeQuarters)
{
    // The Times texts and the toolkit's (sliders, menu, button), each
    // against the size it was drawn at at scale 1.
    for (const char *name : kTextParts) {
        SCOPED_TRACE(name);
        const int px = QFontInfo(widget<QWidget>(*window, name)->font()).pixelSize();
        const int before = fontPixels.at(name);
        EXPECT_GE(px, before * kSmallest - 1e-9);
        // The nearest whole pixel to the scale, or one less where the text
        // must fit its box.
        EXPECT_NEAR(px, before * s, 1.5);
    }
    // The heading stays centred at the top.
    EXPECT_EQ(widget<QLabel>(*window, "heading")->y(), 0);
    EXPECT_LE(
        std::abs(widget<QLabel>(*window, "heading")->geometry().center().x() - window->width() / 2),
        1);
}

TEST_P(ScaledWindow, NothingCoversMoreOfAnotherPartThanAtScaleOne)
{
    // Parts that overlap at scale 1 (a caption's tall box over its slider,
    // the readout over the plot's margin) overlap by s times as much, give or
    // take the pixels two rounded boxes and a font of whole pixels make (a
    // pixel of font is about 1.4 of line height in Nimbus Roman); no others
    // overlap. So no text is hidden that is whole at scale 1.
    constexpr double kRounding = 3.0; // px
    const std::map<std::string, QSize> now = overlaps();
    for (const auto &[pair, size] : now) {
        SCOPED_TRACE(pair);
        const auto before = overlapsAtOne.find(pair);
        ASSERT_NE(before, overlapsAtOne.end())
            << "overlap " << size.width() << " x " << size.height() << " not there at scale 1";
        EXPECT_LE(size.width(), before->second.width() * s + kRounding);
        EXPECT_LE(size.height(), before->second.height() * s + kRounding);
    }
}

TEST_P(ScaledWindow, FigureIsDrawnAtTheScale)
{
    // The gold bars where the place table puts them times the scale, found
    // from the pixels: 770 x 30 each, the top one from (645, 175).
    const QColor gold(255, 185, 15);
    for (const QRect &bar : {QRect(645, 175, 770, 30), QRect(645, 620, 770, 30)}) {
        const QRect shown(qRound(bar.x() * s), qRound(bar.y() * s), qRound(bar.width() * s),
                          qRound(bar.height() * s));
        const QRect inside = shown.adjusted(2, 2, -2, -2);
        // Full rows along the bar's top edge, no gold just outside its ends.
        EXPECT_EQ(countPixels(shot, {inside.left(), inside.top(), inside.width(), 1},
                              [&](QColor c) { return c == gold; }),
                  inside.width());
        EXPECT_EQ(countPixels(shot, {shown.left() - 4, inside.top(), 2, inside.height()},
                              [&](QColor c) { return c == gold; }),
                  0);
        EXPECT_EQ(countPixels(shot, {shown.right() + 3, inside.top(), 2, inside.height()},
                              [&](QColor c) { return c == gold; }),
                  0);
    }
    // The plot's frame, both sides, over most of the plot area's height:
    // figure columns 125 and 900 of the plot at (525, 150).
    const display::GrowthPlot *plot = widget<display::GrowthPlot>(*window, "plot");
    for (int column : {125, 900}) {
        const QPoint top =
            plot->mapTo(window.get(), widgetPointOf(*plot, QPointF(column, 80)).toPoint());
        const QPoint bottom =
            plot->mapTo(window.get(), widgetPointOf(*plot, QPointF(column, 430)).toPoint());
        int dark = 0;
        for (int y = top.y(); y <= bottom.y(); ++y) {
            bool any = false;
            for (int x = top.x() - 1; x <= top.x() + 1; ++x)
                any = any || shot.pixelColor(x, y).lightness() < 110;
            dark += any;
        }
        EXPECT_GE(dark, (bottom.y() - top.y() + 1) * 9 / 10) << "frame column " << column;
    }
    // Red layer edges inside the scaled plot area.
    const QRect area(qRound(650 * s), qRound(210 * s), qRound(775 * s), qRound(385 * s));
    EXPECT_GT(
        countPixels(shot, area,
                    [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }),
        500);
}

TEST_P(ScaledWindow, PlotMapsWidgetPixelsToFigurePixelsAndBack)
{
    const display::GrowthPlot *plot = widget<display::GrowthPlot>(*window, "plot");
    EXPECT_DOUBLE_EQ(plot->drawingScale(), s);
    for (QPointF p : {QPointF(0, 0), QPointF(125, 445), QPointF(900, 60), QPointF(1000, 500)}) {
        const QPointF w = widgetPointOf(*plot, p);
        EXPECT_NEAR(w.x(), p.x() * s, 1e-9);
        EXPECT_NEAR(plot->figurePoint(w).x(), p.x(), 1e-9);
        EXPECT_NEAR(plot->figurePoint(w).y(), p.y(), 1e-9);
    }
    // The axes still work in figure pixels: x = 5 m is column 900.
    EXPECT_NEAR(plot->xAxis->coordToPixel(5.0), 900, 0.5);
    // The lower edge at x = 2 m, found through the axes and mapped to the
    // widget, is drawn red there.
    const auto r = modelResult({"Air", 50, 100});
    ASSERT_TRUE(r);
    const QPointF figure(plot->xAxis->coordToPixel(2.0),
                         plot->yAxis->coordToPixel(r->series.y[2000]));
    const QPoint at = plot->mapTo(window.get(), widgetPointOf(*plot, figure).toPoint());
    int red = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        const QColor c = shot.pixelColor(at + QPoint(0, dy));
        red += c.red() > 200 && c.green() < 90;
    }
    EXPECT_GT(red, 0) << at.x() << ',' << at.y();
}

TEST_P(ScaledWindow, AccessibilitySeesEachPartWhereItIsShown)
{
    for (const Placed &p : kPlacedParts) {
        SCOPED_TRACE(p.name);
        QWidget *w = widget<QWidget>(*window, p.name);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->rect(), QRect(w->mapToGlobal(QPoint()), w->size()));
    }
}

TEST_P(ScaledWindow, BackAtItsSizeIsTheWindowItWasPixelForPixel)
{
    window->resize(QSize(1590, 1450));
    QApplication::processEvents();
    for (const Placed &p : kPlacedParts)
        EXPECT_EQ(widget<QWidget>(*window, p.name)->geometry(), unscaled.at(p.name)) << p.name;
    const QImage back = grabImage(window.get());
    ASSERT_EQ(back.size(), atScaleOne.size());
    EXPECT_EQ(differingPixels(back, atScaleOne, back.rect()), 0);
}

TEST_P(ScaledWindow, ASolveAtTheScaleShowsTheSameAsOneBeforeIt)
{
    // A second SOLVE with a long entry length: the unit is pushed right of
    // the value, in scaled pixels, and the value is whole.
    solveAsUser(*window, {"Air", 50, 100});
    const QLabel *value = widget<QLabel>(*window, "readoutValue");
    const QLabel *unit = widget<QLabel>(*window, "readoutUnit");
    EXPECT_GT(unit->x(), value->geometry().right());
    EXPECT_GE(value->width(), value->sizeHint().width());
    EXPECT_EQ(differingPixels(grabImage(window.get()), shot, window->rect()), 0);
}

INSTANTIATE_TEST_SUITE_P(Clients, ScaledWindow,
                         testing::Values(SizeCase{"Laptop1366x768", {1364, 745}, 1364.0 / 1525},
                                         SizeCase{"Laptop1280x720", {1278, 697}, 1278.0 / 1525},
                                         SizeCase{"WideButShort", {1590, 600}, 600.0 / 670},
                                         SizeCase{"Smallest", {1144, 503}, 1144.0 / 1525}),
                         CaseLabel());

// ------------------------------------------------------------ limits

TEST(WindowLimits, NeverSmallerThanItsContentAtThreeQuarters)
{
    app::MainWindow window;
    EXPECT_EQ(window.minimumSize(), QSize(int(std::ceil(kContentRight * kSmallest)),
                                          int(std::ceil(kContentBottom * kSmallest))));
    ASSERT_TRUE(showAndExpose(window));
    window.resize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), window.minimumSize());
}

TEST(WindowLimits, ControlsMadeLaterAreScaledWithTheRest)
{
    // A control another part of the program adds after start-up, placed in
    // design pixels like every other: the window takes it over by itself.
    app::MainWindow window;
    ASSERT_TRUE(showAndExpose(window));
    window.resize(1278, 697);
    QApplication::processEvents();
    ASSERT_EQ(window.size(), QSize(1278, 697));
    const double s = 1278.0 / 1525;
    auto *added = new QPushButton(QStringLiteral("Keep"), &window);
    added->adjustSize();
    added->move(700, 60);
    const QSize made = added->size();
    added->show();
    QApplication::processEvents();
    EXPECT_NEAR(added->x(), 700 * s, 1.0);
    EXPECT_NEAR(added->y(), 60 * s, 1.0);
    const int toolkitPx = QFontInfo(QApplication::font()).pixelSize();
    EXPECT_NEAR(QFontInfo(added->font()).pixelSize(), toolkitPx * s, 1.5);
    EXPECT_GE(QFontInfo(added->font()).pixelSize(), toolkitPx * kSmallest);
    EXPECT_LE(added->width(), made.width());
    window.resize(QSize(1590, 1450));
    QApplication::processEvents();
    EXPECT_EQ(added->pos(), QPoint(700, 60));
    EXPECT_EQ(added->size(), made);
}

} // namespace
