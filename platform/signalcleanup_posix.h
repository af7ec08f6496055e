// Named temporaries removed when a terminating signal ends the process in
// the middle of putting outputs in place, and SIGPIPE made a failure while
// writing into pipes. POSIX systems only; used by destinations_posix.cpp.
#pragma once

#include <csignal>
#include <cstddef>
#include <memory>
#include <string>

namespace platform::destinations {

struct TemporarySlot;

// For its life (one putInPlace; calls take turns): SIGINT, SIGTERM and SIGHUP
// remove the temporaries noted (noteTemporary), restore the disposition
// each signal had and raise it again, so that the process ends as it would
// have ended and leaves no "name.XXXXXX" behind. A signal that was ignored
// stays ignored. Every disposition is restored when it goes.
class TerminatingSignalsCleanUp
{
  public:
    explicit TerminatingSignalsCleanUp(std::size_t temporaries);
    ~TerminatingSignalsCleanUp();
    TerminatingSignalsCleanUp(const TerminatingSignalsCleanUp &) = delete;
    TerminatingSignalsCleanUp &operator=(const TerminatingSignalsCleanUp &) = delete;

  private:
    std::unique_ptr<TemporarySlot[]> slots_;
};

// A terminating signal came while a TerminatingSignalsCleanUp lived, and the
// disposition restored let the process go on.
bool interruptedBySignal();

// Notes `name` (at most NAME_MAX bytes) in the folder open as `folder` as
// temporary number `index`, or forgets that temporary. Call while
// SignalsHeld, so that a temporary and its note change together as far as
// the handler can tell.
void noteTemporary(std::size_t index, int folder, const std::string &name);
void forgetTemporary(std::size_t index);

// Holds the terminating signals back for a scope.
class SignalsHeld
{
  public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

  private:
    sigset_t previous_;
};

// SIGPIPE ignored for a scope: a write into a pipe nobody reads fails with
// EPIPE ("Broken pipe") instead of ending the process without a word.
class BrokenPipeAsFailure
{
  public:
    BrokenPipeAsFailure();
    ~BrokenPipeAsFailure();
    BrokenPipeAsFailure(const BrokenPipeAsFailure &) = delete;
    BrokenPipeAsFailure &operator=(const BrokenPipeAsFailure &) = delete;

  private:
    struct sigaction previous_ = {};
};

} // namespace platform::destinations
