// The main window: its widgets, their looks and places, the inputs and the
// SOLVE button, driven the way a user drives them.
#include "app/bannercanvas.h"
#include "app/descriptionlabel.h"
#include "app/mainwindow.h"
#include "app/scaleslider.h"
#include "display/growthplot.h"
#include "model/fluids.h"
#include "tests/support/pictures.h"
#include "tests/support/widgets.h"
#include "tests/support/windowdriver.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

using namespace tests::support;

namespace {

class WindowTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        window = std::make_unique<app::MainWindow>();
        ASSERT_TRUE(showAndExpose(*window));
    }

    std::unique_ptr<app::MainWindow> window;
};

// The fluid of the result that SOLVE shows for the window's inputs (at
// 0.50 m/s): the plot's description names it first.
QString solvedFluid(app::MainWindow &window)
{
    widget<app::ScaleSlider>(window, "velocitySlider")->setValue(50);
    QTest::mouseClick(widget<QPushButton>(window, "solveButton"), Qt::LeftButton);
    return widget<display::GrowthPlot>(window, "plot")
        ->accessibleDescription()
        .section(QLatin1Char(','), 0, 0);
}

TEST_F(WindowTest, HasItsTitleSizeAndWhiteBackground)
{
    EXPECT_EQ(window->windowTitle(), "Boundary Layer Growth between two Parallel Plates");
    EXPECT_EQ(window->size(), QSize(1590, 1450));
    const QImage image = grabImage(window.get());
    for (QPoint p : {QPoint(5, 5), QPoint(1500, 1400), QPoint(800, 300), QPoint(300, 1000)})
        EXPECT_TRUE(isWhite(image.pixelColor(p))) << p.x() << ',' << p.y();
}

struct LabelCase
{
    const char *name; // the label's object name
    QPoint pos;
    const char *text;
    int pointSize;
    bool bold;
};

TEST_F(WindowTest, LabelsShowTheirTextsInTimesAtTheirPlaces)
{
    const LabelCase cases[] = {
        {"gapCaption", {10, 50}, "Distance between Plates, H(cm):", 12, true},
        {"velocityCaption", {10, 115}, "Inlet Fluid Velocity, u(m/s):", 12, true},
        {"fluidCaption", {280, 50}, "Choose a Fluid:", 12, true},
    };
    for (const LabelCase &c : cases) {
        SCOPED_TRACE(c.name);
        QLabel *label = widget<QLabel>(*window, c.name);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(label->pos(), c.pos);
        EXPECT_EQ(label->font().pointSize(), c.pointSize);
        EXPECT_EQ(label->font().bold(), c.bold);
        EXPECT_TRUE(QFontInfo(label->font()).family().startsWith("Nimbus Roman"))
            << QFontInfo(label->font()).family().toStdString();
        EXPECT_EQ(QFontInfo(label->font()).pixelSize(), c.pointSize * 96 / 72);
        // White background in the label's corner, dark text somewhere inside.
        const QImage image = grabImage(label);
        EXPECT_TRUE(isWhite(image.pixelColor({0, 0})));
        EXPECT_GT(countPixels(image, image.rect(), [](QColor p) { return p.lightness() < 60; }),
                  20);
    }
}

TEST_F(WindowTest, HeadingIsRedTimesBoldCentredAtTheTop)
{
    QLabel *heading = widget<QLabel>(*window, "heading");
    EXPECT_EQ(heading->text(), "Boundary Layer Growth between two Parallel Plates");
    EXPECT_EQ(heading->font().pointSize(), 20);
    EXPECT_TRUE(heading->font().bold());
    EXPECT_TRUE(QFontInfo(heading->font()).family().startsWith("Nimbus Roman"));
    EXPECT_EQ(heading->y(), 0);
    EXPECT_LE(std::abs(heading->geometry().center().x() - window->width() / 2), 1);

    const QImage image = grabImage(heading);
    const int red = countPixels(image, image.rect(), [](QColor p) {
        return p.red() > 200 && p.green() < 60 && p.blue() < 60;
    });
    EXPECT_GT(red, 500);
    EXPECT_EQ(countPixels(image, image.rect(),
                          [](QColor p) { return p.green() > p.red() + 30 || p.lightness() < 30; }),
              0)
        << "only red text on white";
}

