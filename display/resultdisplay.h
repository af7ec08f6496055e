// What a successful SOLVE shows in the window.
#pragma once

#include "growth.h"

class QWidget;

class ResultDisplay
{
  public:
    // window: the widget the results are laid on.
    explicit ResultDisplay(QWidget *window) : window_(window) {}

    // Shows the result of a SOLVE with plate gap H (m), in place of the
    // previous one.
    void show(const GrowthResult &result, double H);

    int solvesShown() const { return solvesShown_; }

  private:
    QWidget *window_;
    int solvesShown_ = 0;
};
