// The one binding of the core to JavaScript, through embind: what the web
// page calls, and what the tests under Node compare with the desktop
// program, from the same module. The same model and results library
// as the desktop program, handed over as plain objects; the page shows what
// these return and computes nothing of its own. Texts are UTF-8 on this side
// and JavaScript strings on the other.
//
// The core's tables (the texts, the window's look and places, the sliders'
// ranges) are handed over whole, each walked entry by entry: an entry added
// to a table reaches the page without a line here; the window's controls,
// a few measures rather than a table, are named one by one. The other
// functions compute.
#include "model/fluids.h"
#include "model/power.h"
#include "model/sliderreading.h"
#include "model/solution.h"
#include "results/figure/figurelayout.h"
#include "results/figure/figurelook.h"
#include "results/figure/figuresvg.h"
#include "results/figure/keptresults.h"
#include "results/figure/plotcursor.h"
#include "results/figure/plotdescription.h"
#include "results/figure/plotspan.h"
#include "results/figure/plotview.h"
#include "results/figure/portraitsvg.h"
#include "results/formats/savename.h"
#include "results/formats/seriescsv.h"
#include "results/formats/solutiontable.h"
#include "results/formats/summary.h"
#include "results/text/formulas.h"
#include "results/text/lengthtext.h"
#include "results/text/readoutphrase.h"
#include "results/text/texts.h"
#include "results/text/velocitytext.h"
#include "results/window/controls.h"
#include "results/window/look.h"
#include "results/window/places.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using emscripten::val;