TEST_F(WindowTest, OnlyTheHeadingMovesWhenTheWindowIsResized)
{
    QList<QWidget *> others;
    QList<QRect> before;
    for (QWidget *w : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w != widget<QLabel>(*window, "heading")) {
            others << w;
            before << w->geometry();
        }
    }
    // Down to the size that just holds what the window shows (the figure's
    // right edge, the banner's bottom); below it everything is shown at a
    // smaller scale (window_fit_tests.cpp).
    for (QSize size : {QSize(1525, 670), QSize(2000, 1500), QSize(1590, 1450)}) {
        window->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(widget<QLabel>(*window, "heading")->y(), 0);
        EXPECT_LE(std::abs(widget<QLabel>(*window, "heading")->geometry().center().x() -
                           size.width() / 2),
                  1)
            << size.width();
        for (int i = 0; i < others.size(); ++i)
            EXPECT_EQ(others[i]->geometry(), before[i]) << others[i]->metaObject()->className();
    }
}

TEST_F(WindowTest, WidgetsStackInTheOrderTheyAreMade)
{
    // Qt keeps siblings in stacking order, lowest first.
    QStringList order;
    for (const QWidget *w : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        order << w->objectName();
    // The controls of what the plot shows come last: nothing overlaps them.
    EXPECT_EQ(order,
              (QStringList{"heading", "gapCaption", "gapSlider", "velocityCaption",
                           "velocitySlider", "fluidCaption", "fluidMenu", "banner", "description",
                           "solveButton", "spanCaption", "spanMenu", "keepCaption", "keepButton",
                           "clearKeptButton", "keptStatus", "liveOption", "formulasButton"}));

    // Where the gap caption's tall line box meets the slider, the slider is
    // drawn (its grey background, not the caption's white).
    const QRect overlap =
        widget<QLabel>(*window, "gapCaption")
            ->geometry()
            .intersected(widget<app::ScaleSlider>(*window, "gapSlider")->geometry());
    ASSERT_FALSE(overlap.isEmpty());
    const QImage image = grabImage(window.get());
    EXPECT_FALSE(isWhite(image.pixelColor(overlap.center())));
}

// ------------------------------------------------------------------- sliders

// Where a slider's parts stand at scale 1, as the window is designed: a
// 250 px trough of 17 px (its 1 px bevel included) along the bottom, above the
// 1 px focus ring, and a 30 px knob travelling over the 248 px inside it.
QRect troughOf(const app::ScaleSlider &s)
{
    return {1, s.height() - 18, 250, 17};
}

QPoint knobCentreOf(const app::ScaleSlider &s)
{
    const int travel = 248 - 30;
    const int offset = (s.value() - s.minimum()) * travel / (s.maximum() - s.minimum());
    return {2 + offset + 15, s.height() - 10};
}

bool knobIsBlack(app::ScaleSlider &s)
{
    return grabImage(&s).pixelColor(knobCentreOf(s) + QPoint(-6, 0)) == QColor(Qt::black);
}

TEST_F(WindowTest, SlidersStartAtZeroWithTheirRangesAndPlaces)
{
    app::ScaleSlider *gap = widget<app::ScaleSlider>(*window, "gapSlider");
    app::ScaleSlider *velocity = widget<app::ScaleSlider>(*window, "velocitySlider");
    EXPECT_EQ(gap->pos(), QPoint(30, 75));
    EXPECT_EQ(velocity->pos(), QPoint(30, 140));
    EXPECT_EQ(gap->minimum(), 0);
    EXPECT_EQ(gap->maximum(), 50);
    EXPECT_EQ(velocity->minimum(), 0);
    EXPECT_EQ(velocity->maximum(), 100);
    for (app::ScaleSlider *s : {gap, velocity}) {
        EXPECT_EQ(s->value(), 0);
        EXPECT_EQ(s->singleStep(), 1);
        EXPECT_EQ(s->width(), 252) << "a 250 px trough inside the focus ring";
        // Their backgrounds keep the toolkit's colour, not the window's white.
        EXPECT_FALSE(isWhite(grabImage(s).pixelColor({s->width() - 3, 3})));
    }
    EXPECT_EQ(gap->valueText(), "0");
    EXPECT_EQ(velocity->valueText(), "0.00");
}

struct DisplayCase
{
    int reading;
    const char *gapText;
    const char *velocityText;
};

TEST_F(WindowTest, ValueDisplaysShowCentimetresAndMetresPerSecond)
{
    const DisplayCase cases[] = {
        {0, "0", "0.00"}, {1, "1", "0.01"}, {35, "35", "0.35"}, {50, "50", "0.50"}};
    for (const DisplayCase &c : cases) {
        widget<app::ScaleSlider>(*window, "gapSlider")->setValue(c.reading);
        widget<app::ScaleSlider>(*window, "velocitySlider")->setValue(c.reading);
        EXPECT_EQ(widget<app::ScaleSlider>(*window, "gapSlider")->valueText(), c.gapText);
        EXPECT_EQ(widget<app::ScaleSlider>(*window, "velocitySlider")->valueText(), c.velocityText);
    }
    widget<app::ScaleSlider>(*window, "velocitySlider")->setValue(100);
    EXPECT_EQ(widget<app::ScaleSlider>(*window, "velocitySlider")->valueText(), "1.00");
}

TEST_F(WindowTest, ValueIsDrawnAboveTheKnob)
{
    app::ScaleSlider *s = widget<app::ScaleSlider>(*window, "velocitySlider");
    for (int value : {0, 50, 100}) {
        s->setValue(value);
        const QImage image = grabImage(s);
        const QPoint knob = knobCentreOf(*s);
        // Dark text pixels in the band above the trough, centred near the knob.
        const QRect band(0, 0, s->width(), troughOf(*s).top());
        int sumX = 0, n = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 100) {
                    sumX += x;
                    ++n;
                }
        ASSERT_GT(n, 10) << value;
        EXPECT_NEAR(double(sumX) / n, knob.x(), 6.0) << value;
    }
}

