/*
 * Maintains the list of results kept for comparison and words the status messages about it.
 * keepResult changes the list and reports what happened; keptStatus then turns that outcome and
 * the changed list into a sentence. The list must stay untouched between the two calls, because
 * the newest result is read from its end.
 */
#include "results/figure/keptresults.h"

#include "results/figure/shown.h"
#include "results/text/texts.h"
#include "results/text/velocitytext.h"

#include <algorithm>

namespace results::figure {

namespace {
bool sameInputs(const model::Inputs &a, const model::Inputs &b)
{
    return a.fluid == b.fluid && a.gapCm == b.gapCm && a.velocityHundredths == b.velocityHundredths;
}
} // namespace

std::string inputsText(const model::Inputs &in)
{
    return in.fluid + ", " + std::to_string(in.gapCm) + " cm, " +
           text::velocityText(in.velocityHundredths) + " m/s";
}

// Duplicates are judged by inputs alone and leave the list as it was, even when it is full.
KeepOutcome keepResult(std::vector<model::Solution> &kept, const model::Solution &current)
{
    // (std::any_of: the WebAssembly build's libc++ has no ranges::any_of.)
    if (std::any_of(kept.begin(), kept.end(),
                    [&](const model::Solution &k) { return sameInputs(k.inputs, current.inputs); }))
        return {KeepOutcome::What::AlreadyKept, std::nullopt};
    KeepOutcome outcome{KeepOutcome::What::Kept, std::nullopt};
    if (kept.size() >= keptMost) {
        // The dropped inputs are taken before the erase, which destroys the front element.
        outcome = {KeepOutcome::What::DroppedOldest, kept.front().inputs};
        kept.erase(kept.begin());
    }
    // Appending keeps the list oldest first, which the drop above relies on.
    kept.push_back(current);
    return outcome;
}

std::string keptStatus(const std::vector<model::Solution> &kept, const KeepOutcome &outcome)
{
    const std::string count =
        "Kept " + std::to_string(kept.size()) + " of " + std::to_string(keptMost);
    switch (outcome.what) {
    case KeepOutcome::What::Kept:
        return count + " results to compare: " + inputsText(kept.back().inputs) + ".";
    case KeepOutcome::What::AlreadyKept:
        break;
    case KeepOutcome::What::DroppedOldest:
        // Only this outcome carries dropped inputs, so only here may they be dereferenced.
        return count + "; the oldest, " + inputsText(*outcome.dropped) + ", was dropped.";
    }
    return "That result is kept already.";
}

std::string clearedStatus()
{
    return std::string(text::of("keptNone"));
}

} // namespace results::figure
