// One SOLVE of the window's inputs: the fluid's viscosity looked up, the
// slider readings turned into SI units and the growth computed. The window,
// the exported figure and data, and the command line all solve through this,
// so that they never disagree, to the last bit.
#pragma once

#include "model/growth.h"

#include <optional>
#include <string>

namespace model {

// What the window's inputs hold.
struct Inputs
{
    std::string fluid;          // a name of the fluid table, UTF-8
    int gapCm = 0;              // gap slider reading, cm
    int velocityHundredths = 0; // velocity slider reading, hundredths of a m/s
};

struct Solution
{
    Inputs inputs;
    double H = 0.0;  // plate gap, m
    double u = 0.0;  // inlet velocity, m/s
    double nu = 0.0; // kinematic viscosity, m²/s
    GrowthResult result;
};

// nullopt when there is no result: a fluid outside the table, or a velocity
// of 0 (or any input the model refuses).
std::optional<Solution> solveInputs(const Inputs &inputs);

} // namespace model