TEST_F(WindowTest, SlidersWorkFromTheKeyboard)
{
    app::ScaleSlider *s = widget<app::ScaleSlider>(*window, "velocitySlider");
    s->setFocus();
    QTest::keyClick(s, Qt::Key_End);
    EXPECT_EQ(s->value(), 100);
    QTest::keyClick(s, Qt::Key_Left);
    EXPECT_EQ(s->value(), 99);
    QTest::keyClick(s, Qt::Key_PageDown);
    EXPECT_EQ(s->value(), 89);
    QTest::keyClick(s, Qt::Key_Home);
    EXPECT_EQ(s->value(), 0);
    QTest::keyClick(s, Qt::Key_Right);
    QTest::keyClick(s, Qt::Key_Up);
    EXPECT_EQ(s->value(), 2);
    QTest::keyClick(s, Qt::Key_PageUp);
    EXPECT_EQ(s->value(), 12);
}

TEST_F(WindowTest, KnobFollowsADragAndTroughClicksStep)
{
    app::ScaleSlider *s = widget<app::ScaleSlider>(*window, "gapSlider");
    const QPoint start = knobCentreOf(*s);
    QTest::mousePress(s, Qt::LeftButton, {}, start);
    EXPECT_TRUE(knobIsBlack(*s)) << "held";
    QTest::mouseMove(s, {troughOf(*s).right(), start.y()});
    QTest::mouseRelease(s, Qt::LeftButton, {}, {troughOf(*s).right(), start.y()});
    EXPECT_EQ(s->value(), 50);

    QTest::mouseClick(s, Qt::LeftButton, {}, {troughOf(*s).left() + 3, start.y()});
    EXPECT_EQ(s->value(), 49) << "a click beside the knob steps towards the click";
}

TEST_F(WindowTest, KnobTurnsBlackWhileThePointerIsOnIt)
{
    app::ScaleSlider *s = widget<app::ScaleSlider>(*window, "gapSlider");
    s->setValue(20);
    const QPoint knob = knobCentreOf(*s);
    const QPoint probe = knob + QPoint(-6, 0); // beside the knob's centre groove

    EXPECT_GT(grabImage(s).pixelColor(probe).lightness(), 150);

    QTest::mouseMove(s, knob);
    EXPECT_EQ(grabImage(s).pixelColor(probe), QColor(Qt::black));

    QTest::mouseMove(s, {troughOf(*s).right() - 2, knob.y()});
    EXPECT_GT(grabImage(s).pixelColor(probe).lightness(), 150);
}

// ---------------------------------------------------------------- fluid menu

