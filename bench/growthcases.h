// The two inputs the computation is timed on: the cheapest and the dearest.
#pragma once

#include "model/fluids.h"
#include "model/growth.h"
#include "model/sliderreading.h"

#include <optional>
#include <string_view>

struct GrowthCase
{
    std::string_view fluid;
    int gapCm;
    int velocity; // hundredths of a m/s
};

inline constexpr GrowthCase kLaminarCase{"Air", 50, 1};           // every sample laminar: sqrt only
inline constexpr GrowthCase kTurbulentCase{"Freon 114", 50, 100}; // almost every sample needs pow

inline std::optional<model::GrowthResult> computeCase(const GrowthCase &c)
{
    return model::computeGrowth(model::fromHundredths(c.gapCm), model::fromHundredths(c.velocity),
                                *model::FluidTable::viscosity(c.fluid));
}
