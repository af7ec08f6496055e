// Driving the main window the way a user does: the fluid menu, the two
// sliders and a click on SOLVE.
#pragma once

#include "model/growth.h"
#include "model/solution.h"

#include "app/windowlayout.h"

#include <QObject>
#include <QRect>

#include <optional>
#include <ostream>
#include <string>

namespace app {
class MainWindow;
} // namespace app

class QImage;

namespace tests::support {

// What a result covers in the window: the figure, from 5 px left of it to
// the window's right edge (the unit "m" moves right with a long value), and
// 10 px below it. The same in any two windows that show the same result.
inline constexpr QRect resultsArea{
    app::windowlayout::figureOrigin.x() - 5, app::windowlayout::figureOrigin.y(),
    app::windowlayout::initialSize.width() - (app::windowlayout::figureOrigin.x() - 5),
    display::figureSize.height() + 10};

// "fluid "Air", gap 50 cm, velocity 100/100 m/s", for messages.
std::string describe(const model::Inputs &in);

// Shows the window and waits until it is on screen.
bool showAndExpose(app::MainWindow &window);

// Chooses the fluid and sets both sliders; computes nothing.
void setInputs(app::MainWindow &window, const model::Inputs &in);

// Whether the window holds exactly these inputs.
bool holdsInputs(const app::MainWindow &window, const model::Inputs &in);

// Sets the inputs, clicks SOLVE and lets the window repaint.
void solveAsUser(app::MainWindow &window, const model::Inputs &in);

// What the model gives for these inputs, converted as the window converts
// them; nullopt for an unknown fluid or a velocity of 0.
std::optional<model::GrowthResult> modelResult(const model::Inputs &in);

// A fresh window, shown, that has had one SOLVE with `in`: the reference a
// window that has been through anything must look like.
QImage pictureOfFreshWindow(const model::Inputs &in);

// The figure `window` shows, as the window draws it: figureSize pixels from
// the figure's origin (twice as many each way at a device pixel ratio of 2).
QImage shownFigure(app::MainWindow &window);

// The figure a fresh window shows after one SOLVE with `in`: what a saved or
// copied picture of that result must be, pixel for pixel.
QImage figureShownFor(const model::Inputs &in);

// Results whose figures tell a saved picture from the window's where they
// could differ: a long readout value that pushes the unit right, all three
// regime texts and the fully-developed mark, and a gap of zero.
struct ShownFigureCase
{
    const char *label;
    model::Inputs inputs;
};
// GoogleTest names and prints a case by its label.
inline void PrintTo(const ShownFigureCase &c, std::ostream *out)
{
    *out << c.label;
}
inline const ShownFigureCase kShownFigureCases[] = {
    {"LongValue", {"Air", 50, 100}},
    {"AllRegimes", {"Freon 114", 50, 1}},
    {"GapZero", {"Water", 0, 10}},
};

// Counts the paints of growth plots in the whole application, so that a
// SOLVE can wait until its plot is on screen.
class PlotPaints : public QObject
{
  public:
    PlotPaints();
    ~PlotPaints() override;

    int count() const { return count_; }
    // Runs the event loop until a plot is painted after `before` paints were
    // counted; false when none comes.
    bool waitForPaintAfter(int before);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    int count_ = 0;
};

} // namespace tests::support
