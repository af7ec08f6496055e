// Results kept to compare with the next ones: at most four, oldest first,
// each once. The rule and its words, for the window and the page alike.
#pragma once

#include "model/solution.h"

#include <optional>
#include <string>
#include <vector>

namespace results::figure {

struct KeepOutcome
{
    enum class What { Kept, AlreadyKept, DroppedOldest };
    What what;
    std::optional<model::Inputs> dropped; // the oldest, when it made room
};

// Adds `current` to `kept` (oldest first), unless a result of the same
// inputs is kept already; with four kept, the oldest goes to make room.
KeepOutcome keepResult(std::vector<model::Solution> &kept, const model::Solution &current);

// What the window and the page say after a keep: "Kept 2 of 4 results to
// compare: Water, 50 cm, 1.00 m/s.", "Air, 50 cm, 1.00 m/s is kept
// already.", "Kept 4 of 4; the oldest, Water, 50 cm, 1.00 m/s, was
// dropped."; and after a clear, "Nothing kept."
std::string keptStatus(const std::vector<model::Solution> &kept, const KeepOutcome &outcome);
std::string clearedStatus();

// The inputs in a few words: "Air, 50 cm, 1.00 m/s".
std::string inputsText(const model::Inputs &inputs);

} // namespace results::figure
