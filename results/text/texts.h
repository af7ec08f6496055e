// The words the window and every view of a result show: captions, the
// description, the plot's texts and what assistive technology calls each
// part. One place, so that the desktop and the browser say the same, letter
// for letter (the description's spelling included).
#pragma once

#include <string_view>

namespace results::text {

// The window.
inline constexpr std::string_view title = "Boundary Layer Growth between two Parallel Plates";
inline constexpr std::string_view heading = title;
inline constexpr std::string_view gapCaption = "Distance between Plates, H(cm):";
inline constexpr std::string_view velocityCaption = "Inlet Fluid Velocity, u(m/s):";
inline constexpr std::string_view fluidCaption = "Choose a Fluid:";
inline constexpr std::string_view solve = "SOLVE";

// Nine lines, centred on one another; the leading and trailing spaces count.
inline constexpr std::string_view description =
    "This Demonstration calculates the thickness of a boundary\n"
    " layer for flow between stationary parallel plates as a function\n"
    " of distance down the plates. You can vary the distance \n"
    "between the plates, fluid velocity and mateirial with sliders.\n"
    " The boundary layer represents the region where viscous\n"
    " forces must be taken into account due to the no-slip condition.\n"
    " Outside of the boundary layer, viscous forces are negligible.\n"
    " Once the two boundary layers meet midway between the plates,\n"
    " the fluid flow is fully developed.";

// The result: the readout above the plot and the plate bars that frame it.
inline constexpr std::string_view readoutCaption = "Entry Length = ";
inline constexpr std::string_view readoutUnit = "m";
inline constexpr std::string_view topPlate = "Top Plate";
inline constexpr std::string_view bottomPlate = "Bottom Plate";
inline constexpr std::string_view lengthCaption = "length down plate (m)";

// The plot.
inline constexpr std::string_view axisLabel = "Distance between plates(m)";
inline constexpr std::string_view laminar = "Laminar";
inline constexpr std::string_view transition = "Transition";
inline constexpr std::string_view turbulent = "Turbulent";
inline constexpr std::string_view fullyDeveloped = "Fully Developed Flow";

// What a screen reader says of the parts: the name with its unit, then the
// value, e.g. "Distance between plates, centimetres, 25".
namespace accessible {
inline constexpr std::string_view gapName = "Distance between plates, centimetres";
inline constexpr std::string_view gapDescription =
    "Gap between the two plates, from 0 to 50 cm in steps of 1 cm.";
inline constexpr std::string_view velocityName = "Inlet fluid velocity, metres per second";
inline constexpr std::string_view velocityDescription =
    "Uniform velocity of the fluid entering the channel, from 0 to 1 m/s in steps of 0.01 m/s.";
inline constexpr std::string_view fluidName = "Fluid";
inline constexpr std::string_view fluidListName = "Fluids";
inline constexpr std::string_view fluidDescription =
    "The fluid flowing between the plates; it sets the kinematic viscosity.";
inline constexpr std::string_view solveDescription =
    "Computes the boundary-layer growth for the chosen fluid, gap and velocity and plots it.";
inline constexpr std::string_view bannerName = "blgrowth logo";
inline constexpr std::string_view plotName = "Boundary-layer growth plot";
inline constexpr std::string_view topPlateName = "Top plate";
inline constexpr std::string_view bottomPlateName = "Bottom plate, length down plate in metres";
} // namespace accessible

} // namespace results::text
