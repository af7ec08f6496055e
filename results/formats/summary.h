// One solution told on standard output: for people, or for programs.
#pragma once

#include "model/solution.h"

#include <optional>
#include <string>
#include <string_view>

namespace results::formats {

// How much of the plates a figure made with the summary shows: the span's
// key ("first", "meeting", "all") and where the plot ends, m.
struct FigureReach
{
    std::string_view span;
    double to;
};

// One item per line, lengths rounded as the window's readout writes them:
//
//   Fluid: Water
//   Gap: 20 cm
//   Velocity: 0.35 m/s
//   Kinematic viscosity: 8.743e-07 m²/s
//   Transition begins at: 0.5 m
//   Turbulent from: 7.494 m
//   Entry length: 6.127 m      (or "none within 70 m")
//
// and, when a reach is given, "Figure shows: 0 to 10 m" last.
std::string summaryText(const model::Solution &solution,
                        std::optional<FigureReach> reach = std::nullopt);

// One JSON object on one line, with the keys fluid, gap_cm, velocity_m_s,
// viscosity_m2_s, transition_m, turbulent_m and entry_length_m: the model's
// doubles in their shortest round-trip form (velocity_m_s is the velocity
// actually used), entry_length_m null when the layers do not meet; when a
// reach is given, also figure_span and figure_to_m.
std::string summaryJson(const model::Solution &solution,
                        std::optional<FigureReach> reach = std::nullopt);

// The sixteen fluids, one per line: the name, a tab, the kinematic viscosity
// in m²/s.
std::string fluidList();

} // namespace results::formats
