// Every Rex^0.2 the window can ask for, against MPFR. Run by hand:
//
//   cmake --build build --target blgrowth_pow02_exhaustive
//   ./build/bench/blgrowth_pow02_exhaustive [--threads N] [--output FILE]
//                                           [--fluid NAME] [--velocity READING]
//
// For each fluid of the model's table (model/fluids.h), each reading of the
// velocity slider as the model defines it (model/sliderreading.h, in
// hundredths of m/s) and each sample x = k 0.001 m of the model's
// (model/growth.h), the local Reynolds number is computed as the model
// computes it; those that reach the power (Rex >= 2e5: transition and
// turbulent) are raised to 0.2 by model::pow02 and by MPFR (mpfr_pow at 53
// bits, rounded to nearest, x and 0.2 set exactly) and compared bit for
// bit. It also counts the inputs the quick stage left to the precise one,
// and those the precise one left to the accurate one, and lists the inputs
// whose power lies nearest a rounding boundary (distance measured by MPFR
// at 160 bits): the hardest cases, kept as fixtures in
// tests/pow02fixtures.h.
//
// --fluid and --velocity run a slice: one fluid (its name as the table has
// it), one slider reading, or both (a few seconds). The threads (default:
// one per processor) share the pairs of fluid and reading.
//
// Prints the report (the slice, the counts, the time and the list) and
// saves it to FILE, by default pow02_exhaustive.txt in the build folder;
// exits 1 on any difference, 2 on a wrong command line or an unwritable
// FILE.
#include "model/fluids.h"
#include "model/growth.h"
#include "model/power.h"
#include "model/sliderreading.h"

#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t keptNearest = 20;
constexpr std::size_t keptDifferences = 10;
constexpr model::slider::Range velocitySlider = model::slider::of("velocity");

struct Near
{
    double x;
    double power;        // the correctly rounded x^0.2, from MPFR
    double distance;     // |x^0.2 - nearest boundary| / ulp(power)
    std::string where;   // the fluid, velocity and sample it first came from
    std::uint64_t order; // of that sample in the run: fluid, then velocity, then k
};

struct Tally
{
    std::uint64_t compared = 0;
    std::uint64_t differing = 0;
    std::uint64_t precise = 0;            // left by the quick stage
    std::uint64_t accurate = 0;           // left by the precise stage too
    std::vector<Near> nearest;            // sorted by distance, at most keptNearest
    std::vector<std::string> differences; // the first keptDifferences, described
};

// One fluid at one slider reading, every sample: the threads' unit.
struct Job
{
    std::size_t fluid; // its index in model::FluidTable::fluids
    int reading;       // hundredths of m/s
};

// MPFR at double's exponent range, so that its 53-bit results are the
// doubles themselves (subnormals included, after mpfr_subnormalize).
class Reference
{
  public:
    Reference()
    {
        // Per thread where MPFR keeps them so: double's exponent range, in
        // MPFR's convention (significands in [1/2, 1)).
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_init2(x_, 53);
        mpfr_init2(y_, 53);
        mpfr_init2(power_, 53);
        mpfr_init2(wide_, 160);
        mpfr_init2(gap_, 160);
        mpfr_set_d(y_, 0.2, MPFR_RNDN); // exact: 0.2 is a double
    }
    ~Reference() { mpfr_clears(x_, y_, power_, wide_, gap_, static_cast<mpfr_ptr>(nullptr)); }
    Reference(const Reference &) = delete;
    Reference &operator=(const Reference &) = delete;

    double power(double x)
    {
        mpfr_set_d(x_, x, MPFR_RNDN);
        const int ternary = mpfr_pow(power_, x_, y_, MPFR_RNDN);
        mpfr_subnormalize(power_, ternary, MPFR_RNDN);
        return mpfr_get_d(power_, MPFR_RNDN);
    }

    // How far x^0.2 lies from the nearest rounding boundary of `rounded`
    // (its correctly rounded value), in units of the last place.
    double distanceFromBoundary(double x, double rounded)
    {
        mpfr_set_d(x_, x, MPFR_RNDN);
        mpfr_pow(wide_, x_, y_, MPFR_RNDN);
        mpfr_sub_d(gap_, wide_, rounded, MPFR_RNDN); // exact at 160 bits
        const auto bits = std::bit_cast<std::uint64_t>(rounded);
        const auto ulp =
            std::bit_cast<double>((bits & 0x7ff0000000000000u) - (std::uint64_t{52} << 52));
        const double offset = mpfr_get_d(gap_, MPFR_RNDN) / ulp; // in (-1/2, 1/2)
        // Below a power of two the neighbour is half an ulp away.
        const bool belowPowerOfTwo = offset < 0 && (bits & 0xfffffffffffffu) == 0;
        return (belowPowerOfTwo ? 0.25 : 0.5) - (offset < 0 ? -offset : offset);
    }

