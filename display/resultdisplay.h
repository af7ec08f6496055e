// What a successful SOLVE shows in the window: the growth plot, the
// entry-length readout above it and the two plate bars framing it.
#pragma once

#include "growth.h"

class GrowthPlot;
class PlateBar;
class QLabel;
class QWidget;

class ResultDisplay
{
  public:
    // window: the widget the results are laid on; they become its children.
    explicit ResultDisplay(QWidget *window) : window_(window) {}

    // Shows the result of a SOLVE with plate gap H (m) in place of the
    // previous one, whose plot is deleted.
    void show(const GrowthResult &result, double H);

    // Null until the first SOLVE.
    GrowthPlot *plot() const { return plot_; }
    QLabel *captionLabel() const { return label5; }
    QLabel *valueLabel() const { return label6; }
    QLabel *unitLabel() const { return label7; }
    PlateBar *topPlate() const { return C3; }
    PlateBar *bottomPlate() const { return C4; }

  private:
    void makeReadoutAndBars();
    void showValue(const GrowthResult &result);

    QWidget *window_;
    GrowthPlot *plot_ = nullptr; // a child of the window
    // Made with the first result, above its plot; later plots go under them.
    QLabel *label5 = nullptr; // "Entry Length = "
    QLabel *label6 = nullptr; // the value
    QLabel *label7 = nullptr; // "m"
    PlateBar *C3 = nullptr;   // top plate
    PlateBar *C4 = nullptr;   // bottom plate
};
