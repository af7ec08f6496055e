// The table of every input the window can solve: each fluid, each gap from 0
// to 50 cm and each velocity from 0.01 to 1.00 m/s, with where the flow turns
// transitional and turbulent and where the layers meet.
//
// 81,600 full computations would take about a minute. Two facts make it
// fast without changing a bit of any answer: the bottom layer's thickness at
// a sample does not depend on the gap (only where it is stopped does), so
// one pass down the plates per fluid and velocity serves all 51 gaps
// (model::meetingPoints); and the entry length needs no sample past the
// meeting point for the widest gap. Every row equals what computeGrowth
// gives for its input.
#pragma once

#include "model/fluids.h"
#include "model/sliderreading.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace results::formats {

// The entry length for every gap reading 0 .. 50 cm, for one velocity u
// (m/s) and viscosity nu (m²/s): the x of the first sample whose lower edge
// reaches H/2, as computeGrowth finds it; nullopt where none does.
using EntryLengthsByGap = std::array<std::optional<double>, model::slider::gapMaxCm + 1>;
EntryLengthsByGap entryLengthsAtEveryGap(double u, double nu);

// The fluids a table covers: the one named `fluid` (exactly, UTF-8), or all
// sixteen in table order when none is named; none for a name outside the
// table.
std::vector<model::Fluid> tableFluids(const std::optional<std::string> &fluid);

// The table as CSV (RFC 4180, UTF-8, CRLF line ends), with the header
//
//   fluid,gap_cm,velocity_m_s,transition_m,turbulent_m,entry_length_m
//
// and one row per input: the fluids in the order given, then the gap, then
// the velocity. The velocity is written with two decimals, the lengths as
// the shortest decimals that read back as the model's doubles, the entry
// length empty where the layers do not meet.
std::string solutionTableCsv(const std::vector<model::Fluid> &fluids);

} // namespace results::formats