  private:
    mpfr_t x_, y_, power_, wide_, gap_;
};

// printf into a std::string (the compiler checks the pattern).
[[gnu::format(printf, 1, 2)]] std::string format(const char *pattern, ...)
{
    std::va_list arguments;
    va_start(arguments, pattern);
    std::va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, measuring);
    va_end(measuring);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    va_end(arguments);
    return text;
}

// A slider reading as the velocity it stands for, "0.38".
std::string velocityText(int reading)
{
    return format("%d.%02d", reading / 100, reading % 100);
}

void keep(std::vector<Near> &nearest, Near candidate)
{
    for (Near &n : nearest)
        if (n.x == candidate.x) {
            // The same input met again (in another thread's share, too):
            // where it came from first in the run's order.
            if (candidate.order < n.order) {
                n.where = std::move(candidate.where);
                n.order = candidate.order;
            }
            return;
        }
    const auto place =
        std::upper_bound(nearest.begin(), nearest.end(), candidate,
                         [](const Near &a, const Near &b) { return a.distance < b.distance; });
    if (place - nearest.begin() >= static_cast<std::ptrdiff_t>(keptNearest))
        return;
    nearest.insert(place, std::move(candidate));
    if (nearest.size() > keptNearest)
        nearest.pop_back();
}

// One fluid at one reading, every sample of the model's.
void compare(const Job &job, std::size_t jobIndex, Reference &reference, Tally &tally)
{
    const model::Fluid &fluid = model::FluidTable::fluids[job.fluid];
    const double u = model::fromHundredths(job.reading);
    for (int k = 0; k < static_cast<int>(model::sampleCount); ++k) {
        const double Rex = model::localReynolds(u, model::samplePosition(k), fluid.nu);
        if (model::regimeOf(Rex) == model::Regime::Laminar)
            continue;
        ++tally.compared;
        const double ours = model::pow02(Rex);
        const double exact = reference.power(Rex);
        if (std::bit_cast<std::uint64_t>(ours) != std::bit_cast<std::uint64_t>(exact)) {
            ++tally.differing;
            if (tally.differences.size() < keptDifferences)
                tally.differences.push_back(format("DIFFERENT: %s, %s m/s, k %d: Rex %a gives %a, "
                                                   "MPFR %a",
                                                   std::string(fluid.name).c_str(),
                                                   velocityText(job.reading).c_str(), k, Rex, ours,
                                                   exact));
        }
        if (!model::pow02By(model::Pow02Stage::Quick, Rex)) {
            ++tally.precise;
            if (!model::pow02By(model::Pow02Stage::Precise, Rex))
                ++tally.accurate;
        }
        const double distance = reference.distanceFromBoundary(Rex, exact);
        if (tally.nearest.size() < keptNearest || distance < tally.nearest.back().distance)
            keep(tally.nearest, {Rex, exact, distance,
                                 std::string(fluid.name) + ", " + velocityText(job.reading) +
                                     " m/s, k = " + std::to_string(k),
                                 jobIndex * model::sampleCount + static_cast<std::uint64_t>(k)});
    }
}

// The jobs numbered first, first + step, ...: one thread's share.
Tally compareJobs(const std::vector<Job> &jobs, std::size_t first, std::size_t step)
{
    Reference reference;
    Tally tally;
    for (std::size_t j = first; j < jobs.size(); j += step)
        compare(jobs[j], j, reference, tally);
    return tally;
}

struct Options
{
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::string output = BLGROWTH_POW02_EXHAUSTIVE_REPORT;
    std::optional<std::size_t> fluid; // one fluid, by its index
    std::optional<int> reading;       // one slider reading
};

