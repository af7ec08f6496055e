#include "results/text/formulas.h"

#include "model/growth.h"
#include "results/text/decimaltext.h"
#include "results/text/lengthtext.h"
#include "results/text/markup.h"
#include "results/text/velocitytext.h"

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace results::text {

namespace {

// ----------------------------------------------------------------- formulas

// How tightly a piece of formula holds together. Only the renderings that
// write a formula on one line need it: rich text brackets a sum over a slash,
// "(x − a)/(b − a)", where MathML stacks a fraction and needs none, and the
// words say "the quantity x minus a, divided by ...".
enum class Binding { Atom, Product, Sum };

// A piece of formula in all three forms at once. Every piece is built by the
// functions below from smaller ones, each form from the same forms of its
// parts, so the three cannot say different things.
struct Math
{
    std::string mathml; // one element of presentation MathML
    std::string rich;   // Qt rich text
    std::string spoken; // words
    Binding binding = Binding::Atom;
    // Its words end a group ("the quantity 1 minus f") that a comma closes
    // when more follows, so that "times delta laminar" is heard as applying
    // to the whole group.
    bool closesGroup = false;
};

std::string element(std::string_view name, const std::string &content)
{
    return "<" + std::string(name) + ">" + content + "</" + std::string(name) + ">";
}

// A variable, set in italics: x, u, ν.
Math variable(std::string_view letter, std::string_view spoken)
{
    const std::string text(letter);
    return {element("mi", text), element("i", text), std::string(spoken)};
}

// A name of more than one letter, set upright: Re, and the subscripts tran,
// turb, lam. (MathML sets an <mi> of several letters upright.)
Math name(std::string_view text)
{
    return {element("mi", std::string(text)), std::string(text), std::string(text)};
}

// A number as written, digits and point.
Math number(const std::string &digits)
{
    return {element("mn", digits), digits, digits};
}

// `base` with a subscript, spoken as a whole: Re with x is "the Reynolds
// number at x".
Math subscripted(const Math &base, const Math &index, std::string_view spoken)
{
    return {"<msub>" + base.mathml + index.mathml + "</msub>",
            base.rich + element("sub", index.rich), std::string(spoken)};
}

enum class Op { Equals, Less, Greater, AtMost, Plus, Minus, Times, Cross, Juxtaposed };

// An operator: its MathML <mo> content, its rich text with the spaces around
// it, and its words. A product written by juxtaposition, 5x, is MathML's
// invisible times, nothing on the line and nothing said.
Math op(Op o)
{
    const auto make = [](std::string_view mo, std::string_view rich, std::string_view spoken) {
        return Math{element("mo", std::string(mo)), std::string(rich), std::string(spoken)};
    };
    switch (o) {
    case Op::Equals:
        return make("=", " = ", "equals");
    case Op::Less:
        return make("&lt;", " &lt; ", "is less than");
    case Op::Greater:
        return make("&gt;", " &gt; ", "is greater than");
    case Op::AtMost:
        return make("\u2264", " \u2264 ", "is less than or equal to");
    case Op::Plus:
        return make("+", " + ", "plus");
    case Op::Minus:
        return make("\u2212", " \u2212 ", "minus");
    case Op::Times:
        return make("\u22c5", "\u00b7", "times");
    case Op::Cross:
        return make("\u00d7", " \u00d7 ", "times");
    case Op::Juxtaposed:
        break;
    }
    return make("&#x2062;", "", "");
}

// Pieces in a line, "u·x", "Re_x < 2 × 10⁵", holding together as `binding`
// says.
Math row(const std::vector<Math> &parts, Binding binding)
{
    Math out;
    out.mathml = "<mrow>";
    bool commaDue = false;
    for (const Math &part : parts) {
        out.mathml += part.mathml;
        out.rich += part.rich;
        if (part.spoken.empty())
            continue;
        if (commaDue)
            out.spoken += ',';
        if (!out.spoken.empty())
            out.spoken += ' ';
        out.spoken += part.spoken;
        commaDue = part.closesGroup;
    }
    out.mathml += "</mrow>";
    out.binding = binding;
    out.closesGroup = commaDue;
    return out;
}

Math product(const std::vector<Math> &parts)
{
    return row(parts, Binding::Product);
}

// A sum, or a relation: what binds loosest.
Math sum(const std::vector<Math> &parts)
{
    return row(parts, Binding::Sum);
}

// The words of a part that a larger piece takes whole: a sum becomes "the
// quantity ...".
std::string spokenWhole(const Math &part)
{
    return part.binding == Binding::Sum ? "the quantity " + part.spoken : part.spoken;
}

bool closesGroupWhole(const Math &part)
{
    return part.binding == Binding::Sum || part.closesGroup;
}

std::string bracketedRich(const Math &part, bool bracket)
{
    return bracket ? "(" + part.rich + ")" : part.rich;
}

Math fraction(const Math &numerator, const Math &denominator)
{
    Math out;
    out.mathml = "<mfrac>" + numerator.mathml + denominator.mathml + "</mfrac>";
    out.rich = bracketedRich(numerator, numerator.binding == Binding::Sum) + "/" +
               bracketedRich(denominator, denominator.binding != Binding::Atom);
    out.spoken = spokenWhole(numerator) + (closesGroupWhole(numerator) ? "," : "") +
                 " divided by " + spokenWhole(denominator);
    out.binding = Binding::Product;
    out.closesGroup = closesGroupWhole(denominator);
    return out;
}

// A sum in brackets: (1 − f).
Math bracketed(const Math &inner)
{
    Math out;
    out.mathml = "<mrow><mo>(</mo>" + inner.mathml + "<mo>)</mo></mrow>";
    out.rich = "(" + inner.rich + ")";
    out.spoken = "the quantity " + inner.spoken;
    out.closesGroup = true;
    return out;
}

// Rich text overlines the radicand after the root sign, as far as Qt's rich
// text can draw a root.
Math squareRoot(const Math &radicand)
{
    Math out;
    out.mathml = "<msqrt>" + radicand.mathml + "</msqrt>";
    out.rich = "\u221a<span style=\"text-decoration: overline\">" + radicand.rich + "</span>";
    out.spoken = "the square root of " + spokenWhole(radicand);
    out.closesGroup = closesGroupWhole(radicand);
    return out;
}

Math power(const Math &base, const Math &exponent)
{
    Math out;
    out.mathml = "<msup>" + base.mathml + exponent.mathml + "</msup>";
    out.rich = base.rich + element("sup", exponent.rich);
    out.spoken = base.spoken + " to the power " + exponent.spoken;
    return out;
}

// Low ≤ middle ≤ high, said as "middle is at least low and at most high".
Math between(const Math &low, const Math &middle, const Math &high)
{
    Math out = sum({low, op(Op::AtMost), middle, op(Op::AtMost), high});
    out.spoken = middle.spoken + " is at least " + low.spoken + " and at most " + high.spoken;
    out.closesGroup = false;
    return out;
}

// `value` as the significand of its shortest decimal times a power of ten,
// 1.575 × 10⁻⁵, or the significand alone when the power is 10⁰.
Math scientific(double value)
{
    const ScientificDecimal d = shortestScientific(value);
    if (d.exponent == 0)
        return number(d.significand);
    const Math magnitude = number(std::to_string(std::abs(d.exponent)));
    Math exponent = magnitude;
    if (d.exponent < 0) {
        exponent.mathml = "<mrow><mo>\u2212</mo>" + magnitude.mathml + "</mrow>";
        exponent.rich = "\u2212" + magnitude.rich;
        exponent.spoken = "minus " + magnitude.spoken;
    }
    return product({number(d.significand), op(Op::Cross), power(number("10"), exponent)});
}

enum class Unit { Metre, MetrePerSecond, SquareMetrePerSecond };

// A number and its unit, the unit upright after a space that never breaks
// the line: 1.00 m/s.
Math quantity(const Math &value, Unit unit)
{
    const std::string m = "<mi mathvariant=\"normal\">m</mi>";
    const std::string perSecond = "<mo>/</mo><mi mathvariant=\"normal\">s</mi>";
    Math u;
    switch (unit) {
    case Unit::Metre:
        u = {m, "m", "metres"};
        break;
    case Unit::MetrePerSecond:
        u = {"<mrow>" + m + perSecond + "</mrow>", "m/s", "metres per second"};
        break;
    case Unit::SquareMetrePerSecond:
        u = {"<mrow><msup>" + m + "<mn>2</mn></msup>" + perSecond + "</mrow>",
             "m" + element("sup", "2") + "/s", "square metres per second"};
        break;
    }
    Math out;
    out.mathml = "<mrow>" + value.mathml + "<mspace width=\"0.2em\"/>" + u.mathml + "</mrow>";
    out.rich = value.rich + "\u00a0" + u.rich;
    out.spoken = value.spoken + " " + u.spoken;
    out.binding = Binding::Product;
    return out;
}

Math metres(const std::string &digits)
{
    return quantity(number(digits), Unit::Metre);
}

Math equation(const Math &left, const Math &right)
{
    return sum({left, op(Op::Equals), right});
}

// ------------------------------------------------------------------- steps

// A run of a sentence: words, or a formula within the line. Made from either
// without saying so, so that a paragraph reads as its words and formulas.
struct Run
{
    Run(const char *text) : words(text) {}
    Run(std::string_view text) : words(text) {}
    Run(Math formula) : math(std::move(formula)) {}

    std::string words;
    std::optional<Math> math;
};

// A paragraph, or a formula on a line of its own.
struct Block
{
    std::vector<Run> sentence;
    std::optional<Math> display;
};

Block paragraph(std::vector<Run> runs)
{
    return {std::move(runs), std::nullopt};
}

Block display(Math formula)
{
    return {{}, std::move(formula)};
}

struct Step
{
    std::string_view heading;
    std::vector<Block> blocks;
};

// A position or length of the sampling, as few digits as it needs: 0, 0.001,
// 69.999, 70.
std::string samplingMetres(double metres)
{
    return generalDecimal(metres, 6);
}

// The table of steps, with the solution's numbers filled in.
std::vector<Step> steps(const model::Solution &s, std::string_view figureShows)
{
    const model::GrowthResult &r = s.result;
    const std::string_view fluid = s.inputs.fluid;

    const Math x = variable("x", "x");
    const Math u = variable("u", "u");
    const Math nu = variable("\u03bd", "nu");
    const Math delta = variable("\u03b4", "delta");
    const Math H = variable("H", "H");
    const Math f = variable("f", "f");
    const Math Rex = subscripted(name("Re"), x, "the Reynolds number at x");
    const Math deltaLam = subscripted(delta, name("lam"), "delta laminar");
    const Math deltaTurb = subscripted(delta, name("turb"), "delta turbulent");
    const Math xTran = subscripted(x, name("tran"), "x transition");
    const Math xTurb = subscripted(x, name("turb"), "x turbulent");
    const Math halfGap = fraction(H, number("2"));
    const Math RexTransition = scientific(model::RexTransition);
    const Math RexTurbulent = scientific(model::RexTurbulent);

    const auto atThreshold = [&](const Math &position, const Math &threshold, double at) {
        return sum({position, op(Op::Equals), fraction(product({threshold, op(Op::Times), nu}), u),
                    op(Op::Equals), metres(lengthText(at))});
    };

    // Where the layers meet, or that they do not.
    Block outcome;
    if (r.entryLength) {
        outcome = paragraph({"Here the entry length is ", metres(lengthText(*r.entryLength)), "."});
    } else {
        const double sampled = static_cast<double>(model::sampleCount) * model::sampleStep;
        const std::string_view noMeeting =
            " sampled: the layers do not meet, and there is no entry length.";
        outcome = paragraph({"Here the bottom layer does not reach ", halfGap, " within the ",
                             metres(samplingMetres(sampled)), noMeeting});
    }

    return {
        {"The local Reynolds number",
         {paragraph({"At a distance ", x, " down the plates, the local Reynolds number is:"}),
          display(equation(Rex, fraction(product({u, op(Op::Times), x}), nu))),
          paragraph({"Here ",
                     equation(u, quantity(number(velocityText(s.inputs.velocityHundredths)),
                                          Unit::MetrePerSecond)),
                     ", the inlet velocity, and ",
                     equation(nu, quantity(scientific(s.nu), Unit::SquareMetrePerSecond)),
                     ", the kinematic viscosity of ", fluid, "."})}},
        {"The thickness of each layer",
         {paragraph({"Laminar, where ", sum({Rex, op(Op::Less), RexTransition}), " (Blasius):"}),
          display(equation(delta, fraction(product({number(shortestDecimal(model::laminarFactor)),
                                                    op(Op::Juxtaposed), x}),
                                           squareRoot(Rex)))),
          paragraph({"Turbulent, where ", sum({Rex, op(Op::Greater), RexTurbulent}),
                     " (the one-seventh power law):"}),
          display(equation(delta,
                           fraction(product({number(shortestDecimal(model::turbulentFactor)),
                                             op(Op::Juxtaposed), x}),
                                    power(Rex, number(shortestDecimal(model::turbulentPower)))))),
          paragraph({"In transition, where ", between(RexTransition, Rex, RexTurbulent),
                     ", a linear blend of the two, the laminar thickness ", deltaLam,
                     " and the turbulent one ", deltaTurb, ":"}),
          display(equation(delta, sum({product({bracketed(sum({number("1"), op(Op::Minus), f})),
                                                op(Op::Times), deltaLam}),
                                       op(Op::Plus), product({f, op(Op::Times), deltaTurb})}))),
          paragraph({"The weight ", f, " grows from 0 where the transition begins, at ", xTran,
                     ", to 1 where the flow becomes turbulent, at ", xTurb, ":"}),
          display(equation(
              f, fraction(sum({x, op(Op::Minus), xTran}), sum({xTurb, op(Op::Minus), xTran})))),
          paragraph({"They are where ", Rex, " reaches the two thresholds:"}),
          display(atThreshold(xTran, RexTransition, r.xtran)),
          display(atThreshold(xTurb, RexTurbulent, r.xturb))}},
        {"Where the layers meet",
         {paragraph({"The layer on the bottom plate grows up from it, and the layer on the top "
                     "plate, its mirror image, grows down. Each stops at the mid-plane, half the "
                     "gap from either plate. With the gap ",
                     // Whole centimetres: two decimals are the gap's reading exactly.
                     equation(H, metres(roundedFixedDecimal(s.H, 2))),
                     " here, each layer stops at:"}),
          display(equation(halfGap, metres(lengthText(s.H / 2.0)))),
          paragraph(
              {"The plates are sampled every ", metres(samplingMetres(model::sampleStep)),
               ", from ", equation(x, number(samplingMetres(model::samplePosition(0)))), " to ",
               equation(x, metres(samplingMetres(
                               model::samplePosition(static_cast<int>(model::sampleCount) - 1)))),
               ". The entry length is ", x, " at the first sample where the bottom layer reaches ",
               halfGap, ": there the two layers meet, and the flow becomes fully developed."}),
          outcome}},
        {"What the figure shows",
         {paragraph({"The figure shows ", figureShows,
                     ". Dashed lines mark where the transition begins, at ",
                     equation(xTran, metres(lengthText(r.xtran))),
                     ", and where the flow becomes turbulent, at ",
                     equation(xTurb, metres(lengthText(r.xturb))),
                     ", wherever they fall within it."}),
          paragraph({"The model computes ",
                     power(Rex, number(shortestDecimal(model::turbulentPower))),
                     " correctly rounded, as the double nearest its exact value, so every platform "
                     "computes the same thicknesses to the last bit, whatever its C library, and "
                     "draws the same figure."})}},
    };
}

std::string headingOf(std::size_t index, const Step &step)
{
    return std::to_string(index + 1) + ". " + std::string(step.heading);
}

// ---------------------------------------------------------------- renderings

std::string mathElement(const Math &formula, bool block)
{
    return std::string("<math xmlns=\"http://www.w3.org/1998/Math/MathML\"") +
           (block ? " display=\"block\"" : "") + " alttext=\"" + markupEscaped(formula.spoken) +
           "\">" + formula.mathml + "</math>";
}

} // namespace

std::string formulasMathml(const model::Solution &solution, std::string_view figureShows)
{
    const std::vector<Step> table = steps(solution, figureShows);
    std::string out = "<div class=\"formulas\">\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        out += element("h3", markupEscaped(headingOf(i, table[i]))) + "\n";
        for (const Block &block : table[i].blocks) {
            if (block.display) {
                out += mathElement(*block.display, true) + "\n";
                continue;
            }
            std::string text;
            for (const Run &run : block.sentence)
                text += run.math ? mathElement(*run.math, false) : markupEscaped(run.words);
            out += element("p", text) + "\n";
        }
    }
    return out + "</div>\n";
}

std::string formulasRichText(const model::Solution &solution, std::string_view figureShows)
{
    const std::vector<Step> table = steps(solution, figureShows);
    std::string out;
    for (std::size_t i = 0; i < table.size(); ++i) {
        out += element("h3", markupEscaped(headingOf(i, table[i]))) + "\n";
        for (const Block &block : table[i].blocks) {
            if (block.display) {
                out += "<p align=\"center\">" + block.display->rich + "</p>\n";
                continue;
            }
            std::string text;
            for (const Run &run : block.sentence)
                text += run.math ? run.math->rich : markupEscaped(run.words);
            out += element("p", text) + "\n";
        }
    }
    return out;
}

std::string formulasPlainText(const model::Solution &solution, std::string_view figureShows)
{
    const std::vector<Step> table = steps(solution, figureShows);
    std::string out;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += headingOf(i, table[i]) + "\n";
        for (const Block &block : table[i].blocks) {
            // A formula on its own line is a sentence of its own.
            if (block.display) {
                out += block.display->spoken + ".\n";
                continue;
            }
            for (const Run &run : block.sentence)
                out += run.math ? run.math->spoken : run.words;
            out += '\n';
        }
    }
    return out;
}

} // namespace results::text
