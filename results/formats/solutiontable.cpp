#include "results/formats/solutiontable.h"

#include "model/growth.h"
#include "results/formats/csvfield.h"
#include "results/text/decimaltext.h"
#include "results/text/velocitytext.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace results::formats {

namespace {

constexpr int kVelocities = model::slider::velocityMaxHundredths; // readings 1 .. 100
constexpr int kGaps = model::slider::gapMaxCm + 1;                // readings 0 .. 50
constexpr std::size_t kRowLength = 96; // bytes, a generous guess for reserving

struct Column // one fluid and velocity: what its 51 rows share
{
    model::RegimePositions regimes;
    EntryLengthsByGap entries;
};

// The columns of one fluid, for velocity readings 1 .. 100, computed on all
// the processor's cores.
std::vector<Column> columnsOf(double nu)
{
    std::vector<Column> columns(kVelocities);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < kVelocities; i = next++) {
            const double u = model::fromHundredths(i + 1);
            columns[i] = {model::regimePositions(u, nu), entryLengthsAtEveryGap(u, nu)};
        }
    };
    // Plain threads joined by hand: the libc++ of the WebAssembly build has
    // no std::jthread. There, without threads, the count is 1 and no helper
    // starts.
    const unsigned helpers = std::max(1u, std::thread::hardware_concurrency()) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
    return columns;
}

} // namespace

EntryLengthsByGap entryLengthsAtEveryGap(double u, double nu)
{
    // Each gap's mid-plane, as computeGrowth computes it; they grow with the gap.
    std::array<double, kGaps> mids{};
    for (int g = 0; g < kGaps; ++g)
        mids[g] = model::fromHundredths(g) / 2.0;
    const std::vector<std::optional<double>> found = model::meetingPoints(u, nu, mids);
    EntryLengthsByGap entries{};
    std::copy(found.begin(), found.end(), entries.begin());
    return entries;
}

std::vector<model::Fluid> tableFluids(const std::optional<std::string> &fluid)
{
    std::vector<model::Fluid> fluids;
    for (const model::Fluid &f : model::FluidTable::fluids)
        if (!fluid || f.name == *fluid)
            fluids.push_back(f);
    return fluids;
}

std::string solutionTableCsv(const std::vector<model::Fluid> &fluids)
{
    std::string out = "fluid,gap_cm,velocity_m_s,transition_m,turbulent_m,entry_length_m\r\n";
    out.reserve(out.size() + fluids.size() * kGaps * kVelocities * kRowLength);
    for (const model::Fluid &fluid : fluids) {
        const std::vector<Column> columns = columnsOf(fluid.nu);
        const std::string name = csvField(fluid.name);
        for (int gap = 0; gap < kGaps; ++gap) {
            for (int v = 1; v <= kVelocities; ++v) {
                const Column &c = columns[v - 1];
                out += name;
                out += ',';
                out += std::to_string(gap);
                out += ',';
                out += text::velocityText(v);
                out += ',';
                text::appendShortestDecimal(out, c.regimes.xtran);
                out += ',';
                text::appendShortestDecimal(out, c.regimes.xturb);
                out += ',';
                if (c.entries[gap])
                    text::appendShortestDecimal(out, *c.entries[gap]);
                out += "\r\n";
            }
        }
    }
    return out;
}

} // namespace results::formats
