// A growth plot whose edge lines run through every sample rather than the
// few points the window draws: the reference the thinned lines must match.
#pragma once

#include "display/growthplot.h"

class AllSamplesGrowthPlot : public display::GrowthPlot
{
  public:
    AllSamplesGrowthPlot() : display::GrowthPlot(nullptr, LineDetail::AllSamples) {}
};
