// What the web page calls: the same model, inputs and results library as the
// desktop program, handed to JavaScript as plain objects. The page draws what
// these return and computes nothing of its own.
#include "lengthtext.h"
#include "figurelayout.h"
#include "figurelook.h"
#include "fluids.h"
#include "plotview.h"
#include "resultdescription.h"
#include "savename.h"
#include "seriescsv.h"
#include "sliderreading.h"
#include "solution.h"
#include "texts.h"
#include "velocitytext.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <vector>

using emscripten::val;

namespace {

// Words only the page has: the desktop saves with Ctrl+S and a file dialog,
// the page with three buttons.
namespace pagetext {
// The leading space belongs to the unit: velocityValueText appends this text directly to the
// number.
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

// Takes a view so that constants and strings pass alike. The JavaScript string is made from a
// copy, so the result does not depend on the view's storage.
val str(std::string_view s)
{
    return val(std::string(s)); // embind passes std::string as UTF-8
}

// A copy of the doubles as a Float64Array (NaN marks a gap in a line).
val numbers(const std::vector<double> &values)
{
    // The memory view only points into the WebAssembly heap, which can move when it grows and
    // where the vector is soon freed. The page must therefore get an array with a buffer of its
    // own, not the view itself.
    return val::global("Float64Array")
        .new_(emscripten::typed_memory_view(values.size(), values.data()))
        .call<val>("slice");
}

val point(figure::Point p)
{
    val o = val::object();
    o.set("x", p.x);
    o.set("y", p.y);
    return o;
}

val box(figure::Box b)
{
    val o = val::object();
    o.set("x", b.x);
    o.set("y", b.y);
    o.set("width", b.width);
    o.set("height", b.height);
    return o;
}

// Boxes go out as x, y, width and height, but "area" as its four edges, so the page must not read
// the two alike.
val layout()
{
    val o = val::object();
    o.set("width", figure::width);
    o.set("height", figure::height);
    o.set("plot", box(figure::plot));
    val area = val::object();
    area.set("left", figure::areaLeft);
    area.set("right", figure::areaRight);
    area.set("top", figure::areaTop);
    area.set("bottom", figure::areaBottom);
    o.set("area", area);
    o.set("readoutCaption", point(figure::readoutCaption));
    o.set("readoutValue", point(figure::readoutValue));
    o.set("readoutUnit", point(figure::readoutUnit));
    o.set("topPlateBar", box(figure::topPlateBar));
    o.set("bottomPlateBar", box(figure::bottomPlateBar));
    o.set("plateNameCentre", point(figure::plateNameCentre));
    o.set("lengthCaptionCentre", point(figure::lengthCaptionCentre));
    o.set("savedPictureScale", look::savedPictureScale);
    return o;
}

// Nothing here depends on the inputs, so one call can serve the page for its whole life. The keys
// are the contract with the script: one renamed only here still compiles, and the page then reads
// undefined.
val texts()
{
    val t = val::object();
    t.set("title", str(text::title));
    t.set("heading", str(text::heading));
    t.set("gapCaption", str(text::gapCaption));
    t.set("velocityCaption", str(text::velocityCaption));
    t.set("fluidCaption", str(text::fluidCaption));
    t.set("solve", str(text::solve));
    t.set("description", str(text::description));
    t.set("readoutCaption", str(text::readoutCaption));
    t.set("readoutUnit", str(text::readoutUnit));
    t.set("topPlate", str(text::topPlate));
    t.set("bottomPlate", str(text::bottomPlate));
    t.set("lengthCaption", str(text::lengthCaption));
    t.set("axisLabel", str(text::axisLabel));
    t.set("saveSvg", str(pagetext::saveSvg));
    t.set("savePng", str(pagetext::savePng));
    t.set("saveCsv", str(pagetext::saveCsv));

    namespace a = text::accessible;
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
    acc.set("plotName", str(a::plotName));
    acc.set("topPlateName", str(a::topPlateName));
    acc.set("bottomPlateName", str(a::bottomPlateName));
    // The save keys repeat those of the outer object; the nesting keeps the visible caption "SVG"
    // apart from the accessible name "Save the figure as SVG".
    acc.set("saveGroup", str(pagetext::accessible::saveGroup));
    acc.set("saveSvg", str(pagetext::accessible::saveSvg));
    acc.set("savePng", str(pagetext::accessible::savePng));
    acc.set("saveCsv", str(pagetext::accessible::saveCsv));
    t.set("accessible", acc);

    t.set("layout", layout());
    return t;
}

// Keeps the table's order. JavaScript's push returns the new length, which call<void> drops.
val fluidNames()
{
    val names = val::array();
    for (const Fluid &f : FluidTable::fluids)
        names.call<void>("push", str(f.name));
    return names;
}

// Returned as std::string because embind converts that type to a JavaScript string by itself.
std::string defaultFluid()
{
    return std::string(FluidTable::defaultFluid);
}

int gapMax()
{
    return slider::gapMaxCm;
}

// Velocities cross the binding as whole hundredths, so 35 stands for 0.35 m/s and no fraction has
// to survive the trip.
int velocityMax()
{
    return slider::velocityMaxHundredths;
}

// "0.35 m/s": the slider's value as a screen reader reads it.
std::string velocityValueText(int hundredths)
{
    return velocityText(hundredths) + std::string(pagetext::velocityUnit);
}

// Each tick carries its finished label beside its value, so the page places the tick by number and
// never formats one.
val ticks(const std::vector<AxisTick> &list)
{
    val out = val::array();
    for (const AxisTick &t : list) {
        val o = val::object();
        o.set("value", t.value);
        o.set("label", str(t.label));
        out.call<void>("push", o);
    }
    return out;
}

val limits(const AxisLimits &l)
{
    val o = val::object();
    o.set("lower", l.lower);
    o.set("upper", l.upper);
    return o;
}

// Two arrays rather than one object per point, so a long line costs two copies and not thousands
// of small objects.
val edge(const EdgeLine &line)
{
    val o = val::object();
    o.set("x", numbers(line.x));
    o.set("y", numbers(line.y));
    return o;
}

val view(const PlotView &v)
{
    val o = val::object();
    o.set("xLimits", limits(v.xLimits));
    o.set("yLimits", limits(v.yLimits));
    o.set("xTicks", ticks(v.xTicks));
    o.set("yTicks", ticks(v.yTicks));
    o.set("regimeLines", numbers(v.regimeLines));
    // Inside this function the name hides the function texts() above.
    val texts = val::array();
    for (const PlotText &t : v.texts) {
        val item = val::object();
        item.set("text", str(t.text));
        item.set("x", t.x);
        item.set("y", t.y);
        texts.call<void>("push", item);
    }
    o.set("texts", texts);
    o.set("lowerEdge", edge(v.lowerEdge));
    o.set("upperEdge", edge(v.upperEdge));
    return o;
}

// What a SOLVE shows, or null when there is no result (a velocity of 0).
val solve(const std::string &fluid, int gapCm, int velocityHundredths)
{
    // The braces fill the inputs by position. Gap and velocity are both int, so swapping them
    // would compile and solve the wrong case.
    const auto solution = solveInputs({fluid, gapCm, velocityHundredths});
    if (!solution)
        return val::null();
    // Refers into solution, which must outlive every use of r below; the object returned holds
    // JavaScript values only.
    const GrowthResult &r = solution->result;
    val o = val::object();
    // The key is set even without an entry length, as an empty string, so the page tests for empty
    // text and not for a missing key. Both branches go through str because the conditional needs
    // one type.
    o.set("entryLength", r.entryLength ? str(lengthText(*r.entryLength)) : str(""));
    o.set("readoutPhrase", str(readoutPhrase(r)));
    o.set("description", str(plotDescription(*solution)));
    o.set("view", view(plotView(r, solution->H)));
    return o;
}

// Every sample as CSV, the bytes the desktop's `blgrowth --csv` writes;
// empty when there is no result.
std::string csv(const std::string &fluid, int gapCm, int velocityHundredths)
{
    // Solves afresh, since no result is kept between calls. The samples match the figure on the
    // page only if the caller passes the same three inputs it gave to solve.
    const auto solution = solveInputs({fluid, gapCm, velocityHundredths});
    return solution ? seriesCsv(*solution) : std::string();
}

// Works from the inputs without solving here, so getting a name does not show that there is a
// result to save; an empty text from csv shows that there is none.
std::string fileName(const std::string &fluid, int gapCm, int velocityHundredths)
{
    return suggestedFileName({fluid, gapCm, velocityHundredths});
}

} // namespace

// Registration runs when the module starts, so the page can call these only once the runtime is
// ready. The quoted names are what the script sees: csv goes out as "seriesCsv" and fileName as
// "suggestedFileName", the names of the library functions they wrap.
EMSCRIPTEN_BINDINGS(blgrowth_page)
{
    emscripten::function("texts", &texts);
    emscripten::function("fluidNames", &fluidNames);
    emscripten::function("defaultFluid", &defaultFluid);
    emscripten::function("gapMax", &gapMax);
    emscripten::function("velocityMax", &velocityMax);
    // Bound straight from the library, giving the number without the unit that velocityValueText
    // adds.
    emscripten::function("velocityText", &velocityText);
    emscripten::function("velocityValueText", &velocityValueText);
    emscripten::function("solve", &solve);
    emscripten::function("seriesCsv", &csv);
    emscripten::function("suggestedFileName", &fileName);
}
