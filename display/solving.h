// Solving in a process that draws. Qt's painting leaves the upper halves of
// the processor's AVX registers in use (platform/vectorstate.h), and the
// model's sample passes, legacy SSE with a power at most samples, then run
// several times slower on many processors. Every solve of the window's
// goes through here, so that the state is cleared where drawing leaves it,
// not in the model, which knows nothing of drawing.
#pragma once

#include "model/solution.h"

#include <optional>

namespace display {

std::optional<model::Solution> solveAfterDrawing(const model::Inputs &inputs);

} // namespace display