std::optional<int> wholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The options, or nothing after saying what is wrong with them.
std::optional<Options> parse(int argc, char **argv)
{
    Options options;
    const auto &fluids = model::FluidTable::fluids;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool known = option == "--threads" || option == "--output" || option == "--fluid" ||
                           option == "--velocity";
        if (known && i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const std::string_view value = known ? argv[++i] : "";
        if (option == "--threads") {
            const std::optional<int> threads = wholeNumber(value);
            if (!threads || *threads < 1) {
                std::fprintf(stderr, "--threads: a whole number from 1, not %s\n", argv[i]);
                return std::nullopt;
            }
            options.threads = static_cast<unsigned>(*threads);
        } else if (option == "--output") {
            options.output = value;
        } else if (option == "--fluid") {
            const auto found = std::find_if(fluids.begin(), fluids.end(),
                                            [&](const model::Fluid &f) { return f.name == value; });
            if (found == fluids.end()) {
                std::fprintf(stderr, "--fluid: no fluid named \"%s\" in the model's table\n",
                             argv[i]);
                return std::nullopt;
            }
            options.fluid = static_cast<std::size_t>(found - fluids.begin());
        } else if (option == "--velocity") {
            const std::optional<int> reading = wholeNumber(value);
            if (!reading || *reading < velocitySlider.min || *reading > velocitySlider.max ||
                (*reading - velocitySlider.min) % velocitySlider.step != 0) {
                std::fprintf(stderr,
                             "--velocity: a reading of the slider, %d to %d in steps of %d "
                             "(hundredths of m/s), not %s\n",
                             velocitySlider.min, velocitySlider.max, velocitySlider.step, argv[i]);
                return std::nullopt;
            }
            options.reading = *reading;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--threads N] [--output FILE] [--fluid NAME] "
                         "[--velocity READING]\n",
                         argv[0]);
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> options = parse(argc, argv);
    if (!options)
        return 2;

    // The fluids and the slider's readings of the run: all of the model's,
    // or the one of each chosen.
    std::vector<std::size_t> fluids;
    for (std::size_t f = 0; f < model::FluidTable::fluids.size(); ++f)
        if (!options->fluid || *options->fluid == f)
            fluids.push_back(f);
    std::vector<int> readings;
    for (int reading = velocitySlider.min; reading <= velocitySlider.max;
         reading += velocitySlider.step)
        if (!options->reading || *options->reading == reading)
            readings.push_back(reading);
    std::vector<Job> jobs;
    for (const std::size_t f : fluids)
        for (const int reading : readings)
            jobs.push_back({f, reading});

    const unsigned threads = options->threads;
    const auto start = std::chrono::steady_clock::now();
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(
            [&tallies, &jobs, t, threads] { tallies[t] = compareJobs(jobs, t, threads); });
    for (std::thread &worker : workers)
        worker.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    Tally total;
    for (Tally &tally : tallies) {
        total.compared += tally.compared;
        total.differing += tally.differing;
        total.precise += tally.precise;
        total.accurate += tally.accurate;
        for (Near &n : tally.nearest)
            keep(total.nearest, std::move(n));
        for (std::string &difference : tally.differences)
            if (total.differences.size() < keptDifferences)
                total.differences.push_back(std::move(difference));
    }

    const std::string fluidsRun = options->fluid
                                      ? std::string(model::FluidTable::fluids[fluids[0]].name)
                                      : format("%zu fluids", fluids.size());
    const std::string velocitiesRun =
        options->reading
            ? velocityText(readings[0]) + " m/s"
            : format("%zu velocities, %s .. %s m/s", readings.size(),
                     velocityText(readings.front()).c_str(), velocityText(readings.back()).c_str());
    std::string report;
    report +=
        format("compared %" PRIu64 " powers (%s, %s, k = 0 .. %zu, Rex >= 2e5)\n", total.compared,
               fluidsRun.c_str(), velocitiesRun.c_str(), model::sampleCount - 1);
    for (const std::string &difference : total.differences)
        report += difference + "\n";
    report += format("differing from MPFR: %" PRIu64 "\n", total.differing);
    report += format("left by the quick stage to the precise one: %" PRIu64 "\n", total.precise);
    report +=
        format("left by the precise stage to the accurate one: %" PRIu64 "\n", total.accurate);
    report += format("%.1f s on %u threads\n", seconds, threads);
    report += format("the %zu nearest a rounding boundary, as tests/pow02fixtures.h has them:\n",
                     total.nearest.size());
    for (const Near &n : total.nearest)
        report += format("    // %.3e ulp: %s\n    {%a, %a},\n", n.distance, n.where.c_str(), n.x,
                         n.power);

    std::fputs(report.c_str(), stdout);
    std::ofstream file(options->output, std::ios::binary);
    file << report;
    file.close();
    if (!file) {
        std::fprintf(stderr, "could not write the report to %s\n", options->output.c_str());
        return 2;
    }
    std::printf("saved to %s\n", options->output.c_str());
    return total.differing == 0 ? 0 : 1;
}
