// The words of blgrowth, in one table: the window's captions and
// description, the figure's texts, what assistive technology calls each
// part, and the few words only the web page has. One place, so that the
// desktop and the browser say the same, letter for letter (the
// description's spelling included).
//
// How a text reaches the screen:
// - The window, the figure and its SVG ask for it by name,
//   results::text::of("gapCaption"); the name is looked up while compiling,
//   and a name that is not in the table stops the build.
// - The web page receives the whole table through its binding
//   (web/wasm/binding.cpp, texts(): an object of name -> text, no entry
//   named), and web/site/main.js fills every element that names a text:
//   data-text="gapCaption" for its content, data-aria-label="accessible.gapName"
//   and data-alt="accessible.bannerName" for those attributes.
// So adding a text is one entry here and its use: of("name") in C++, the
// attribute on the page's element. A name is the part's role, as the
// window's object names are (gapCaption, readoutUnit); "accessible." begins
// what a screen reader says and nothing shows.
#pragma once

#include "model/namedtable.h"

#include <string_view>

namespace results::text {

struct Text
{
    std::string_view name;
    std::string_view text; // UTF-8
};

inline constexpr Text texts[] = {
    // The window: its title, which is also its heading, and its inputs.
    {"title", "Boundary Layer Growth between two Parallel Plates"},
    {"gapCaption", "Distance between Plates, H(cm):"},
    {"velocityCaption", "Inlet Fluid Velocity, u(m/s):"},
    {"fluidCaption", "Choose a Fluid:"},
    {"solve", "SOLVE"},
    // Nine lines, centred on one another; the leading and trailing spaces
    // count.
    {"description", "This Demonstration calculates the thickness of a boundary\n"
                    " layer for flow between stationary parallel plates as a function\n"
                    " of distance down the plates. You can vary the distance \n"
                    "between the plates, fluid velocity and mateirial with sliders.\n"
                    " The boundary layer represents the region where viscous\n"
                    " forces must be taken into account due to the no-slip condition.\n"
                    " Outside of the boundary layer, viscous forces are negligible.\n"
                    " Once the two boundary layers meet midway between the plates,\n"
                    " the fluid flow is fully developed."},
    // Saving what is shown: the window's Ctrl+S dialog, the page's buttons.
    {"saveTitle", "Save the result"},
    {"saveFailedTitle", "Not saved"},
    // Why a file of that kind ("PNG", %1) was not made.
    {"fileNotMade", "the %1 could not be made"},
    // A saved PDF's title, before the inputs.
    {"pdfTitle", "Boundary layer growth between two parallel plates"},

    // The result: the readout above the plot and the plate bars that frame it.
    {"readoutCaption", "Entry Length = "},
    {"readoutUnit", "m"},
    {"topPlate", "Top Plate"},
    {"bottomPlate", "Bottom Plate"},
    {"lengthCaption", "length down plate (m)"},

    // The plot.
    {"axisLabel", "Distance between plates(m)"},
    {"laminar", "Laminar"},
    {"transition", "Transition"},
    {"turbulent", "Turbulent"},
    {"fullyDeveloped", "Fully Developed Flow"},

    // How much of the plates the plot shows: "First 5 m", "To where the
    // layers meet", "All 70 m" (the lengths from the model's constants).
    {"spanCaption", "Length shown:"},
    {"spanFirst", "First "},
    {"spanMeeting", "To where the layers meet"},
    {"spanAll", "All "},
    // Comparing: results kept to be drawn beneath the next ones.
    {"keepCaption", "Compare results:"},
    {"keep", "Keep"},
    {"clearKept", "Clear"},
    {"keptNone", "Nothing kept."},
    // Solving as the inputs change, and how blgrowth computes.
    {"liveOption", "Solve while moving the sliders"},
    {"formulasButton", "How it computes (F1)"},
    {"formulasExample", "No result is shown yet: the numbers below are those of Air, a 50 cm gap "
                        "and 1.00 m/s."},
    {"close", "Close"},

    // The title of what explains the model with the case's numbers
    // (results/text/formulas.h): the window's dialog, the page's section.
    {"formulasTitle", "How blgrowth computes"},

    // The page alone: it saves with three buttons where the window has
    // Ctrl+S and a file dialog.
    {"saveSvg", "SVG"},
    {"savePng", "PNG"},
    {"saveCsv", "CSV"},

    // What a screen reader says of the parts: the name with its unit, then
    // the value, e.g. "Distance between plates, centimetres, 25".
    {"accessible.gapName", "Distance between plates, centimetres"},
    {"accessible.gapDescription", "Gap between the two plates, from 0 to 50 cm in steps of 1 cm."},
    {"accessible.velocityName", "Inlet fluid velocity, metres per second"},
    {"accessible.velocityDescription", "Uniform velocity of the fluid entering the channel, from 0 "
                                       "to 1 m/s in steps of 0.01 m/s."},
    {"accessible.fluidName", "Fluid"},
    {"accessible.fluidListName", "Fluids"},
    {"accessible.fluidDescription",
     "The fluid flowing between the plates; it sets the kinematic viscosity."},
    {"accessible.solveDescription",
     "Computes the boundary-layer growth for the chosen fluid, gap and velocity and plots it."},
    {"accessible.bannerName", "blgrowth logo"},
    {"accessible.spanName", "Length of plate shown in the plot"},
    {"accessible.spanListName", "Lengths of plate"},
    {"accessible.keepDescription",
     "Keeps the result shown, to draw it beneath the next ones with a legend; up to four are kept, "
     "the oldest dropped to make room."},
    {"accessible.clearKeptDescription", "Forgets every kept result."},
    {"accessible.keptStatusName", "Kept results"},
    {"accessible.liveDescription",
     "When on, every move of a slider and every choice of fluid solves and redraws at once."},
    {"accessible.formulasDescription",
     "Opens how blgrowth computes, with the formulas and the numbers of the result shown."},
    // The page's plot, once a result is shown, is also where its cursor is
    // read with the keys (the window's plot says so through its name).
    {"accessible.plotReaderName", "Read the plot"},
    {"accessible.plotReaderHint",
     "Left and Right move the reading cursor by 1 cm, with Shift by 1 mm; Page Up and Page "
     "Down by half a metre; Home and End to the ends of the plot; Escape hides it."},
    {"accessible.plotName", "Boundary-layer growth plot"},
    {"accessible.topPlateName", "Top plate"},
    {"accessible.bottomPlateName", "Bottom plate, length down plate in metres"},
    // The page's: its velocity slider's value as read out, "0.35 m/s", is
    // the reading and this unit; and its save buttons.
    {"accessible.velocityUnit", " m/s"},
    {"accessible.saveSvg", "Save the figure as SVG"},
    {"accessible.savePng", "Save the figure as PNG, at twice the size"},
    {"accessible.saveCsv", "Save every sample as CSV"},
};
static_assert(model::namesDiffer(texts), "two texts of one name");

// The text called `name`, e.g. of("gapCaption").
consteval std::string_view of(std::string_view name)
{
    return model::named(texts, name).text;
}

} // namespace results::text
