// What a screen reader gets of the result: the plot described in words with
// the numbers the figure shows, the readout as one phrase, no nameless part
// of the window, and word of every new result.
#include "app/bannercanvas.h"
#include "app/mainwindow.h"
#include "app/scaleslider.h"
#include "display/growthplot.h"
#include "display/platebar.h"
#include "results/figure/plotdescription.h"
#include "tests/support/widgets.h"
#include "tests/support/windowdriver.h"

#include "tests/named_cases.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace tests::support;

namespace {

// One set of inputs with the whole text expected for it. PlotDescription checks the text straight
// from plotDescription, and AccessiblePlot checks it again through the window. If only the second
// fails, the wording is right and the way to the screen reader is not.
struct DescriptionCase
{
    const char *label;
    // Fluid name, gap in whole centimetres, velocity in hundredths of a metre per second:
    // {"Water", 0, 37} is described as a gap of 0 cm and 0.37 m/s.
    model::Inputs inputs;
    // Compared whole, punctuation included. A distance past 5 m is followed by "beyond the plotted
    // 5 m": for Air at 50 cm and 1.00 m/s, 3.15 m stands alone while 47.25 m and 21.502 m carry
    // the phrase. With a gap of 0 the sentence about the growing layers drops out.
    const char *description;
};

// What the plot's description says, written out: the README's example
// (Air, 50 cm, 1.00 m/s) among them.
const DescriptionCase kDescriptionCases[] = {
    DescriptionCase{"BothRegimeLinesInView",
                    {"Freon 114", 50, 100},
                    "Freon 114, gap 50 cm, inlet velocity 1.00 m/s. A boundary layer grows "
                    "from each plate towards the mid-plane, 25 cm from either plate. The flow "
                    "is laminar from the inlet; transition begins at 0.005 m; the flow is "
                    "fully turbulent from 0.074 m. The layers meet and the flow is fully "
                    "developed at 48.93 m, beyond the plotted 5 m."},
    DescriptionCase{"MeetingBeyondTheFigure",
                    {"Air", 50, 100},
                    "Air, gap 50 cm, inlet velocity 1.00 m/s. A boundary layer grows from "
                    "each plate towards the mid-plane, 25 cm from either plate. The flow is "
                    "laminar from the inlet; transition begins at 3.15 m; the flow is fully "
                    "turbulent from 47.25 m, beyond the plotted 5 m. The layers meet and the "
                    "flow is fully developed at 21.502 m, beyond the plotted 5 m."},
    DescriptionCase{"MeetingInViewRegimesBeyond",
                    {"Air", 3, 1},
                    "Air, gap 3 cm, inlet velocity 0.01 m/s. A boundary layer grows from "
                    "each plate towards the mid-plane, 1.5 cm from either plate. The flow is "
                    "laminar from the inlet; transition begins at 315.0 m, beyond the "
                    "plotted 5 m; the flow is fully turbulent from 4725.0 m, beyond the "
                    "plotted 5 m. The layers meet and the flow is fully developed at "
                    "0.006 m."},
    DescriptionCase{"GapZero",
                    {"Water", 0, 37},
                    "Water, gap 0 cm, inlet velocity 0.37 m/s. The flow is laminar from the "
                    "inlet; transition begins at 0.473 m; the flow is fully turbulent from "
                    "7.089 m, beyond the plotted 5 m. The layers meet and the flow is fully "
                    "developed at 0.001 m."},
};

class PlotDescription : public testing::TestWithParam<DescriptionCase>
{
};

TEST_P(PlotDescription, SaysWhatTheFigureShows)
{
    const DescriptionCase &c = GetParam();
    // The solution is dereferenced at once, so a case belongs in the table only if its inputs have
    // one.
    EXPECT_EQ(results::figure::plotDescription(*model::solveInputs(c.inputs)), c.description);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotDescription, testing::ValuesIn(kDescriptionCases), CaseLabel());

// ------------------------------------------------------------- the window

// Collects what the window tells assistive technology while it lives.
class HeardEvents
{
  public:
    // Sets heard_ before installing the handler, so that the first event already has a list to go
    // to. Qt hands back the handler it replaces, which the destructor needs.
    HeardEvents()
    {
        heard_ = &events_;
        previous_ = QAccessible::installUpdateHandler(&HeardEvents::hear);
    }
    // Undoes the constructor in reverse: Qt stops calling hear before the list it writes to goes
    // away.
    ~HeardEvents()
    {
        QAccessible::installUpdateHandler(previous_);
        heard_ = nullptr;
    }

