// What a figure shows, decided in one place and handed whole to every view
// of it (the window's plot, a saved figure, the SVG, the page): the result
// of the last SOLVE, the results kept to compare it with, and how much of
// the plates the plot covers.
#pragma once

#include "model/solution.h"
#include "results/figure/plotspan.h"

#include <cstddef>
#include <span>

namespace results::figure {

// At most this many results are kept for comparison; keeping one more
// drops the oldest.
inline constexpr std::size_t keptMost = 4;

struct Shown
{
    // A result on its own, over the first 5 m, is what a figure showed
    // before there was a choice: a Solution stands for it.
    Shown(const model::Solution &current, // NOLINT(google-explicit-constructor)
          Span span = Span::FirstMetres, std::span<const model::Solution> kept = {})
        : current(current), span(span), kept(kept)
    {}

    const model::Solution &current; // the result of the last SOLVE
    Span span;                      // how much of the plates the plot covers
    // Kept for comparison, oldest first (at most keptMost), drawn beneath
    // the current result.
    std::span<const model::Solution> kept;
};

} // namespace results::figure
