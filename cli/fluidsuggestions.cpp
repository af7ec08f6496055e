/*
 * Ranks the fluid table by edit distance from a typed name and returns the nearest few. Both sides
 * are case folded to UTF-16 first, so case costs no edits.
 */
#include "cli/fluidsuggestions.h"

#include "cli/casefolding.h"
#include "model/fluids.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace cli {

namespace {

constexpr std::size_t kSuggestions = 3;

// Levenshtein distance: the fewest insertions, deletions and substitutions
// that turn one into the other.
int distance(const std::u16string &s, const std::u16string &t)
{
    // row[j] is the cost of turning the units of s read so far into the first j of t; with none
    // read, that is j insertions.
    std::vector<int> row(t.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= s.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (std::size_t j = 1; j <= t.size(); ++j) {
            // Kept before row[j] is overwritten: the next column needs it as its diagonal.
            const int above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (s[i - 1] == t[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[t.size()];
}

} // namespace

std::vector<std::string> closestFluids(std::string_view typed)
{
    const std::u16string name = caseFoldedUtf16(typed);
    std::vector<std::pair<int, std::string_view>> ranked;
    ranked.reserve(model::FluidTable::fluids.size());
    for (const model::Fluid &f : model::FluidTable::fluids)
        ranked.emplace_back(distance(name, caseFoldedUtf16(f.name)), f.name);
    // Compares distances alone; an unstable sort could reorder fluids that tie.
    std::ranges::stable_sort(ranked, {}, &std::pair<int, std::string_view>::first);
    std::vector<std::string> closest;
    for (std::size_t i = 0; i < kSuggestions && i < ranked.size(); ++i)
        closest.emplace_back(ranked[i].second);
    return closest;
}

} // namespace cli
