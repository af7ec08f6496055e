// The one binding of the core to JavaScript, through embind: what the web
// page calls, and what the tests under Node compare with the desktop
// program, from the same module. The same model and results library
// as the desktop program, handed over as plain objects; the page shows what
// these return and computes nothing of its own. Texts are UTF-8 on this side
// and JavaScript strings on the other.
#include "model/fluids.h"
#include "model/power.h"
#include "model/sliderreading.h"
#include "model/solution.h"
#include "results/figure/figurelook.h"
#include "results/figure/figuresvg.h"
#include "results/figure/windowplaces.h"
#include "results/formats/savename.h"
#include "results/formats/seriescsv.h"
#include "results/formats/solutiontable.h"
#include "results/formats/summary.h"
#include "results/text/lengthtext.h"
#include "results/text/resultdescription.h"
#include "results/text/texts.h"
#include "results/text/velocitytext.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using emscripten::val;

namespace {

// Words only the page has: the desktop saves with Ctrl+S and a file dialog,
// the page with three buttons.
namespace pagetext {
constexpr std::string_view velocityUnit = " m/s";
constexpr std::string_view saveSvg = "SVG";
constexpr std::string_view savePng = "PNG";
constexpr std::string_view saveCsv = "CSV";
namespace accessible {
constexpr std::string_view saveGroup = "Save the result";
constexpr std::string_view saveSvg = "Save the figure as SVG";
constexpr std::string_view savePng = "Save the figure as PNG, at twice the size";
constexpr std::string_view saveCsv = "Save every sample as CSV";
} // namespace accessible
} // namespace pagetext

val str(std::string_view s)
{
    return val(std::string(s)); // embind passes std::string as UTF-8
}

val point(results::figure::Point p)
{
    val o = val::object();
    o.set("x", p.x);
    o.set("y", p.y);
    return o;
}

val box(results::figure::Box b)
{
    val o = point({b.x, b.y});
    o.set("width", b.width);
    o.set("height", b.height);
    return o;
}

// Where the window's parts stand (windowplaces.h), for the page to lay its
// own out the same way: each a point or a box, in window pixels.
val windowPlaces()
{
    namespace w = results::windowplaces;
    val o = val::object();
    o.set("gapCaption", point(w::gapCaption));
    o.set("gapSlider", point(w::gapSlider));
    o.set("velocityCaption", point(w::velocityCaption));
    o.set("velocitySlider", point(w::velocitySlider));
    o.set("fluidCaption", point(w::fluidCaption));
    o.set("fluidMenu", point(w::fluidMenu));
    o.set("banner", box(w::banner));
    o.set("description", point(w::description));
    o.set("solveButton", point(w::solveButton));
    o.set("sliderLength", w::sliderLength);
    o.set("figure", box({w::figureOrigin.x, w::figureOrigin.y, results::figure::width,
                         results::figure::height}));
    return o;
}

val texts()
{
    val t = val::object();
    t.set("title", str(results::text::title));
    t.set("heading", str(results::text::heading));
    t.set("gapCaption", str(results::text::gapCaption));
    t.set("velocityCaption", str(results::text::velocityCaption));
    t.set("fluidCaption", str(results::text::fluidCaption));
    t.set("solve", str(results::text::solve));
    t.set("description", str(results::text::description));
    t.set("saveSvg", str(pagetext::saveSvg));
    t.set("savePng", str(pagetext::savePng));
    t.set("saveCsv", str(pagetext::saveCsv));

    namespace a = results::text::accessible;
    val acc = val::object();
    acc.set("gapName", str(a::gapName));
    acc.set("gapDescription", str(a::gapDescription));
    acc.set("velocityName", str(a::velocityName));
    acc.set("velocityDescription", str(a::velocityDescription));
    acc.set("fluidName", str(a::fluidName));
    acc.set("fluidListName", str(a::fluidListName));
    acc.set("fluidDescription", str(a::fluidDescription));
    acc.set("solveDescription", str(a::solveDescription));
    acc.set("bannerName", str(a::bannerName));
    acc.set("saveGroup", str(pagetext::accessible::saveGroup));
    acc.set("saveSvg", str(pagetext::accessible::saveSvg));
    acc.set("savePng", str(pagetext::accessible::savePng));
    acc.set("saveCsv", str(pagetext::accessible::saveCsv));
    t.set("accessible", acc);

    // A saved PNG has this many pixels per figure pixel.
    t.set("savedPictureScale", results::look::savedPictureScale);
    return t;
}

val fluidNames()
{
    val names = val::array();
    for (const model::Fluid &f : model::FluidTable::fluids)
        names.call<void>("push", str(f.name));
    return names;
}

std::string defaultFluid()
{
    return std::string(model::FluidTable::defaultFluid);
}

int gapMax()
{
    return model::slider::gapMaxCm;
}

int velocityMax()
{
    return model::slider::velocityMaxHundredths;
}

// "0.35 m/s": the slider's value as a screen reader reads it.
std::string velocityValueText(int hundredths)
{
    return results::velocityText(hundredths) + std::string(pagetext::velocityUnit);
}

// What a SOLVE shows, or null when there is no result (a velocity of 0).
val solve(const std::string &fluid, int gapCm, int velocityHundredths)
{
    const auto solution = model::solveInputs({fluid, gapCm, velocityHundredths});
    if (!solution)
        return val::null();
    const model::GrowthResult &r = solution->result;
    val o = val::object();
    o.set("entryLength", r.entryLength ? str(results::lengthText(*r.entryLength)) : str(""));
    o.set("readoutPhrase", str(results::readoutPhrase(r)));
    // The figure, as every saved SVG has it.
    o.set("figureSvg", results::figureSvg(*solution));
    return o;
}

// Every sample as CSV, the bytes the desktop's `blgrowth --csv` writes;
// empty when there is no result (a fluid outside the table, a velocity of 0).
std::string csv(const std::string &fluid, int gapCm, int velocityHundredths)
{
    const auto solution = model::solveInputs({fluid, gapCm, velocityHundredths});
    return solution ? results::seriesCsv(*solution) : std::string();
}

// The same bytes for the page's download, as a Uint8Array of their own
// rather than a JavaScript string: the browser then keeps the bytes as they
// are, where from a string it would first encode 5 MB of text into UTF-8
// again (in Chromium that took longer than making the CSV). Null when there
// is no result.
val csvBytes(const std::string &fluid, int gapCm, int velocityHundredths)
{
    const std::string text = csv(fluid, gapCm, velocityHundredths);
    if (text.empty())
        return val::null();
    // A view of the module's memory, copied into an array of its own before
    // `text` goes away.
    const auto view = emscripten::typed_memory_view(
        text.size(), reinterpret_cast<const unsigned char *>(text.data()));
    return val::global("Uint8Array").new_(view);
}

// One solution told as the command line tells it: text, or JSON; "" when
// the inputs have no result.
std::string summary(const std::string &fluid, int gapCm, int velocityHundredths, bool json)
{
    const auto solution = model::solveInputs({fluid, gapCm, velocityHundredths});
    if (!solution)
        return {};
    return json ? results::summaryJson(*solution) : results::summaryText(*solution);
}

// The table of every window input as CSV, `blgrowth --table`'s bytes, for
// one fluid or, given "", for all of them; "" for a name outside the table.
std::string solutionTable(const std::string &fluid)
{
    const std::vector<model::Fluid> fluids =
        results::tableFluids(fluid.empty() ? std::nullopt : std::optional<std::string>(fluid));
    return fluids.empty() ? std::string() : results::solutionTableCsv(fluids);
}

std::string fileName(const std::string &fluid, int gapCm, int velocityHundredths)
{
    return results::suggestedFileName({fluid, gapCm, velocityHundredths});
}

} // namespace

EMSCRIPTEN_BINDINGS(blgrowth)
{
    emscripten::function("texts", &texts);
    emscripten::function("windowPlaces", &windowPlaces);
    emscripten::function("fluidNames", &fluidNames);
    emscripten::function("defaultFluid", &defaultFluid);
    emscripten::function("gapMax", &gapMax);
    emscripten::function("velocityMax", &velocityMax);
    emscripten::function("velocityText", &results::velocityText);
    emscripten::function("velocityValueText", &velocityValueText);
    emscripten::function("solve", &solve);
    emscripten::function("seriesCsv", &csv);
    emscripten::function("seriesCsvBytes", &csvBytes);
    emscripten::function("suggestedFileName", &fileName);
    emscripten::function("summary", &summary);
    emscripten::function("solutionTable", &solutionTable);
    // The model's Rex^0.2 alone, for the tests that hold its bits against
    // MPFR's on the hardest inputs (the page does not call it).
    emscripten::function("pow02", &model::pow02);
}