TEST_F(WindowTest, FluidMenuListsTheTableAndStartsAtAir)
{
    QComboBox *menu = widget<QComboBox>(*window, "fluidMenu");
    EXPECT_EQ(menu->pos(), QPoint(300, 80));
    ASSERT_EQ(menu->count(), int(model::FluidTable::fluids.size()));
    for (int i = 0; i < menu->count(); ++i) {
        const auto name = model::FluidTable::fluids[std::size_t(i)].name;
        EXPECT_EQ(menu->itemText(i), QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    EXPECT_EQ(menu->currentText(), "Air");
    EXPECT_EQ(solvedFluid(*window), "Air");
    EXPECT_GE(menu->maxVisibleItems(), menu->count()) << "all sixteen show without scrolling";
}

TEST_F(WindowTest, ChoosingAFluidSolvesForThatFluid)
{
    QComboBox *menu = widget<QComboBox>(*window, "fluidMenu");
    menu->setFocus();
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(solvedFluid(*window), QString::fromUtf8("CO\u2082"));
    menu->setCurrentIndex(menu->findText("Transmission Oil (Type F)"));
    EXPECT_EQ(solvedFluid(*window), "Transmission Oil (Type F)");
}

// ------------------------------------------------------- description, banner

TEST_F(WindowTest, DescriptionIsTheNineLinesInTimes15)
{
    QLabel *d = widget<QLabel>(*window, "description");
    const QStringList lines = d->text().split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "This Demonstration calculates the thickness of a boundary");
    EXPECT_EQ(lines[2], " of distance down the plates. You can vary the distance ");
    EXPECT_EQ(lines[3], "between the plates, fluid velocity and mateirial with sliders.");
    EXPECT_EQ(lines[8], " the fluid flow is fully developed.");
    EXPECT_EQ(d->pos(), QPoint(10, 205));
    EXPECT_EQ(d->font().pointSize(), 15);
    EXPECT_FALSE(d->font().bold());
    EXPECT_TRUE(QFontInfo(d->font()).family().startsWith("Nimbus Roman"));

    // The widest line ends a few pixels past x = 525, where the plot begins.
    const QFontMetrics fm(d->font());
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    const int lineEnd = d->x() + (d->width() + widest) / 2;
    EXPECT_GT(lineEnd, 525);
    EXPECT_LE(lineEnd, 532);
}

TEST_F(WindowTest, DescriptionCentresLinesWithTheirTrailingSpaces)
{
    // The third line has a space at each end, so its ink is centred on the
    // label; a layout that drops the trailing space shifts it half a space
    // (about 2.5 px) to the right.
    QLabel *d = widget<QLabel>(*window, "description");
    const QImage image = grabImage(d);
    const QFontMetrics fm(d->font());
    const int top = d->margin() + 2 * fm.lineSpacing();
    const QRect row(0, top, image.width(), fm.ascent());
    int left = image.width(), right = -1;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LT(left, right);
    EXPECT_NEAR((left + right + 1) / 2.0, image.width() / 2.0, 1.5);
}

TEST_F(WindowTest, BannerShowsTheEmbeddedImageCutAtTheCanvasEdge)
{
    app::BannerCanvas *banner = widget<app::BannerCanvas>(*window, "banner");
    EXPECT_EQ(banner->pos(), QPoint(10, 550));
    EXPECT_EQ(banner->size(), QSize(550, 120));

    // The embedded text is an RGBA PNG, decoded as such.
    QFile resource(":/assets/banner.png.b64");
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QImage picture = QImage::fromData(QByteArray::fromBase64(resource.readAll()), "PNG");
    ASSERT_EQ(picture.size(), QSize(530, 128));
    EXPECT_TRUE(picture.hasAlphaChannel());
    int translucent = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            translucent += qAlpha(picture.pixel(x, y)) != 255;
    EXPECT_EQ(translucent, 0);
    // The rows the canvas cuts off are blank.
    EXPECT_EQ(countPixels(picture, QRect(0, 120, 530, 8), [](QColor c) { return !isWhite(c); }), 0);

    // Drawn at (1, 0) on a white canvas: the picture's pixels, shifted by one.
    const QImage shown = grabImage(banner);
    int mismatched = 0, inked = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 530; ++x) {
            const QColor expected = picture.pixelColor(x, y);
            mismatched += shown.pixelColor(x + 1, y).rgb() != expected.rgb();
            inked += !isWhite(expected);
        }
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(inked, 1000) << "the banner has a picture on it";
    EXPECT_EQ(countPixels(shown, QRect(0, 0, 1, 120), [](QColor c) { return !isWhite(c); }), 0);
    EXPECT_EQ(countPixels(shown, QRect(531, 0, 19, 120), [](QColor c) { return !isWhite(c); }), 0);
}

// --------------------------------------------------------------------- SOLVE

