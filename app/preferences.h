// What the window remembers from one run to the next: how much of the plates
// the plot shows, and whether it solves while the sliders move. Kept where the desktop keeps a
// program's settings (on Linux ~/.config/blgrowth/blgrowth.conf, on Windows the registry); a value
// that is missing or not understood gives the default.
#pragma once

#include "results/figure/plotspan.h"

#include <QSettings>

namespace app {

class Preferences
{
  public:
    Preferences();

    results::figure::Span span() const;
    void setSpan(results::figure::Span span);

    bool live() const;
    void setLive(bool live);

  private:
    QSettings settings_;
};

} // namespace app
