// What the page calls: the core's answers as the desktop gives them, through
// embind. Texts are UTF-8 on this side and JavaScript strings on the other.
#include "fluids.h"
#include "seriescsv.h"
#include "solution.h"
#include "solutiontable.h"
#include "summary.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace {

// The table of every window input as CSV, for one fluid or, given "", for
// all of them in table order; "" for a name outside the table.
std::string solutionTable(const std::string &fluid)
{
    std::vector<Fluid> fluids;
    for (const Fluid &f : FluidTable::fluids)
        if (fluid.empty() || f.name == fluid)
            fluids.push_back(f);
    if (fluids.empty())
        return {};
    return solutionTableCsv(fluids);
}

// Every sample of one solution as CSV, as the desktop saves it; "" when the
// inputs have no result (a fluid outside the table, a velocity of 0).
std::string seriesCsvFor(const std::string &fluid, int gapCm, int velocityHundredths)
{
    const auto solution = solveInputs({fluid, gapCm, velocityHundredths});
    return solution ? seriesCsv(*solution) : std::string();
}

// One solution told as the command line tells it: text, or JSON; "" when
// the inputs have no result.
std::string summaryFor(const std::string &fluid, int gapCm, int velocityHundredths, bool json)
{
    const auto solution = solveInputs({fluid, gapCm, velocityHundredths});
    if (!solution)
        return {};
    return json ? summaryJson(*solution) : summaryText(*solution);
}

// The fluids' names in table order, as a JavaScript array of strings.
emscripten::val fluidNames()
{
    emscripten::val names = emscripten::val::array();
    for (const Fluid &f : FluidTable::fluids)
        names.call<void>("push", std::string(f.name));
    return names;
}

} // namespace

EMSCRIPTEN_BINDINGS(blgrowth)
{
    emscripten::function("solutionTable", &solutionTable);
    emscripten::function("seriesCsv", &seriesCsvFor);
    emscripten::function("summary", &summaryFor);
    emscripten::function("fluidNames", &fluidNames);
}
