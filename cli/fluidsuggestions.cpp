#include "cli/fluidsuggestions.h"

#include "model/fluids.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace cli {

namespace {

constexpr int kSuggestions = 3;

// Edit distance between two names, ignoring case.
int distance(const QString &a, const QString &b)
{
    const QString s = a.toCaseFolded();
    const QString t = b.toCaseFolded();
    std::vector<int> row(t.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (qsizetype i = 1; i <= s.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= t.size(); ++j) {
            const int above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (s[i - 1] == t[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[t.size()];
}

} // namespace

QStringList closestFluids(const std::string &typed)
{
    const QString name = QString::fromUtf8(typed.data(), qsizetype(typed.size()));
    std::vector<std::pair<int, QString>> ranked;
    for (const model::Fluid &f : model::FluidTable::fluids) {
        const QString candidate = QString::fromUtf8(f.name.data(), qsizetype(f.name.size()));
        ranked.emplace_back(distance(name, candidate), candidate);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList closest;
    for (int i = 0; i < kSuggestions; ++i)
        closest << ranked[i].second;
    return closest;
}

} // namespace cli
