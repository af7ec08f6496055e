// What a figure shows, decided in one place and handed whole to every view
// of it (the window's plot, a saved figure, the SVG, the page): the result
// of the last SOLVE and how much of the plates the plot covers.
#pragma once

#include "model/solution.h"
#include "results/figure/plotspan.h"

namespace results::figure {

struct Shown
{
    // A result on its own, over the first 5 m, is what a figure showed
    // before there was a choice: a Solution stands for it.
    Shown(const model::Solution &current,
          Span span = Span::FirstMetres) // NOLINT(google-explicit-constructor)
        : current(current), span(span)
    {}

    const model::Solution &current; // the result of the last SOLVE
    Span span;                      // how much of the plates the plot covers
};

} // namespace results::figure