TEST_F(WindowTest, MenuAndButtonStandUncoveredAtTheirPlaces)
{
    // The menu and the button stand at their places, and no widget stacked
    // above them (the description, the banner, anything made later) lies
    // over any of them. (The sliders are not free like this: the captions
    // made after them reach over their edges by design.)
    struct Placed
    {
        const char *name;
        QWidget *widget;
        QPoint pos;
    };
    const Placed inputs[] = {
        {"fluid menu", widget<QComboBox>(*window, "fluidMenu"), {300, 80}},
        {"SOLVE button", widget<QPushButton>(*window, "solveButton"), {350, 130}}};
    EXPECT_EQ(widget<QPushButton>(*window, "solveButton")->text(), "SOLVE");
    const QList<QWidget *> stack = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const Placed &p : inputs) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.widget->pos(), p.pos);
        for (qsizetype above = stack.indexOf(p.widget) + 1; above < stack.size(); ++above)
            EXPECT_FALSE(stack[above]->geometry().intersects(p.widget->geometry()))
                << stack[above]->metaObject()->className();
    }
    // The button's own text is what shows there.
    const QImage shown = grabImage(window.get());
    EXPECT_GT(countPixels(shown, widget<QPushButton>(*window, "solveButton")->geometry(),
                          [](QColor c) { return c.lightness() < 80; }),
              30);
}

TEST_F(WindowTest, SolveAtStartUpChangesNothing)
{
    // The button is hovered and focused before the first picture, so that
    // only what SOLVE itself shows could differ.
    QPushButton *button = widget<QPushButton>(*window, "solveButton");
    QTest::mouseMove(button);
    button->setFocus();
    QApplication::processEvents();
    const QImage before = grabImage(window.get());
    QTest::mouseClick(widget<QPushButton>(*window, "solveButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(window->findChildren<display::GrowthPlot *>().isEmpty());
    EXPECT_EQ(grabImage(window.get()), before);

    // A gap alone is not enough: velocity 0 still fails.
    widget<app::ScaleSlider>(*window, "gapSlider")->setValue(30);
    const QImage withGap = grabImage(window.get());
    QTest::mouseClick(widget<QPushButton>(*window, "solveButton"), Qt::LeftButton);
    EXPECT_TRUE(window->findChildren<display::GrowthPlot *>().isEmpty());
    EXPECT_EQ(grabImage(window.get()), withGap);
}

TEST_F(WindowTest, SolveWithAVelocityShowsAResult)
{
    // Air, the menu's first fluid. With no gap the layers meet at the first
    // sample past the inlet, 0.001 m, and every finite edge value is 0: the
    // vertical range is -0.05 .. 0.05, widened by 5 % of 0.1 each side.
    widget<app::ScaleSlider>(*window, "gapSlider")->setValue(0);
    widget<app::ScaleSlider>(*window, "velocitySlider")->setValue(1);
    QTest::mouseClick(widget<QPushButton>(*window, "solveButton"), Qt::LeftButton);
    ASSERT_NE(window->findChild<display::GrowthPlot *>("plot"), nullptr);
    EXPECT_EQ(widget<QLabel>(*window, "readoutValue")->text(), "0.001");
    const QCPRange range = widget<display::GrowthPlot>(*window, "plot")->yAxis->range();
    EXPECT_DOUBLE_EQ(range.lower, -0.055);
    EXPECT_DOUBLE_EQ(range.upper, 0.055);

    // 5 cm and 0.10 m/s: laminar to the meeting point, where 5 sqrt(nu x / u)
    // = H/2 gives x = u H^2 / (100 nu) = 0.1 * 0.05^2 / (100 * 1.575e-5)
    // = 0.1587 m; the first sample at or past it is 0.159 m.
    widget<app::ScaleSlider>(*window, "gapSlider")->setValue(5);
    widget<app::ScaleSlider>(*window, "velocitySlider")->setValue(10);
    QTest::mouseClick(widget<QPushButton>(*window, "solveButton"), Qt::LeftButton);
    EXPECT_EQ(widget<QLabel>(*window, "readoutValue")->text(), "0.159");
}

} // namespace

// ------------------------------------------------------------ accessibility

namespace {

struct AccessibleCase
{
    const char *objectName;
    QAccessible::Role role;
    const char *name;
};

} // namespace

TEST_F(WindowTest, InputsHaveAccessibleNamesRolesAndDescriptions)
{
    const AccessibleCase cases[] = {
        {"gapSlider", QAccessible::Slider, "Distance between plates, centimetres"},
        {"velocitySlider", QAccessible::Slider, "Inlet fluid velocity, metres per second"},
        {"fluidMenu", QAccessible::ComboBox, "Fluid"},
        {"solveButton", QAccessible::Button, "SOLVE"},
    };
    for (const AccessibleCase &c : cases) {
        SCOPED_TRACE(c.objectName);
        QWidget *input = widget<QWidget>(*window, c.objectName);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(input);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(input->accessibleName().isEmpty() ? iface->text(QAccessible::Name)
                                                    : input->accessibleName(),
                  QString::fromUtf8(c.name));
        EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty());
    }
    // Sliders say their name themselves; on Linux a combo box's name is its
    // current text, and its caption labels it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget<app::ScaleSlider>(*window, "gapSlider"))
                  ->text(QAccessible::Name),
              "Distance between plates, centimetres");
    QAccessibleInterface *menu =
        QAccessible::queryAccessibleInterface(widget<QComboBox>(*window, "fluidMenu"));
    QStringList labels;
    for (const auto &relation : menu->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
    EXPECT_TRUE(labels.contains("Choose a Fluid:")) << labels.join('|').toStdString();
}

