/*
 * Clears the vector state first, on the same thread that then solves.
 */
#include "display/solving.h"

#include "platform/vectorstate.h"

namespace display {

std::optional<model::Solution> solveAfterDrawing(const model::Inputs &inputs)
{
    platform::clearUpperVectorState();
    return model::solveInputs(inputs);
}

} // namespace display
