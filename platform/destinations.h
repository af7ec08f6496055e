// Putting finished bytes where the user asked for them, without Qt, so that
// the command line, the window and the tests write the same way. A regular
// file, or a name not taken yet, is replaced whole or not at all through a
// temporary beside it; anything else (standard output, a pipe, a device, an
// open descriptor) is written into, never replaced. Every output is prepared
// before the first is put in place, and a failure leaves every destination
// as it was, as far as the system allows. Names are the system's: raw bytes
// on POSIX systems, UTF-8 turned into UTF-16 on Windows. What each kind of
// destination gets, the signals, and what no system makes atomic: the
// README, "Where the outputs go" and "On Windows".
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::destinations {

// "-" names standard output, wherever a file name is asked for.
inline constexpr std::string_view standardOutputName = "-";

// Bytes for one destination. `path` holds the raw bytes of the file name.
struct Output
{
    std::string path;
    std::string bytes;
};

// Which output failed, and why in the system's own words (strerror), such as
// "No space left on device"; `error` is the errno behind it, for a caller that
// treats a case apart (a reader of standard output that has gone away, EPIPE,
// is no surprise after `| head`).
struct WriteFailure
{
    std::string path;
    std::string reason;
    int error = 0;

    bool operator==(const WriteFailure &) const = default;
};

// Points in putInPlace an observer is told about.
enum class Stage {
    // Every output is prepared: temporaries written and synced, devices and
    // descriptors open. Nothing is in place yet.
    Prepared,
    // A temporary is about to be renamed over its destination (`path`); a
    // named temporary exists at this point in every case.
    Renaming,
};

struct PutOptions
{
    // A named temporary even where the file system offers unnamed ones: the
    // path taken on file systems without O_TMPFILE, reachable everywhere.
    bool forceNamedTemporary = false;
    // Called at each stage, with the output's path for Renaming (empty for
    // Prepared). For tests that must act at a chosen point.
    std::function<void(Stage, const std::string &path)> observer;
};

// Puts every output in place, all or (as far as the system allows) none, in
// this order: every output prepared (temporaries written and synced, devices
// and descriptors opened), then the writes into devices and descriptors, then
// the renames. Returns the first failure. One call at a time: calls from
// several threads wait for each other.
std::optional<WriteFailure> putInPlace(std::span<const Output> outputs,
                                       const PutOptions &options = {});

// Whether two destination names lead to the same place: the same descriptor
// ("-" and /dev/stdout), equal once made absolute with their folders
// resolved ("a.csv", "./a.csv", "sub/../a.csv"; without regard to case on
// Windows), or the same existing file (a hard or symbolic link). For refusing
// two outputs to one file before anything is written.
bool sameDestination(const std::string &a, const std::string &b);

// Why this system can never write a file of this name, in words for a
// message ("is the device AUX on Windows, not a file"); nullopt when it can.
// POSIX systems take any name; Windows refuses device names, characters it
// forbids and a trailing dot or space.
std::optional<std::string> nameProblem(const std::string &path);

} // namespace platform::destinations
