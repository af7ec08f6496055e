// Putting outputs in place, the steps every system takes in the same order;
// what each step does on this system is in destinations_posix.cpp or
// destinations_windows.cpp (destinations_system.h).
#include "platform/destinations.h"

#include "platform/destinations_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <type_traits>
#include <vector>

namespace platform::destinations {
namespace {

// "NAME.XXXXXX": a dot and six letters or digits make a temporary unique.
constexpr std::size_t kSuffixLetters = 6;
constexpr int kTemporaryNameTries = 100;

std::string temporarySuffix()
{
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device random; // used one call of putInPlace at a time
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string suffix = ".";
    for (std::size_t i = 0; i < kSuffixLetters; ++i)
        suffix += kLetters[pick(random)];
    return suffix;
}

template <class Char>
std::basic_string<Char> cutAndSuffix(std::basic_string_view<Char> name, std::string_view suffix,
                                     std::size_t longest)
{
    std::size_t keep = std::min(name.size(), longest - std::min(longest, suffix.size()));
    if constexpr (sizeof(Char) > 1) {
        // The first half of a character beyond U+FFFF, without its second
        // half, is no character at all.
        constexpr unsigned kFirstHighSurrogate = 0xD800;
        constexpr unsigned kLastHighSurrogate = 0xDBFF;
        const unsigned last = keep > 0 && keep < name.size()
                                  ? static_cast<std::make_unsigned_t<Char>>(name[keep - 1])
                                  : 0u;
        if (last >= kFirstHighSurrogate && last <= kLastHighSurrogate)
            --keep;
    }
    std::basic_string<Char> temporary(name.substr(0, keep));
    temporary.append(suffix.begin(), suffix.end());
    return temporary;
}

// Makes the named temporary under new random names while a name is taken.
SystemStep nameTemporary(SystemDestination &destination)
{
    for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
        SystemStep step = destination.nameTemporary(temporarySuffix());
        if (!step || step->error != EEXIST)
            return step;
    }
    return failureOf(EEXIST);
}

// One output on its way.
struct Put
{
    const Output &output;
    std::unique_ptr<SystemDestination> system;
    bool named = false; // a temporary with a name (else one without, or none yet)
};

// A regular file's replacement, written whole and synced beside it: without
// a name where the file system allows, so that nothing can be left behind.
SystemStep writeTemporary(Put &put, bool forceNamedTemporary)
{
    SystemDestination &system = *put.system;
    SystemStep step =
        forceNamedTemporary ? SystemStep(failureOf(EOPNOTSUPP)) : system.makeUnnamedTemporary();
    if (step && step->error == EOPNOTSUPP) {
        step = nameTemporary(system);
        put.named = !step;
    }
    if (!step)
        step = system.keepAttributes();
    if (!step)
        step = system.write(put.output.bytes);
    if (!step)
        step = system.sync();
    return step;
}

SystemStep prepare(Put &put, bool forceNamedTemporary)
{
    if (SystemStep step = put.system->open())
        return step;
    if (put.system->writtenInto())
        return std::nullopt;
    return writeTemporary(put, forceNamedTemporary);
}

std::optional<WriteFailure> failure(const Output &output, const SystemFailure &failed)
{
    return WriteFailure{output.path, failed.reason, failed.error};
}

std::optional<WriteFailure> putInPlaceAlone(std::span<const Output> outputs,
                                            const PutOptions &options)
{
    // Made first and gone last: the temporaries go before the call's hold.
    const SystemCall call(outputs.size());
    // The step's failure; or, where it went through but the call must stop,
    // EINTR.
    const auto orStop = [&call](const SystemStep &step) -> SystemStep {
        return step || !call.interrupted() ? step : failureOf(EINTR);
    };

    std::vector<Put> puts;
    puts.reserve(outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        puts.push_back({outputs[i], systemDestination(outputs[i].path, i)});
        if (const SystemStep step = orStop(prepare(puts.back(), options.forceNamedTemporary)))
            return failure(outputs[i], *step);
    }
    if (options.observer)
        options.observer(Stage::Prepared, {});

    // Writes that cannot be taken back come first: if one fails, no regular
    // file has been touched yet.
    for (Put &put : puts) {
        if (!put.system->writtenInto())
            continue;
        if (const SystemStep step = orStop(put.system->write(put.output.bytes)))
            return failure(put.output, *step);
    }
    for (Put &put : puts) {
        if (put.system->writtenInto())
            continue;
        SystemStep step = put.named ? std::nullopt : nameTemporary(*put.system);
        if (!step && options.observer)
            options.observer(Stage::Renaming, put.output.path);
        step = orStop(step);
        if (!step)
            step = put.system->rename();
        if (step)
            return failure(put.output, *step);
    }
    return std::nullopt;
}

} // namespace

SystemFailure failureOf(int error)
{
    return {error, std::strerror(error)};
}

std::string temporaryName(std::string_view name, std::string_view suffix, std::size_t longest)
{
    return cutAndSuffix(name, suffix, longest);
}

std::wstring temporaryName(std::wstring_view name, std::string_view suffix, std::size_t longest)
{
    return cutAndSuffix(name, suffix, longest);
}

std::optional<WriteFailure> putInPlace(std::span<const Output> outputs, const PutOptions &options)
{
    // A process has one set of signal handlers, and one call holds them.
    static std::mutex oneAtATime;
    const std::lock_guard lock(oneAtATime);
    return putInPlaceAlone(outputs, options);
}

} // namespace platform::destinations
