#include "results/figure/plotdescription.h"

#include "results/figure/figurelook.h"
#include "results/figure/plotview.h"
#include "results/text/decimaltext.h"
#include "results/text/lengthtext.h"
#include "results/text/velocitytext.h"

namespace results::figure {

namespace {

// "3.15 m", or "47.25 m, beyond the plotted 5 m" where the plot ends at
// `plotted` m.
std::string position(double metres, double plotted)
{
    std::string text = text::lengthText(metres) + " m";
    if (metres > plotted)
        text += ", beyond the plotted " + text::shortestFixedDecimal(plotted) + " m";
    return text;
}

// How far the plot reaches, said where it is not the first 5 m. Short of
// the whole 70 m it reaches only past the meeting point.
std::string reach(figure::Span span, double plotted)
{
    if (span == figure::Span::FirstMetres)
        return "";
    if (plotted >= model::sampledLength)
        return " The plot shows all " + text::shortestFixedDecimal(model::sampledLength) +
               " m computed.";
    return " The plot shows the plates to " + text::shortestFixedDecimal(plotted) +
           " m, past where the layers meet.";
}

// Half the gap in centimetres, as a decimal: "25", "0.5".
std::string halfGapText(int gapCm)
{
    return gapCm % 2 == 0 ? std::to_string(gapCm / 2) : std::to_string(gapCm / 2) + ".5";
}

// What the current result is compared with, each kept result with its
// look: " Drawn in red, solid, and compared with 2 kept results: Water,
// gap 50 cm, 1.00 m/s, fully developed at 6.127 m, in blue, dashed; ...".
std::string compared(const figure::Shown &shown, double plotted)
{
    if (shown.kept.empty())
        return "";
    const look::CaseLook &now = look::currentLook;
    std::string text = " Drawn in " + std::string(now.colourName) + ", " +
                       std::string(now.dashName) + ", and compared with " +
                       std::to_string(shown.kept.size()) +
                       (shown.kept.size() == 1 ? " kept result: " : " kept results: ");
    for (std::size_t i = 0; i < shown.kept.size() && i < figure::keptMost; ++i) {
        const model::Solution &k = shown.kept[i];
        const look::CaseLook &l = look::keptLooks[i];
        text +=
            (i ? "; " : "") + k.inputs.fluid + ", gap " + std::to_string(k.inputs.gapCm) + " cm, " +
            text::velocityText(k.inputs.velocityHundredths) + " m/s, " +
            (k.result.entryLength ? "fully developed at " + position(*k.result.entryLength, plotted)
                                  : std::string("not fully developed within the computed length")) +
            ", in " + std::string(l.colourName) + ", " + std::string(l.dashName);
    }
    return text + ".";
}

} // namespace

std::string plotReachWords(const figure::Shown &shown)
{
    const double plotted = shownLimits(shown).upper;
    if (plotted >= model::sampledLength)
        return "all " + text::shortestFixedDecimal(model::sampledLength) + " metres of the plates";
    if (shown.span == figure::Span::FirstMetres)
        return "the first " + text::shortestFixedDecimal(plotted) + " metres of the plates";
    return "the plates to " + text::shortestFixedDecimal(plotted) +
           " metres, past where the layers meet";
}

std::string plotDescription(const figure::Shown &shown)
{
    const model::Solution &s = shown.current;
    const figure::Span span = shown.span;
    const model::GrowthResult &r = s.result;
    const double plotted = shownLimits(shown).upper;
    std::string text = s.inputs.fluid + ", gap " + std::to_string(s.inputs.gapCm) +
                       " cm, inlet velocity " + text::velocityText(s.inputs.velocityHundredths) +
                       " m/s. ";
    if (s.inputs.gapCm > 0)
        text += "A boundary layer grows from each plate towards the mid-plane, " +
                halfGapText(s.inputs.gapCm) + " cm from either plate. ";
    text += "The flow is laminar from the inlet; transition begins at " +
            position(r.xtran, plotted) + "; the flow is fully turbulent from " +
            position(r.xturb, plotted) + ". ";
    if (r.entryLength)
        text += "The layers meet and the flow is fully developed at " +
                position(*r.entryLength, plotted) + ".";
    else
        text += "The layers do not meet within the " +
                text::shortestFixedDecimal(model::sampledLength) + " m computed.";
    return text + reach(span, plotted) + compared(shown, plotted);
}

} // namespace results::figure
