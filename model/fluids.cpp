/*
 * Finds a fluid's viscosity by a linear scan of the table, so its rows may stand in any order.
 */
#include "model/fluids.h"

#include <algorithm>

namespace model {

std::optional<double> FluidTable::viscosity(std::string_view name)
{
    const auto it = std::find_if(fluids.begin(), fluids.end(),
                                 [name](const Fluid &fluid) { return fluid.name == name; });
    if (it == fluids.end())
        return std::nullopt;
    return it->nu;
}

} // namespace model
