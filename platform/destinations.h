// Putting finished bytes where the user asked for them: regular files whole
// or not at all, everything else (a pipe, a terminal, a device, standard
// output) written into and never replaced. No Qt, so that the command line,
// the window and the tests share one way of writing. One implementation for
// POSIX systems (destinations_posix.cpp), described below, and one for
// Windows (destinations_windows.cpp):
//
// On Windows, names are UTF-8 and reach the system as UTF-16. "-" is standard
// output (a console is written in UTF-16, whatever its code page; a pipe or
// file gets the bytes); "NUL" is the null device, written into; a name
// Windows cannot hold (nameProblem) is refused. A regular file is written
// into "name.XXXXXX" beside it, marked for deletion from the moment it is
// made, so that a process ended by Ctrl+C, by its console closing or by
// being killed leaves none behind; the mark comes off only for the rename
// over the name. Several outputs are prepared, written into and renamed in
// the order told below. Names compare without regard to case.
//
// On POSIX systems names are raw bytes. A path is the file name exactly as it came from the
// command line or a dialog, handed to the system unchanged: no decoding, no
// re-encoding, so "x\xff.csv" is written under that name.
//
// What a destination is decides how it is written:
//
//   "-"                  standard output (descriptor 1), written into.
//   this process's own open descriptors, by any name that leads there:
//   /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N
//                        descriptor N itself, written into: a pipe gets the
//                        bytes, a file opened for appending is appended to,
//                        a socket works too (opening such a name would not).
//   a name that does not exist, or a regular file (symbolic links followed:
//   the file at the end of the link is replaced, the link stays)
//                        a temporary file in the same folder, written whole,
//                        synced, then renamed over the name. An unnamed one
//                        (O_TMPFILE) where the file system has them, so that
//                        nothing can be left behind; else "name.XXXXXX".
//                        A new file gets the permissions any new file would
//                        (0666 less the umask, or the folder's default ACL); a
//                        replaced one keeps its permission bits (0777) and,
//                        where allowed, its owner and group.
//   anything else that exists (a FIFO, a character or block device, a
//   directory, a socket node)
//                        opened for writing, without creating or truncating,
//                        and written into. Opening is the check: a directory
//                        says "Is a directory". A FIFO with no reader waits
//                        for one, as `echo > fifo` does.
//
// All or nothing, as far as the system allows. Every output is prepared
// before any is put in place: temporaries written and synced, devices and
// descriptors opened. A failure there removes every temporary and leaves all
// destinations as they were. Then the writes into devices and descriptors,
// then the renames. What is not atomic:
//   - two or more renames are that many steps: a failure (or the power going)
//     between them leaves the first file new and the second old;
//   - bytes written into a device, a pipe or standard output cannot be taken
//     back: if the second of two such writes fails, the first has been read;
//     and a device write that fails part-way (a full disk behind a device
//     node) has already written its first part;
//   - the renames come after the device writes, so a failing device write
//     leaves every regular file as it was, but a rename that fails after a
//     device write cannot undo that write;
//   - replacing a file gives it a new inode: other hard links to the old file
//     keep the old contents.
//
// Signals. While putInPlace runs, SIGINT, SIGTERM and SIGHUP remove any named
// temporary of this call (only unlink, from buffers made beforehand), restore
// the disposition they had and raise the signal again: the process ends as it
// would have without putInPlace, and leaves no "name.XXXXXX" behind. A signal
// that was ignored stays ignored. If the restored disposition is a handler
// that lets the process go on, putInPlace stops and fails with
// "Interrupted system call". SIGPIPE is ignored while writing into devices
// and descriptors, so that a reader that has gone away is a failure
// ("Broken pipe") rather than a silent death; every disposition is restored
// before putInPlace returns. One call at a time: concurrent calls from
// several threads wait for each other.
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

// Puts every output in place, all or (as far as the system allows) none; see
// above. Returns the first failure.
std::optional<WriteFailure> putInPlace(std::span<const Output> outputs,
                                       const PutOptions &options = {});

// Whether two destination names lead to the same place: the same descriptor
// ("-" and /dev/stdout), equal once made absolute with their folders
// resolved ("a.csv", "./a.csv", "sub/../a.csv"), or the same existing file
// (a hard or symbolic link). For refusing two outputs to one file before
// anything is written.
bool sameDestination(const std::string &a, const std::string &b);

// Why this system can never write a file of this name, in words for a
// message ("is the device AUX on Windows, not a file"); nullopt when it can.
// POSIX systems take any name; Windows refuses device names, characters it
// forbids and a trailing dot or space.
std::optional<std::string> nameProblem(const std::string &path);

} // namespace platform::destinations
