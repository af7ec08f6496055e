// What a successful SOLVE shows in the window: the growth plot, the
// entry-length readout above it and the two plate bars framing it.
#pragma once

#include "model/solution.h"
#include "results/figure/figurelayout.h"
#include "results/figure/plotcursor.h"
#include "results/figure/shown.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace display {

class GrowthPlot;
class PlateBar;
class ScaledLayout;

// Where the results go on the widget they are laid on, in its pixels: the
// top-left corners of the figure and the readout's three labels, and the
// plate bars' rectangles. The caller decides; the display keeps no
// coordinates of the window's own.
struct ResultPlacement
{
    QPoint plot;
    QPoint readoutCaption; // "Entry Length = "
    QPoint readoutValue;   // the number
    QPoint readoutUnit;    // "m"; moves right when a long value would reach under it
    QRect topPlateBar;
    QRect bottomPlateBar;

    // The same places, moved by `offset`.
    constexpr ResultPlacement translated(QPoint offset) const
    {
        return {plot + offset,
                readoutCaption + offset,
                readoutValue + offset,
                readoutUnit + offset,
                topPlateBar.translated(offset),
                bottomPlateBar.translated(offset)};
    }
};

// The results as a figure lays them out, in the figure's own pixels; a host
// that shows the figure elsewhere moves them with translated().
constexpr ResultPlacement figurePlacement()
{
    constexpr auto point = [](results::figure::Point p) { return QPoint(p.x, p.y); };
    constexpr auto rect = [](results::figure::Box b) { return QRect(b.x, b.y, b.width, b.height); };
    return {point({results::figure::plot.x, results::figure::plot.y}),
            point(results::figure::readoutCaption),
            point(results::figure::readoutValue),
            point(results::figure::readoutUnit),
            rect(results::figure::topPlateBar),
            rect(results::figure::bottomPlateBar)};
}

inline constexpr QSize figureSize{results::figure::width, results::figure::height};

class ResultDisplay
{
  public:
    // host: the widget the results are laid on; they become its children.
    // layout: the host's, when it shows its children at a scale; the results
    // are made at `placement` and handed to it as soon as they are made.
    ResultDisplay(QWidget *host, const ResultPlacement &placement, ScaledLayout *layout = nullptr)
        : host_(host), placement_(placement), layout_(layout)
    {}

    // Shows the result of a SOLVE (with how much of the plates to plot) in
    // place of the previous one. The plot, readout and bars are made with
    // the first result and then only updated. Assistive technology hears of
    // the new result: the plot's description and the readout's phrase
    // change with it.
    // With `announce` false the words change quietly (while a slider
    // moves); announce() then tells of the last result.
    void show(const results::figure::Shown &shown, bool announce = true);
    void announce();

    // Null until the first SOLVE.
    GrowthPlot *plot() const { return plot_; }
    QLabel *readoutCaption() const { return readoutCaption_; }
    QLabel *readoutValue() const { return readoutValue_; }
    QLabel *readoutUnit() const { return readoutUnit_; }
    PlateBar *topPlateBar() const { return topPlateBar_; }
    PlateBar *bottomPlateBar() const { return bottomPlateBar_; }

    // The sample the reading cursor stands on, or none while it is hidden.
    std::optional<int> cursorSample() const { return cursorSample_; }

  private:
    void makePlot();
    void makeReadoutAndBars();
    // Shows the cursor at `sample` (kept within the span shown), or hides it.
    void placeCursor(std::optional<int> sample);
    void pointAt(QPointF point);
    void showValue(const model::GrowthResult &result);
    void placeUnit();
    void describe(const results::figure::Shown &shown, bool announce);

    QWidget *host_;
    ResultPlacement placement_;
    ScaledLayout *layout_;
    // Children of the host, made with the first result; the readout and
    // bars after the plot, so that they lie above it.
    GrowthPlot *plot_ = nullptr;
    QLabel *readoutCaption_ = nullptr;
    QLabel *readoutValue_ = nullptr;
    QLabel *readoutUnit_ = nullptr;
    PlateBar *topPlateBar_ = nullptr;
    PlateBar *bottomPlateBar_ = nullptr;
    // What is shown, for the cursor to read: the result, and the plot's limits.
    std::optional<model::Solution> solution_;
    results::figure::AxisLimits xLimits_{};
    results::figure::AxisLimits yLimits_{};
    std::optional<int> cursorSample_;
    // The last result in words, as assistive technology hears it.
    QString description_;
    QString phrase_;
    bool cursorFollowsPointer_ = false;
};

} // namespace display