    struct Event
    {
        // Kept to compare addresses in count and not followed there, so an event may outlast its
        // object.
        QObject *object;
        QAccessible::Event type;
    };
    const std::vector<Event> &events() const { return events_; }
    int count(QObject *object, QAccessible::Event type) const
    {
        int n = 0;
        for (const Event &e : events_)
            n += e.object == object && e.type == type;
        return n;
    }
    void clear() { events_.clear(); }

  private:
    // Qt takes a plain function pointer here, so this is static and finds its list through heard_.
    // It copies what it needs, as the event belongs to the sender, and does not call previous_: an
    // earlier handler hears nothing meanwhile.
    static void hear(QAccessibleEvent *event)
    {
        if (heard_)
            heard_->push_back({event->object(), event->type()});
    }
    // Shared by the whole class, so only one HeardEvents may live at a time. A second would take
    // over the events, and its end would leave the first one deaf.
    static inline std::vector<Event> *heard_ = nullptr;
    std::vector<Event> events_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

// Whether Qt talks to an accessibility bus: only then does it pass on what
// changes. It joins the bus a moment after start.
bool accessibilityBusJoined()
{
    // At most 100 rounds of 20 ms, about two seconds, ending as soon as Qt is active.
    for (int i = 0; i < 100 && !QAccessible::isActive(); ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
    // Asked again because the loop may have ended either by joining or by running out of rounds.
    return QAccessible::isActive();
}

class AccessibleResult : public testing::Test
{
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
    // window that never showed.
    void SetUp() override { ASSERT_TRUE(showAndExpose(window)); }

    // Qt keeps and frees these interfaces; callers must not delete them.
    QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

    app::MainWindow window;
};

TEST_F(AccessibleResult, ReadoutIsOnePhrase)
{
    solveAsUser(window, {"Air", 50, 100});
    EXPECT_EQ(of(widget<QLabel>(window, "readoutCaption"))->text(QAccessible::Name),
              "Entry length 21.502 metres");
    // The number and the unit are in that phrase, not beside it.
    QAccessibleInterface *root = of(&window);
    // indexOfChild gives -1 for what is not a child, so the two labels must be absent from the
    // root's children.
    for (QWidget *fragment : {static_cast<QWidget *>(widget<QLabel>(window, "readoutValue")),
                              static_cast<QWidget *>(widget<QLabel>(window, "readoutUnit"))})
        EXPECT_EQ(root->indexOfChild(of(fragment)), -1);
    // Looks by name as well, in case some other direct child repeats the bare number or unit.
    for (int i = 0; i < root->childCount(); ++i) {
        const QString name = root->child(i)->text(QAccessible::Name);
        EXPECT_NE(name, "21.502");
        EXPECT_NE(name, "m");
    }
}

// Takes WithParamInterface, not TestWithParam, because AccessibleResult is already a testing::Test
// and a second such base would clash.
class AccessiblePlot : public AccessibleResult, public testing::WithParamInterface<DescriptionCase>
{
};

TEST_P(AccessiblePlot, IsANamedChartWithTheResultInWords)
{
    const DescriptionCase &c = GetParam();
    solveAsUser(window, c.inputs);
    QAccessibleInterface *plot = of(widget<display::GrowthPlot>(window, "plot"));
    EXPECT_EQ(plot->role(), QAccessible::Chart);
    EXPECT_EQ(plot->text(QAccessible::Name), "Boundary-layer growth plot");
    EXPECT_EQ(plot->text(QAccessible::Description).toStdString(), c.description);
}

INSTANTIATE_TEST_SUITE_P(Cases, AccessiblePlot, testing::ValuesIn(kDescriptionCases), CaseLabel());

// Every object of the window's tree, depth first.
void collect(QAccessibleInterface *node, std::vector<QAccessibleInterface *> &all)
{
    all.push_back(node);
    // Puts a parent before its children and passes over indexes for which Qt gives no interface.
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface *child = node->child(i))
            collect(child, all);
}

TEST_F(AccessibleResult, NothingInTheWindowIsNameless)
{
    solveAsUser(window, {"Gasoline", 47, 2});
    std::vector<QAccessibleInterface *> all;
    collect(of(&window), all);
    // Without a minimum, a tree that came out almost empty would pass the loop below with next to
    // nothing checked.
    ASSERT_GT(all.size(), 15u);
    for (QAccessibleInterface *node : all) {
        const QString name = node->text(QAccessible::Name);
        // Trimmed first, so a name of spaces alone counts as none.
        EXPECT_FALSE(name.trimmed().isEmpty())
            << node->object()->metaObject()->className() << " role " << node->role();
    }
    EXPECT_EQ(of(widget<display::PlateBar>(window, "topPlateBar"))->text(QAccessible::Name),
              "Top plate");
    EXPECT_EQ(of(widget<display::PlateBar>(window, "bottomPlateBar"))->text(QAccessible::Name),
              "Bottom plate, length down plate in metres");
    EXPECT_EQ(of(widget<app::BannerCanvas>(window, "banner"))->role(), QAccessible::Graphic);
}

// Runs where Qt has an accessibility bus to speak to (CTest runs it so, on a
// private one); elsewhere Qt passes nothing on, and there is nothing to see.
TEST_F(AccessibleResult, EverySolveSaysTheResultChangedAndAFailedOneSaysNothing)
{
    if (!accessibilityBusJoined()) {
        // The variable marks a run that was promised a bus. There a skip would hide that the test
        // never ran, so it fails instead.
        if (qEnvironmentVariableIsSet("BLGROWTH_IN_ACCESSIBILITY_SESSION"))
            FAIL() << "Qt did not join the accessibility bus";
        GTEST_SKIP() << "no accessibility bus (see tests/with_accessibility_bus.sh)";
    }
    // Solved before listening, so that the next solve replaces a result already on screen.
    solveAsUser(window, {"Air", 50, 100});
    HeardEvents heard;
    setInputs(window, {"Engine Oil 5w30", 1, 100});
    // Drops what setting the inputs caused; the counts below then belong to solve() alone.
    heard.clear();
    window.solve();
    EXPECT_EQ(
        heard.count(widget<display::GrowthPlot>(window, "plot"), QAccessible::DescriptionChanged),
        1);
    EXPECT_EQ(heard.count(widget<QLabel>(window, "readoutCaption"), QAccessible::NameChanged), 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget<QLabel>(window, "readoutCaption"))
                  ->text(QAccessible::Name),
              "Entry length 0.011 metres");

    // The same inputs again: a result all the same, and said again.
    heard.clear();
    window.solve();
    EXPECT_EQ(heard.count(widget<QLabel>(window, "readoutCaption"), QAccessible::NameChanged), 1);

    // Velocity 0 changes nothing on screen, and tells nothing.
    widget<app::ScaleSlider>(window, "velocitySlider")->setValue(0);
    // Moving the slider may itself be announced, so its events are dropped before the solve.
    heard.clear();
    window.solve();
    // Stricter than the counts above: no event of any type, from any object.
    EXPECT_TRUE(heard.events().empty()) << heard.events().size() << " events";
}

} // namespace
