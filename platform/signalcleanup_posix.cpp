#include "platform/signalcleanup_posix.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include <pthread.h>
#include <unistd.h>

namespace platform::destinations {

// What the signal handler may see: preallocated slots, one per output,
// each naming a temporary by its folder's descriptor and a fixed buffer. A
// slot is in use while its folder is >= 0.
struct TemporarySlot
{
    std::atomic<int> folder{-1};
    std::array<char, NAME_MAX + 1> name{};
};

namespace {

// The signals that end a program at a user's or the system's request; each
// may arrive while a named temporary exists.
constexpr std::array kTerminatingSignals = {SIGINT, SIGTERM, SIGHUP};

std::atomic<TemporarySlot *> signalSlots{nullptr};
std::atomic<std::size_t> signalSlotCount{0};
std::atomic<bool> interrupted{false};
std::array<struct sigaction, kTerminatingSignals.size()> previousActions{};
std::array<bool, kTerminatingSignals.size()> handled{};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<TemporarySlot *>::is_always_lock_free,
              "the signal handler relies on lock-free atomics");

void removeNamedTemporaries()
{
    TemporarySlot *slots = signalSlots.load();
    const std::size_t count = signalSlotCount.load();
    for (std::size_t i = 0; slots && i < count; ++i) {
        const int folder = slots[i].folder.load();
        if (folder >= 0)
            unlinkat(folder, slots[i].name.data(), 0);
    }
}

extern "C" void onTerminatingSignal(int signal)
{
    const int savedErrno = errno;
    removeNamedTemporaries();
    interrupted.store(true);
    for (std::size_t i = 0; i < kTerminatingSignals.size(); ++i)
        if (kTerminatingSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    // Blocked until this handler returns, then delivered with the restored
    // disposition: the process ends as that signal would have ended it.
    raise(signal);
    errno = savedErrno;
}

sigset_t terminatingSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kTerminatingSignals)
        sigaddset(&set, signal);
    return set;
}

} // namespace

TerminatingSignalsCleanUp::TerminatingSignalsCleanUp(std::size_t temporaries)
    : slots_(std::make_unique<TemporarySlot[]>(temporaries))
{
    signalSlots.store(slots_.get());
    signalSlotCount.store(temporaries);
    interrupted.store(false);
    struct sigaction action = {};
    action.sa_handler = onTerminatingSignal;
    action.sa_mask = terminatingSignalSet();
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kTerminatingSignals.size(); ++i) {
        sigaction(kTerminatingSignals[i], nullptr, &previousActions[i]);
        handled[i] =
            (previousActions[i].sa_flags & SA_SIGINFO) || previousActions[i].sa_handler != SIG_IGN;
        if (handled[i])
            sigaction(kTerminatingSignals[i], &action, nullptr);
    }
}

TerminatingSignalsCleanUp::~TerminatingSignalsCleanUp()
{
    for (std::size_t i = 0; i < kTerminatingSignals.size(); ++i)
        if (handled[i])
            sigaction(kTerminatingSignals[i], &previousActions[i], nullptr);
    signalSlotCount.store(0);
    signalSlots.store(nullptr);
}

bool interruptedBySignal()
{
    return interrupted.load();
}

void noteTemporary(std::size_t index, int folder, const std::string &name)
{
    TemporarySlot &slot = signalSlots.load()[index];
    if (name.size() >= slot.name.size())
        return; // no folder holds such a name: nothing was made under it
    std::memcpy(slot.name.data(), name.c_str(), name.size() + 1);
    slot.folder.store(folder);
}

void forgetTemporary(std::size_t index)
{
    signalSlots.load()[index].folder.store(-1);
}

SignalsHeld::SignalsHeld()
{
    const sigset_t set = terminatingSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

SignalsHeld::~SignalsHeld()
{
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

BrokenPipeAsFailure::BrokenPipeAsFailure()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous_);
}

BrokenPipeAsFailure::~BrokenPipeAsFailure()
{
    sigaction(SIGPIPE, &previous_, nullptr);
}

} // namespace platform::destinations
