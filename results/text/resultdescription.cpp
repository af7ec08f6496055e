/*
 * Builds the spoken account of a solution by appending sentences in a fixed order: inputs, growth,
 * regimes, then where the layers meet. Both public functions branch on whether an entry length
 * exists before reading it. Lengths go through lengthText, so the description and the readout
 * phrase round alike.
 */
#include "results/text/resultdescription.h"

#include "results/text/lengthtext.h"
#include "results/text/velocitytext.h"

#include <cstdio>

namespace results {

namespace {

constexpr double kPlottedMetres = 5.0; // the plot shows the first 5 m

// "3.15 m", or "47.25 m, beyond the plotted 5 m".
std::string position(double metres)
{
    // The unrounded value is compared below: 5.0004 reads "5.0 m" yet still counts as beyond the
    // plot.
    std::string text = lengthText(metres) + " m";
    if (metres > kPlottedMetres)
        text += ", beyond the plotted 5 m";
    return text;
}

// Half the gap in centimetres, as a decimal: "25", "0.5".
std::string halfGapText(int gapCm)
{
    // Integer division drops the half, so odd gaps get it back as text: 25 gives 12, then "12.5".
    return gapCm % 2 == 0 ? std::to_string(gapCm / 2) : std::to_string(gapCm / 2) + ".5";
}

} // namespace

std::string plotDescription(const model::Solution &s)
{
    const model::GrowthResult &r = s.result;
    std::string text = s.inputs.fluid + ", gap " + std::to_string(s.inputs.gapCm) +
                       " cm, inlet velocity " + velocityText(s.inputs.velocityHundredths) +
                       " m/s. ";
    // With a gap of 0 there is no space for layers to grow into, so the sentence is left out.
    if (s.inputs.gapCm > 0)
        text += "A boundary layer grows from each plate towards the mid-plane, " +
                halfGapText(s.inputs.gapCm) + " cm from either plate. ";
    text += "The flow is laminar from the inlet; transition begins at " + position(r.xtran) +
            "; the flow is fully turbulent from " + position(r.xturb) + ". ";
    if (r.entryLength)
        text +=
            "The layers meet and the flow is fully developed at " + position(*r.entryLength) + ".";
    else
        text += "The layers do not meet within the 70 m computed.";
    return text;
}

std::string readoutPhrase(const model::GrowthResult &result)
{
    if (!result.entryLength)
        return "Entry length: the layers do not meet within 70 metres";
    return "Entry length " + lengthText(*result.entryLength) + " metres";
}

} // namespace results
