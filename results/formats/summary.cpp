/*
 * Builds each report by appending to one string, in a fixed order of items. The text and JSON
 * forms read the same solution independently: the text rounds its positions through lengthText and
 * takes the velocity from the hundredths reading, while the JSON writes doubles with
 * shortestDecimal and passes its string values through jsonString. Both test the optional entry
 * length and reach before reading them.
 */
#include "results/formats/summary.h"

#include "model/fluids.h"
#include "results/text/decimaltext.h"
#include "results/text/lengthtext.h"
#include "results/text/velocitytext.h"

#include <cstdio>

namespace results::formats {

namespace {

// A JSON string: quotes, backslashes and control characters escaped; the
// rest, UTF-8 included, as it is.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there, pass the test and be escaped.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

} // namespace

std::string summaryText(const model::Solution &s, std::optional<FigureReach> reach)
{
    const model::GrowthResult &r = s.result;
    std::string out;
    out += "Fluid: " + s.inputs.fluid + '\n';
    out += "Gap: " + std::to_string(s.inputs.gapCm) + " cm\n";
    out += "Velocity: " + text::velocityText(s.inputs.velocityHundredths) + " m/s\n";
    out += "Kinematic viscosity: " + text::shortestDecimal(s.nu) + " m\u00b2/s\n";
    out += "Transition begins at: " + text::lengthText(r.xtran) + " m\n";
    out += "Turbulent from: " + text::lengthText(r.xturb) + " m\n";
    out +=
        "Entry length: " +
        (r.entryLength ? text::lengthText(*r.entryLength) + " m"
                       : "none within " + text::shortestFixedDecimal(model::sampledLength) + " m") +
        '\n';
    if (reach)
        out += "Figure shows: 0 to " + text::shortestFixedDecimal(reach->to) + " m\n";
    return out;
}

std::string summaryJson(const model::Solution &s, std::optional<FigureReach> reach)
{
    const model::GrowthResult &r = s.result;
    std::string out = "{";
    out += "\"fluid\":" + jsonString(s.inputs.fluid);
    out += ",\"gap_cm\":" + std::to_string(s.inputs.gapCm);
    out += ",\"velocity_m_s\":" + text::shortestDecimal(s.u);
    out += ",\"viscosity_m2_s\":" + text::shortestDecimal(s.nu);
    out += ",\"transition_m\":" + text::shortestDecimal(r.xtran);
    out += ",\"turbulent_m\":" + text::shortestDecimal(r.xturb);
    // The choice needs its parentheses: + binds tighter than ?:, so the joined text would
    // otherwise become the condition.
    out +=
        ",\"entry_length_m\":" + (r.entryLength ? text::shortestDecimal(*r.entryLength) : "null");
    // The two figure keys appear together or not at all, each bringing its own leading comma.
    if (reach) {
        out += ",\"figure_span\":" + jsonString(reach->span);
        out += ",\"figure_to_m\":" + text::shortestDecimal(reach->to);
    }
    return out + "}\n";
}

std::string fluidList()
{
    std::string out;
    for (const model::Fluid &f : model::FluidTable::fluids)
        out += std::string(f.name) + '\t' + text::shortestDecimal(f.nu) + '\n';
    return out;
}

} // namespace results::formats
