// The fluids the program offers and their kinematic viscosities.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace model {

struct Fluid
{
    std::string_view name; // UTF-8, shown in the menu and used as the lookup key
    double nu;             // kinematic viscosity ν, m²/s
};

// One fixed viscosity per fluid, no temperature or pressure dependence.
// Names are compared exactly, byte for byte (case, spaces, brackets, "%",
// and the subscript two of "CO₂" all count).
class FluidTable
{
  public:
    static constexpr std::string_view defaultFluid = "Air";

    static constexpr std::array<Fluid, 16> fluids{{
        {"Air", 1.575e-05},
        {"CO\u2082", 8.337e-06},
        {"Diesel Fuel", 2.883e-06},
        {"Engine Oil 5w30", 9.684e-05},
        {"Ethylene Glycol", 1.556e-05},
        {"Ethylene Glycol 30%", 1.809e-06},
        {"Ethylene Glycol 50%", 3.21e-06},
        {"Exxon 2389(Jet Engine Fuel)", 1.957e-05},
        {"Freon 114", 2.457e-08},
        {"Gasoline", 8.472e-08},
        {"Kerosene", 2.755e-06},
        {"Marlotherm S", 3.917e-05},
        {"Transmission Oil (Type B)", 7.789e-05},
        {"Transmission Oil (Type F)", 0.0001177},
        {"Transmission Oil (Type H)", 9.153e-05},
        {"Water", 8.743e-07},
    }};

    // The viscosity of the named fluid, or nullopt when the name is not in
    // the table.
    static std::optional<double> viscosity(std::string_view name);
};

} // namespace model
