/*
 * Carries one set of inputs through to a complete solution, or to none as soon as the lookup or
 * the computation yields nothing.
 */
#include "model/solution.h"

#include "model/fluids.h"
#include "model/sliderreading.h"

namespace model {

std::optional<Solution> solveInputs(const Inputs &inputs)
{
    const auto nu = FluidTable::viscosity(inputs.fluid);
    if (!nu)
        return std::nullopt;
    Solution s;
    s.inputs = inputs;
    // A reading of 50 gives 0.5 m.
    s.H = fromHundredths(inputs.gapCm);
    s.u = fromHundredths(inputs.velocityHundredths);
    s.nu = *nu;
    auto result = computeGrowth(s.H, s.u, s.nu);
    if (!result)
        return std::nullopt;
    // The local is not read again, so its contents can be moved out.
    s.result = std::move(*result);
    return s;
}

} // namespace model
