// Every sample of a solution as CSV data (RFC 4180, UTF-8, CRLF line ends):
//
//   x_m,lower_edge_m,upper_edge_m,reynolds,regime
//
// then one row per sample in order of increasing x. Numbers are the model's
// doubles in their shortest round-trip form, so that a reader gets them back
// exactly; an edge that is not a number (the first sample's) is an empty
// field. `reynolds` is the local Reynolds number the model computes there,
// and `regime` its regime by the model's own thresholds: laminar, transition
// or turbulent.
#pragma once

#include "model/solution.h"

#include <string>

namespace results::formats {

std::string seriesCsv(const model::Solution &solution);

// The word the CSV data uses for a regime.
const char *regimeName(model::Regime regime);

} // namespace results::formats
