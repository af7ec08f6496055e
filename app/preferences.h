// What the window remembers from one run to the next: how much of the plates
// the plot shows. Kept where the desktop keeps a program's settings (on
// Linux ~/.config/blgrowth/blgrowth.conf, on Windows the registry); a value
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

  private:
    QSettings settings_;
};

} // namespace app
