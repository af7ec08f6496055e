/*
 * Operates the main window through its child widgets, looked up by object name, and captures what
 * it then shows. A solve sets the inputs, clicks the button and runs the event loop, so a grab
 * afterwards finds the result; the fresh-window functions do all this on a window of their own.
 * PlotPaints watches the whole application's events for plot paints.
 */
#include "tests/support/windowdriver.h"

#include "app/mainwindow.h"
#include "app/scaleslider.h"
#include "display/growthplot.h"
#include "model/fluids.h"
#include "model/sliderreading.h"
#include "tests/support/pictures.h"
#include "tests/support/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace tests::support {

namespace {
// Bounds passes, not time: a pass returns at once when no event is pending.
constexpr int kMaxSpins = 1000; // event-loop passes to wait for a paint
} // namespace

std::string describe(const model::Inputs &in)
{
    return "fluid \"" + in.fluid + "\", gap " + std::to_string(in.gapCm) + " cm, velocity " +
           std::to_string(in.velocityHundredths) + "/100 m/s";
}

bool showAndExpose(app::MainWindow &window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

void setInputs(app::MainWindow &window, const model::Inputs &in)
{
    auto *menu = widget<QComboBox>(window, "fluidMenu");
    // A fluid the menu lacks gives index -1, which leaves nothing selected rather than keeping the
    // former choice.
    menu->setCurrentIndex(menu->findText(QString::fromStdString(in.fluid)));
    widget<app::ScaleSlider>(window, "gapSlider")->setValue(in.gapCm);
    widget<app::ScaleSlider>(window, "velocitySlider")->setValue(in.velocityHundredths);
}

bool holdsInputs(const app::MainWindow &window, const model::Inputs &in)
{
    return widget<QComboBox>(window, "fluidMenu")->currentText() ==
               QString::fromStdString(in.fluid) &&
           widget<app::ScaleSlider>(window, "gapSlider")->value() == in.gapCm &&
           widget<app::ScaleSlider>(window, "velocitySlider")->value() == in.velocityHundredths;
}

void solveAsUser(app::MainWindow &window, const model::Inputs &in)
{
    setInputs(window, in);
    QTest::mouseClick(widget<QPushButton>(window, "solveButton"), Qt::LeftButton);
    QApplication::processEvents();
}

// Centimetres are hundredths of a metre, so one conversion serves both inputs: a gap of 50 becomes
// 0.5 m, a velocity of 100 becomes 1 m/s.
std::optional<model::GrowthResult> modelResult(const model::Inputs &in)
{
    const auto nu = model::FluidTable::viscosity(in.fluid);
    if (!nu)
        return std::nullopt;
    // Converted here as the window converts them, not through solveInputs(),
    // so that a test of the window checks that path too.
    return model::computeGrowth(model::fromHundredths(in.gapCm),
                                model::fromHundredths(in.velocityHundredths), *nu);
}

// Returns a null image if the window is not exposed in time.
QImage pictureOfFreshWindow(const model::Inputs &in)
{
    app::MainWindow fresh;
    if (!showAndExpose(fresh))
        return {};
    solveAsUser(fresh, in);
    return grabImage(&fresh);
}

QImage shownFigure(app::MainWindow &window)
{
    const QImage whole = grabImage(&window);
    const qreal ratio = whole.devicePixelRatio();
    // The layout is in window pixels but copy() takes image pixels: at a ratio of 2, a point at x
    // = 100 is cut at 200.
    return whole.copy(QRect(app::windowlayout::figureOrigin * ratio, display::figureSize * ratio));
}

QImage figureShownFor(const model::Inputs &in)
{
    app::MainWindow fresh;
    if (!showAndExpose(fresh))
        return {};
    solveAsUser(fresh, in);
    return shownFigure(fresh);
}

PlotPaints::PlotPaints()
{
    // A filter on the application object also sees plots created later, so the QApplication must
    // exist by now.
    qApp->installEventFilter(this);
}

PlotPaints::~PlotPaints()
{
    qApp->removeEventFilter(this);
}

// Read `before` from count() ahead of the action that repaints. If it was 3 and the count is
// already 4, this returns true without running the loop.
bool PlotPaints::waitForPaintAfter(int before)
{
    for (int spins = 0; count_ == before; ++spins) {
        if (spins > kMaxSpins)
            return false;
        QApplication::processEvents();
    }
    return true;
}

bool PlotPaints::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && qobject_cast<display::GrowthPlot *>(watched))
        ++count_;
    // Returning true would swallow the event, and the plot would not draw.
    return false;
}

} // namespace tests::support