namespace {

val str(std::string_view s)
{
    return val(std::string(s)); // embind passes std::string as UTF-8
}

// Every text of the core's table (texts.h), by name: the page fills each
// element that names one.
val texts()
{
    val o = val::object();
    for (const results::text::Text &t : results::text::texts)
        o.set(str(t.name), str(t.text));
    return o;
}

// The window's look (results/window/look.h) as the page's custom properties, by
// their names without the leading "--": each text's family, size, weight
// and colour (heading-family, heading-size, ...); the window's ground and
// ink; and the plot's faces, in which the page writes its controls (the
// window leaves those in the desktop's own font, DejaVu Sans on Debian).
val look()
{
    using results::figure::look::familyList;
    using results::figure::look::hexColour;
    val o = val::object();
    for (const results::window::look::TextLook &t : results::window::look::texts) {
        const std::string name(t.name);
        o.set(name + "-family", familyList(t.faces));
        o.set(name + "-size", std::to_string(t.pointSize) + "pt");
        o.set(name + "-weight", std::string(t.bold ? "bold" : "normal"));
        o.set(name + "-colour", hexColour(t.colour));
    }
    o.set("background", hexColour(results::window::look::background));
    o.set("ink", hexColour(results::window::look::ink));
    o.set("plot-family", familyList(results::figure::look::plotFaces));
    return o;
}

// What the window draws of its own controls (results/window/controls.h) as
// the page's custom properties, in pixels, by their names without the
// leading "--": the slider's measures (slider-focus-ring, slider-text-gap,
// slider-trough-thickness, slider-knob-length, slider-bevel) and where the
// banner's picture stands in its box (banner-image-x, banner-image-y).
val windowControls()
{
    const auto px = [](int value) { return std::to_string(value) + "px"; };
    const results::window::controls::SliderMeasures &slider = results::window::controls::slider;
    val o = val::object();
    o.set("slider-focus-ring", px(slider.focusRing));
    o.set("slider-text-gap", px(slider.textGap));
    o.set("slider-trough-thickness", px(slider.troughThickness));
    o.set("slider-knob-length", px(slider.knobLength));
    o.set("slider-bevel", px(slider.bevel));
    o.set("banner-image-x", px(results::window::controls::bannerImage.x));
    o.set("banner-image-y", px(results::window::controls::bannerImage.y));
    return o;
}

// Where the window's parts stand (results/window/places.h), for the page to lay its
// own out the same way: each a box in window pixels, by the part's name.
val windowPlaces()
{
    val o = val::object();
    for (const results::window::places::Place &p : results::window::places::places) {
        val box = val::object();
        box.set("x", p.box.x);
        box.set("y", p.box.y);
        box.set("width", p.box.width);
        box.set("height", p.box.height);
        o.set(str(p.name), box);
    }
    return o;
}

// The sliders' ranges (sliderreading.h), by slider: min, max, step, start.
val sliderRanges()
{
    val o = val::object();
    for (const model::slider::Range &r : model::slider::ranges) {
        val range = val::object();
        range.set("min", r.min);
        range.set("max", r.max);
        range.set("step", r.step);
        range.set("start", r.start);
        o.set(str(r.name), range);
    }
    return o;
}

// How much of the plates the plot can show, in the menus' order: each a key
// (what the page stores and hands back to solve) and its label.
val spanChoices()
{
    val choices = val::array();
    for (const results::figure::SpanChoice &c : results::figure::spanChoices) {
        val choice = val::object();
        choice.set("key", str(c.key));
        choice.set("label", results::figure::spanLabel(c.span));
        choices.call<void>("push", choice);
    }
    return choices;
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

// A saved PNG has this many pixels per figure pixel.
int savedPictureScale()
{
    return results::figure::look::savedPictureScale;
}

// "0.35 m/s": the slider's value as a screen reader reads it.
std::string velocityValueText(int hundredths)
{
    return results::text::velocityText(hundredths) +
           std::string(results::text::of("accessible.velocityUnit"));
}

// What the page shows now, for its cursor to read: the result of the last
// solve() that gave one, the plot's limits, and the sample the cursor
// stands on (none while it is hidden).
struct ShownNow
{
    model::Solution solution;
    results::figure::AxisLimits x;
    results::figure::AxisLimits y;
    std::optional<int> cursor;
    results::figure::Orientation orientation;
};
std::optional<ShownNow> &shownNow()
{
    static std::optional<ShownNow> shown;
    return shown;
}

// The results kept to compare, oldest first: drawn beneath the next ones
// until cleared.
std::vector<model::Solution> &kept()
{
    static std::vector<model::Solution> results;
    return results;
}

// The cursor at `sample` (kept within the span shown) as the page draws and
// announces it: the SVG group to lay over the figure, and the words.
val cursorAt(ShownNow &now, int sample)
{
    const auto range = results::figure::cursorRange(now.x);
    now.cursor = std::clamp(sample, range.first, range.last);
    const auto reading = results::figure::readingAt(now.solution, *now.cursor);
    val o = val::object();
    o.set("sample", *now.cursor);
    o.set("svg", results::figure::cursorSvg(results::figure::cursorView(
                     reading, now.x, now.y, now.solution.H, now.orientation)));
    o.set("text", results::figure::readingText(reading));
    return o;
}

// What a SOLVE shows, the plot over the span called `span` (the first for a
// key of no span), or null when there is no result (a velocity of 0): the
// figure as every saved SVG has it, and the one to show, upright for a phone
// held upright when `upright`. A cursor shown stays on its sample, within
// the new span.
val solve(const std::string &fluid, int gapCm, int velocityHundredths, const std::string &span,
          bool upright)
{
    const auto solution = model::solveInputs({fluid, gapCm, velocityHundredths});
    if (!solution)
        return val::null();
    const results::figure::Shown shown{
        *solution, results::figure::spanNamed(span).value_or(results::figure::spanChoices[0].span),
        kept()};
    const results::figure::PlotView view = results::figure::plotView(shown);
    const std::optional<int> cursor = shownNow() ? shownNow()->cursor : std::nullopt;
    const auto orientation =
        upright ? results::figure::Orientation::Portrait : results::figure::Orientation::Landscape;
    shownNow() = ShownNow{*solution, view.xLimits, view.yLimits, std::nullopt, orientation};
    const model::GrowthResult &r = solution->result;
    val o = val::object();
    o.set("entryLength", r.entryLength ? str(results::text::lengthText(*r.entryLength)) : str(""));
    o.set("readoutPhrase", str(results::text::readoutPhrase(r)));
    // The figure, as every saved SVG has it.
    o.set("figureSvg", results::figure::figureSvg(shown));
    o.set("shownSvg", upright ? val(results::figure::portraitFigureSvg(shown)) : o["figureSvg"]);
    o.set("cursor", cursor ? cursorAt(*shownNow(), *cursor) : val::null());
    return o;
}

// The cursor where the pointer is, at (x, y) in the figure's pixels; null,
// and the cursor hidden, off the plot area or with nothing shown.
val cursorAtPoint(double x, double y)
{
    namespace figure = results::figure;
    auto &now = shownNow();
    const std::optional<int> sample =
        now ? figure::sampleAtFigurePoint(now->x, x, y, now->orientation) : std::nullopt;
    if (!sample) {
        if (now)
            now->cursor.reset();
        return val::null();
    }
    return cursorAt(*now, *sample);
}

// The cursor moved by a key: "back", "forward" (1 cm), "fineBack",
// "fineForward" (1 mm), "pageBack", "pageForward" (0.5 m), "start", "end";
// from the first sample when it was hidden, and "show" puts it there (or
// leaves it where it is). Null with nothing shown.
val cursorMove(const std::string &move)
{
    using results::figure::CursorMove;
    static constexpr std::array<std::pair<std::string_view, CursorMove>, 8> kMoves{{
        {"back", CursorMove::Back},
        {"forward", CursorMove::Forward},
        {"fineBack", CursorMove::FineBack},
        {"fineForward", CursorMove::FineForward},
        {"pageBack", CursorMove::PageBack},
        {"pageForward", CursorMove::PageForward},
        {"start", CursorMove::Start},
        {"end", CursorMove::End},
    }};
    auto &now = shownNow();
    if (!now)
        return val::null();
    const auto range = results::figure::cursorRange(now->x);
    const int from = now->cursor.value_or(range.first);
    for (const auto &[name, step] : kMoves)
        if (name == move)
            return cursorAt(*now, results::figure::movedSample(from, step, range));
    return cursorAt(*now, from);
}

// Keeps the result shown to compare with the next ones (the page then shows
// it again); says what was done, or "" with nothing shown.
std::string keep()
{
    if (!shownNow())
        return {};
    const auto outcome = results::figure::keepResult(kept(), shownNow()->solution);
    return results::figure::keptStatus(kept(), outcome);
}

std::string clearKept()
{
    kept().clear();
    return results::figure::clearedStatus();
}

// How blgrowth computes, as HTML with MathML, with the numbers of the
// result shown (its span and kept results as shown): { html, note }; with
// nothing shown, an example's numbers and the note that says so.
val formulas(const std::string &span)
{
    const auto spanShown =
        results::figure::spanNamed(span).value_or(results::figure::spanChoices[0].span);
    val o = val::object();
    if (auto &now = shownNow()) {
        const results::figure::Shown shown{now->solution, spanShown, kept()};
        o.set("html",
              results::text::formulasMathml(now->solution, results::figure::plotReachWords(shown)));
        o.set("note", str(""));
        return o;
    }
    const auto example =
        model::solveInputs({std::string(model::FluidTable::defaultFluid), model::slider::gapMaxCm,
                            model::slider::velocityMaxHundredths});
    o.set("html", results::text::formulasMathml(
                      *example, results::figure::plotReachWords({*example, spanShown})));
    o.set("note", str(results::text::of("formulasExample")));
    return o;
}

void cursorHide()
{
    if (auto &now = shownNow())
        now->cursor.reset();
}

// Every sample as CSV, the bytes the desktop's `blgrowth --csv` writes;
// empty when there is no result (a fluid outside the table, a velocity of 0).
std::string csv(const std::string &fluid, int gapCm, int velocityHundredths)
{
    const auto solution = model::solveInputs({fluid, gapCm, velocityHundredths});
    return solution ? results::formats::seriesCsv(*solution) : std::string();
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
    return json ? results::formats::summaryJson(*solution)
                : results::formats::summaryText(*solution);
}

// The table of every window input as CSV, `blgrowth --table`'s bytes, for
// one fluid or, given "", for all of them; "" for a name outside the table.
std::string solutionTable(const std::string &fluid)
{
    const std::vector<model::Fluid> fluids = results::formats::tableFluids(
        fluid.empty() ? std::nullopt : std::optional<std::string>(fluid));
    return fluids.empty() ? std::string() : results::formats::solutionTableCsv(fluids);
}

std::string fileName(const std::string &fluid, int gapCm, int velocityHundredths)
{
    return results::formats::suggestedFileName({fluid, gapCm, velocityHundredths});
}

} // namespace

EMSCRIPTEN_BINDINGS(blgrowth)
{
    emscripten::function("texts", &texts);
    emscripten::function("look", &look);
    emscripten::function("windowPlaces", &windowPlaces);
    emscripten::function("windowControls", &windowControls);
    emscripten::function("sliderRanges", &sliderRanges);
    emscripten::function("savedPictureScale", &savedPictureScale);
    emscripten::function("spanChoices", &spanChoices);
    emscripten::function("fluidNames", &fluidNames);
    emscripten::function("defaultFluid", &defaultFluid);
    emscripten::function("velocityText", &results::text::velocityText);
    emscripten::function("velocityValueText", &velocityValueText);
    emscripten::function("solve", &solve);
    emscripten::function("cursorAtPoint", &cursorAtPoint);
    emscripten::function("cursorMove", &cursorMove);
    emscripten::function("cursorHide", &cursorHide);
    emscripten::function("keep", &keep);
    emscripten::function("formulas", &formulas);
    emscripten::function("clearKept", &clearKept);
    emscripten::function("seriesCsv", &csv);
    emscripten::function("seriesCsvBytes", &csvBytes);
    emscripten::function("suggestedFileName", &fileName);
    emscripten::function("summary", &summary);
    emscripten::function("solutionTable", &solutionTable);
    // The model's Rex^0.2 alone, for the tests that hold its bits against
    // MPFR's on the hardest inputs (the page does not call it).
    emscripten::function("pow02", &model::pow02);
}
