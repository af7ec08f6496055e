#include "results/figure/plotspan.h"

#include "results/figure/axisticks.h"
#include "results/figure/plotview.h"
#include "results/text/decimaltext.h"
#include "results/text/texts.h"

#include <algorithm>
#include <cmath>

namespace results::figure {

namespace {
// Room past the meeting point, as a share of the entry length: enough for
// the turned "Fully Developed Flow" text beside it.
constexpr double kPastMeeting = 1.1;
// The least reach of a figure that runs to the meeting point, m.
constexpr double kLeastReach = 0.01;
} // namespace

std::optional<Span> spanNamed(std::string_view key)
{
    for (const SpanChoice &c : spanChoices)
        if (c.key == key)
            return c.span;
    return std::nullopt;
}

std::string_view spanKey(Span span)
{
    for (const SpanChoice &c : spanChoices)
        if (c.span == span)
            return c.key;
    return spanChoices[0].key;
}

std::string spanLabel(Span span)
{
    switch (span) {
    case Span::FirstMetres:
        return std::string(text::of("spanFirst")) + text::shortestFixedDecimal(firstMetres) + " m";
    case Span::ToMeeting:
        return std::string(text::of("spanMeeting"));
    case Span::Whole:
        break;
    }
    return std::string(text::of("spanAll")) + text::shortestFixedDecimal(model::sampledLength) +
           " m";
}

AxisLimits spanLimits(Span span, const model::GrowthResult &result)
{
    return spanLimits(span, result.entryLength);
}

AxisLimits spanLimits(Span span, std::optional<double> farthestMeeting)
{
    switch (span) {
    case Span::FirstMetres:
        return {0.0, firstMetres};
    case Span::ToMeeting:
        if (farthestMeeting) {
            const double reach = std::max(kPastMeeting * *farthestMeeting, kLeastReach);
            // The plot's own tick step over that reach, so that the limit is
            // a tick and the ticks below it are those the plot shows.
            const double step = tickStep(reach, plotview::xTickCount);
            return {0.0, std::min(std::ceil(reach / step) * step, model::sampledLength)};
        }
        break;
    case Span::Whole:
        break;
    }
    return {0.0, model::sampledLength};
}

} // namespace results::figure