TEST_F(WindowTest, SlidersAnnounceTheValueTheyShow)
{
    widget<app::ScaleSlider>(*window, "gapSlider")->setValue(25);
    widget<app::ScaleSlider>(*window, "velocitySlider")->setValue(50);
    QAccessibleInterface *gap =
        QAccessible::queryAccessibleInterface(widget<app::ScaleSlider>(*window, "gapSlider"));
    QAccessibleInterface *velocity =
        QAccessible::queryAccessibleInterface(widget<app::ScaleSlider>(*window, "velocitySlider"));
    EXPECT_EQ(gap->text(QAccessible::Value), "25");
    EXPECT_EQ(velocity->text(QAccessible::Value), "0.50");

    QAccessibleValueInterface *v = velocity->valueInterface();
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->currentValue().toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(v->minimumValue().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(v->maximumValue().toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(v->minimumStepSize().toDouble(), 0.01);
    v->setCurrentValue(0.73); // as assistive technology sets it
    EXPECT_EQ(widget<app::ScaleSlider>(*window, "velocitySlider")->value(), 73);

    QAccessibleValueInterface *g = gap->valueInterface();
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->currentValue().toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(g->maximumValue().toDouble(), 50.0);
}

TEST_F(WindowTest, TabVisitsTheInputsInReadingOrderThenSolve)
{
    // Then the controls of what the plot shows, right of the inputs.
    const QList<QWidget *> expected{widget<app::ScaleSlider>(*window, "gapSlider"),
                                    widget<app::ScaleSlider>(*window, "velocitySlider"),
                                    widget<QComboBox>(*window, "fluidMenu"),
                                    widget<QPushButton>(*window, "solveButton"),
                                    widget<QComboBox>(*window, "spanMenu"),
                                    widget<QPushButton>(*window, "keepButton"),
                                    widget<QPushButton>(*window, "clearKeptButton"),
                                    widget<QCheckBox>(*window, "liveOption"),
                                    widget<QPushButton>(*window, "formulasButton")};
    widget<app::ScaleSlider>(*window, "gapSlider")->setFocus();
    QList<QWidget *> visited{QApplication::focusWidget()};
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    EXPECT_EQ(visited.mid(0, expected.size()), expected);
    EXPECT_EQ(visited.back(), widget<app::ScaleSlider>(*window, "gapSlider")) << "and round again";
}

// Keep and Clear: the results kept are drawn beneath the one shown, with a
// legend, and survive new inputs and a new SOLVE; a fifth drops the oldest,
// and the window says so.
TEST_F(WindowTest, KeptResultsAreDrawnBeneathTheOneShownUntilCleared)
{
    auto *keep = widget<QPushButton>(*window, "keepButton");
    auto *clear = widget<QPushButton>(*window, "clearKeptButton");
    auto *status = widget<QLabel>(*window, "keptStatus");
    EXPECT_EQ(keep->text(), "Keep");
    EXPECT_EQ(clear->text(), "Clear");
    EXPECT_EQ(keep->pos(), QPoint(820, 80));
    EXPECT_EQ(widget<QLabel>(*window, "keepCaption")->text(), "Compare results:");
    EXPECT_FALSE(status->isVisible()) << "nothing said before anything is kept";

    const auto solveFor = [this](const char *fluid, int gap) {
        setInputs(*window, {fluid, gap, 100});
        window->solve();
    };
    const model::Inputs cases[] = {{"Air", 50, 100},
                                   {"Water", 50, 100},
                                   {"Air", 25, 100},
                                   {"Gasoline", 10, 100},
                                   {"Kerosene", 40, 100}};
    for (const model::Inputs &c : cases) {
        solveFor(c.fluid.c_str(), c.gapCm);
        QTest::mouseClick(keep, Qt::LeftButton);
    }
    EXPECT_EQ(status->text(), "Kept 4 of 4; the oldest, Air, 50 cm, 1.00 m/s, was dropped.");
    QTest::mouseClick(keep, Qt::LeftButton);
    EXPECT_EQ(status->text(), "That result is kept already.");

    // A new SOLVE keeps them: four kept beneath the result shown.
    solveFor("Air", 50);
    auto *plot = widget<display::GrowthPlot>(*window, "plot");
    const QString description = plot->accessibleDescription();
    EXPECT_TRUE(description.contains("compared with 4 kept results: Water, gap 50 cm, 1.00 m/s, "
                                     "fully developed at 20.034 m, beyond the plotted 5 m, in "
                                     "orange, dashed; Air, gap 25 cm"))
        << description.toStdString();
    EXPECT_EQ(plot->graphCount(), 2 + 2 * 4) << "two edges for each result";

    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(status->text(), "Nothing kept.");
    EXPECT_EQ(plot->graphCount(), 2);
    EXPECT_FALSE(plot->accessibleDescription().contains("compared"));
}

// "Solve while moving the sliders": off at first; on, each step solves and
// redraws at once, and the words are told once the slider rests; remembered.
TEST_F(WindowTest, LiveOptionSolvesAsTheSlidersMove)
{
    auto *live = widget<QCheckBox>(*window, "liveOption");
    const auto forget = qScopeGuard([] { QSettings("blgrowth", "blgrowth").clear(); });
    EXPECT_EQ(live->text(), "Solve while moving the sliders");
    EXPECT_FALSE(live->isChecked());
    auto *gap = widget<app::ScaleSlider>(*window, "gapSlider");
    auto *velocity = widget<app::ScaleSlider>(*window, "velocitySlider");
    gap->setValue(50);
    velocity->setValue(100);
    EXPECT_EQ(window->findChild<display::GrowthPlot *>("plot"), nullptr) << "off: SOLVE alone";

    live->setChecked(true); // solves the inputs set at once
    auto *plot = widget<display::GrowthPlot>(*window, "plot");
    EXPECT_EQ(widget<QLabel>(*window, "readoutValue")->text(), "21.502");
    gap->setValue(40); // a step of the slider, as a drag makes it
    EXPECT_EQ(widget<QLabel>(*window, "readoutValue")->text(), "18.422") << "redrawn at once";
    EXPECT_TRUE(plot->accessibleDescription().contains("gap 50 cm")) << "not told yet";
    // Told 500 ms after the last step; a busy machine may run that timer late.
    EXPECT_TRUE(QTest::qWaitFor(
        [plot] { return plot->accessibleDescription().contains("gap 40 cm"); }, 10'000))
        << "told once at rest";
    velocity->setValue(0);
    EXPECT_EQ(widget<QLabel>(*window, "readoutValue")->text(), "18.422") << "nothing at 0 m/s";

    app::MainWindow next;
    EXPECT_TRUE(widget<QCheckBox>(next, "liveOption")->isChecked()) << "remembered";
}

// F1 and the button open how blgrowth computes, with the numbers of the
// result shown, worked out by hand: Air, 50 cm, 1.00 m/s, and Water, 20 cm,
// 0.35 m/s; read out in words.
TEST_F(WindowTest, F1ShowsHowItComputesWithTheCasesNumbers)
{
    const struct
    {
        model::Inputs inputs;
        std::vector<const char *> said;
    } cases[] = {
        {{"Air", 50, 100},
         {"nu equals 1.575 times 10 to the power minus 5 square metres per second",
          "equals 3.15 metres", "equals 47.25 metres", "the entry length is 21.502 metres",
          "the first 5 metres of the plates"}},
        {{"Water", 20, 35},
         {"nu equals 8.743 times 10 to the power minus 7 square metres per second",
          "equals 0.5 metres", "equals 7.494 metres", "the entry length is 6.127 metres"}},
    };
    for (const auto &c : cases) {
        setInputs(*window, c.inputs);
        window->solve();
        QTest::keyClick(window.get(), Qt::Key_F1);
        auto *dialog = widget<QDialog>(*window, "formulasDialog");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), "How blgrowth computes");
        auto *text = widget<QTextEdit>(*dialog, "formulasText");
        const QString words = text->accessibleDescription();
        for (const char *part : c.said)
            EXPECT_TRUE(words.contains(QLatin1String(part))) << part << "\n" << words.toStdString();
        EXPECT_TRUE(text->toHtml().contains("vertical-align:sub")) << "formulas, set as such";
        dialog->close();
    }
    widget<QPushButton>(*window, "formulasButton")->click();
    EXPECT_TRUE(widget<QDialog>(*window, "formulasDialog")->isVisible()) << "the button too";
}

// The span menu: its three choices, applied at once to the result shown
// without a new SOLVE, and remembered for the next window.
TEST_F(WindowTest, SpanMenuChoosesHowMuchOfThePlatesThePlotShows)
{
    QComboBox *menu = widget<QComboBox>(*window, "spanMenu");
    const auto forgetSpan = qScopeGuard([] { QSettings("blgrowth", "blgrowth").clear(); });
    ASSERT_EQ(menu->count(), 3);
    EXPECT_EQ(menu->itemText(0), "First 5 m");
    EXPECT_EQ(menu->itemText(1), "To where the layers meet");
    EXPECT_EQ(menu->itemText(2), "All 70 m");
    EXPECT_EQ(menu->currentIndex(), 0);
    EXPECT_EQ(menu->pos(), QPoint(580, 80));
    EXPECT_EQ(widget<QLabel>(*window, "spanCaption")->text(), "Length shown:");
    EXPECT_EQ(widget<QLabel>(*window, "spanCaption")->buddy(), menu);
    EXPECT_EQ(menu->accessibleName(), "Length of plate shown in the plot");

    menu->setCurrentIndex(2); // nothing shown yet: nothing to redraw
    EXPECT_EQ(window->findChild<display::GrowthPlot *>("plot"), nullptr);
    menu->setCurrentIndex(0);

    widget<app::ScaleSlider>(*window, "gapSlider")->setValue(50);
    widget<app::ScaleSlider>(*window, "velocitySlider")->setValue(100);
    QTest::mouseClick(widget<QPushButton>(*window, "solveButton"), Qt::LeftButton);
    auto *plot = widget<display::GrowthPlot>(*window, "plot");
    EXPECT_EQ(plot->xAxis->range().upper, 5.0);

    menu->setCurrentIndex(1);
    EXPECT_EQ(plot->xAxis->range().upper, 25.0) << "a little past the 21.502 m meeting point";
    EXPECT_TRUE(plot->accessibleDescription().endsWith(
        "The plot shows the plates to 25 m, past where the layers meet."))
        << plot->accessibleDescription().toStdString();
    menu->setCurrentIndex(2);
    EXPECT_EQ(plot->xAxis->range().upper, 70.0);
    EXPECT_EQ(widget<QLabel>(*window, "readoutValue")->text(), "21.502") << "unchanged";

    app::MainWindow next;
    EXPECT_EQ(widget<QComboBox>(next, "spanMenu")->currentIndex(), 2) << "remembered";
}

TEST_F(WindowTest, EnterOrSpaceOnTheFocusedButtonSolves)
{
    widget<app::ScaleSlider>(*window, "velocitySlider")->setValue(40);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        app::MainWindow fresh;
        ASSERT_TRUE(showAndExpose(fresh));
        widget<app::ScaleSlider>(fresh, "velocitySlider")->setValue(40);
        widget<QPushButton>(fresh, "solveButton")->setFocus();
        QTest::keyClick(widget<QPushButton>(fresh, "solveButton"), key);
        EXPECT_NE(fresh.findChild<display::GrowthPlot *>("plot"), nullptr);
    }
}

TEST_F(WindowTest, CarriesTheProgramIcon)
{
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
    // The logo's red layer edges are on it.
    const QImage image = icon.pixmap(QSize(64, 64)).toImage();
    EXPECT_GT(
        countPixels(image, image.rect(),
                    [](QColor c) { return c.red() > 180 && c.green() < 80 && c.alpha() > 200; }),
        10);
}
