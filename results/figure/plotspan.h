// How much of the plates the figure shows. The model samples 70 m; the
// figure shows the first 5 m by default, where the layers of most cases are
// still growing, or runs on to where the layers meet, or shows all 70 m.
// One table of the choices: the window's menu, the page's, the command
// line's --span and the stored preference all name a span by its key.
#pragma once

#include "model/growth.h"
#include "results/figure/axislimits.h"

#include <optional>
#include <string>
#include <string_view>

namespace results::figure {

enum class Span { FirstMetres, ToMeeting, Whole };

struct SpanChoice
{
    Span span;
    std::string_view key; // what --span, the settings and the page call it
};

// In the order the menus list them; the first is the default.
inline constexpr SpanChoice spanChoices[] = {
    {Span::FirstMetres, "first"},
    {Span::ToMeeting, "meeting"},
    {Span::Whole, "all"},
};

inline constexpr double firstMetres = 5.0; // m, the default figure's reach

// The span a key names; nullopt for any other text.
std::optional<Span> spanNamed(std::string_view key);
std::string_view spanKey(Span span);

// What the menus call it: "First 5 m", "To where the layers meet", "All 70 m".
std::string spanLabel(Span span);

// The horizontal limits of the figure of `result` over `span`, m: from the
// inlet to 5 m, or to 70 m, or a little past the meeting point: to the tick
// next past 1.1 times the entry length, so that the meeting point and its
// text stand inside the plot, but never less than a hundredth of a metre
// (ten samples, for the 1 mm entry length of a zero gap) nor more than the
// 70 m sampled. Where the layers do not meet, the whole 70 m.
AxisLimits spanLimits(Span span, const model::GrowthResult &result);

// The same for several results drawn together: to where the layers of the
// last of them meet, `farthestMeeting`, or (nullopt) the whole 70 m where
// the layers of one of them do not meet.
AxisLimits spanLimits(Span span, std::optional<double> farthestMeeting);

} // namespace results::figure
