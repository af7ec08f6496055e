#include "platform/destinations.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace platform::destinations {
namespace {

// Symbolic links followed before giving up, as the kernel does (ELOOP).
constexpr int kMaxLinks = 40;
// "name.XXXXXX": the suffix that makes a named temporary unique.
constexpr std::size_t kTemporarySuffixLength = 6;
constexpr int kTemporaryNameTries = 100;
// What a new file may be; the umask (or a default ACL) takes away from it.
constexpr mode_t kNewFileMode = 0666;
// The permission bits a replaced file keeps. Set-user-ID, set-group-ID and
// sticky are not carried over: writing new contents clears the first two
// anyway, and a program writing data has no business making one.
constexpr mode_t kKeptModeBits = 0777;

// The signals that end a program at a user's or the system's request; each
// may arrive while a named temporary exists.
constexpr std::array kTerminatingSignals = {SIGINT, SIGTERM, SIGHUP};

std::string reasonFor(int error)
{
    return std::strerror(error);
}

// ---------------------------------------------------------------------------
// What a signal handler may see: preallocated slots, one per output, each
// naming a temporary by its folder's descriptor and a fixed buffer. A slot is
// in use while its folder is >= 0.

struct TemporarySlot
{
    std::atomic<int> folder{-1};
    std::array<char, NAME_MAX + 1> name{};
};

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

// Holds the terminating signals back for a scope: a temporary is created or
// renamed and its slot updated as one step, as far as the handler can tell.
class SignalsHeld
{
  public:
    SignalsHeld()
    {
        const sigset_t set = terminatingSignalSet();
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

  private:
    sigset_t previous_;
};

// Our handler for the terminating signals for the life of one putInPlace;
// a signal that was ignored is left ignored.
class TerminatingSignalsCleanUp
{
  public:
    TerminatingSignalsCleanUp(TemporarySlot *slots, std::size_t count)
    {
        signalSlots.store(slots);
        signalSlotCount.store(count);
        interrupted.store(false);
        struct sigaction action = {};
        action.sa_handler = onTerminatingSignal;
        action.sa_mask = terminatingSignalSet();
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kTerminatingSignals.size(); ++i) {
            sigaction(kTerminatingSignals[i], nullptr, &previousActions[i]);
            handled[i] = (previousActions[i].sa_flags & SA_SIGINFO) ||
                         previousActions[i].sa_handler != SIG_IGN;
            if (handled[i])
                sigaction(kTerminatingSignals[i], &action, nullptr);
        }
    }
    ~TerminatingSignalsCleanUp()
    {
        for (std::size_t i = 0; i < kTerminatingSignals.size(); ++i)
            if (handled[i])
                sigaction(kTerminatingSignals[i], &previousActions[i], nullptr);
        signalSlotCount.store(0);
        signalSlots.store(nullptr);
    }
    TerminatingSignalsCleanUp(const TerminatingSignalsCleanUp &) = delete;
    TerminatingSignalsCleanUp &operator=(const TerminatingSignalsCleanUp &) = delete;
};

// SIGPIPE ignored for a scope: a write to a pipe nobody reads fails with
// EPIPE instead of ending the process without a word.
class BrokenPipeAsFailure
{
  public:
    BrokenPipeAsFailure()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~BrokenPipeAsFailure() { sigaction(SIGPIPE, &previous_, nullptr); }
    BrokenPipeAsFailure(const BrokenPipeAsFailure &) = delete;
    BrokenPipeAsFailure &operator=(const BrokenPipeAsFailure &) = delete;

  private:
    struct sigaction previous_ = {};
};

// ---------------------------------------------------------------------------
// Names, as raw bytes.

struct SplitName
{
    std::string folder;
    std::string name;
};

SplitName splitName(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::optional<int> descriptorNumber(const std::string &text)
{
    constexpr std::size_t kMaxDigits = 9; // below INT_MAX
    if (text.empty() || text.size() > kMaxDigits ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// The text of a symbolic link, as raw bytes.
std::optional<std::string> linkText(const std::string &path)
{
    std::string text(PATH_MAX, '\0');
    for (;;) {
        const ssize_t n = readlink(path.c_str(), text.data(), text.size());
        if (n < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(n) < text.size()) {
            text.resize(static_cast<std::size_t>(n));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

bool onProcFileSystem(const std::string &folder)
{
    struct statfs fs = {};
    return statfs(folder.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// ---------------------------------------------------------------------------
// What a destination is.

enum class Kind {
    Descriptor, // one of this process's open descriptors: written into
    Special,    // an existing file that is not a regular one: opened, written into
    File,       // a regular file, or none yet: replaced through a temporary
};

struct Destination
{
    Kind kind = Kind::File;
    int descriptor = -1;       // Descriptor
    std::string path;          // Special and File: the name after following links
    bool exists = false;       // File
    struct stat existing = {}; // File, when it exists
    int error = 0;             // nonzero: the name leads nowhere usable

    static Destination ownDescriptor(int descriptor)
    {
        Destination d;
        d.kind = Kind::Descriptor;
        d.descriptor = descriptor;
        return d;
    }
    static Destination special(std::string path)
    {
        Destination d;
        d.kind = Kind::Special;
        d.path = std::move(path);
        return d;
    }
    static Destination file(std::string path, const struct stat *existing)
    {
        Destination d;
        d.path = std::move(path);
        d.exists = existing != nullptr;
        if (existing)
            d.existing = *existing;
        return d;
    }
    static Destination failed(int error)
    {
        Destination d;
        d.error = error;
        return d;
    }
};

// The folder this process's descriptors are listed in (/proc/self/fd), to
// recognise /dev/stdout, /dev/fd/N and /proc/self/fd/N by where they lead
// rather than by spelling.
struct DescriptorFolder
{
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;

    DescriptorFolder()
    {
        struct stat st = {};
        if (stat("/proc/self/fd", &st) == 0) {
            known = true;
            device = st.st_dev;
            inode = st.st_ino;
        }
    }

    // N if `path` is the entry for this process's descriptor N.
    std::optional<int> descriptorAt(const std::string &path) const
    {
        if (!known)
            return std::nullopt;
        const SplitName split = splitName(path);
        const auto number = descriptorNumber(split.name);
        struct stat st = {};
        if (!number || stat(split.folder.c_str(), &st) != 0)
            return std::nullopt;
        return st.st_dev == device && st.st_ino == inode ? number : std::nullopt;
    }
};

Destination destinationOf(const std::string &path)
{
    if (path == standardOutputName)
        return Destination::ownDescriptor(STDOUT_FILENO);
    if (path.empty())
        return Destination::failed(ENOENT);
    const DescriptorFolder descriptors;
    std::string current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        if (const auto number = descriptors.descriptorAt(current))
            return Destination::ownDescriptor(*number);
        struct stat st = {};
        if (lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return Destination::failed(errno);
            // A name ending in '/' can only be a folder.
            if (current.back() == '/')
                return Destination::failed(EISDIR);
            return Destination::file(current, nullptr);
        }
        if (S_ISREG(st.st_mode))
            return Destination::file(current, &st);
        if (!S_ISLNK(st.st_mode))
            return Destination::special(current);
        const SplitName split = splitName(current);
        // Links in /proc (another process's descriptors) lead to objects,
        // not names: the kernel follows them when the name is opened.
        if (onProcFileSystem(split.folder))
            return Destination::special(current);
        const auto text = linkText(current);
        if (!text)
            return Destination::failed(errno);
        if (text->empty())
            return Destination::failed(ENOENT);
        current = text->front() == '/' ? *text : split.folder + "/" + *text;
    }
    return Destination::failed(ELOOP);
}

// ---------------------------------------------------------------------------
// Writing.

// Writes all of `bytes`, short writes and interruptions taken in stride; a
// descriptor left non-blocking by whoever opened it is waited for. 0 or the
// errno of the failure.
int writeAll(int fd, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR && !interrupted.load())
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd ready = {.fd = fd, .events = POLLOUT, .revents = 0};
                if (poll(&ready, 1, -1) < 0 && errno != EINTR)
                    return errno;
                continue;
            }
            return errno;
        }
        if (n == 0)
            return EIO;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

std::string temporaryName(const std::string &name)
{
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Short enough for the folder to accept whatever the name's length.
    std::string temporary = name.substr(0, NAME_MAX - kTemporarySuffixLength - 1) + ".";
    for (std::size_t i = 0; i < kTemporarySuffixLength; ++i)
        temporary += kLetters[arc4random_uniform(kLetters.size())];
    return temporary;
}

// One output on its way: what was opened or made for it, and what must be
// undone if the whole does not go through.
class Preparation
{
  public:
    Preparation(const Output &output, TemporarySlot &slot) : output_(output), slot_(slot) {}
    ~Preparation()
    {
        forgetTemporaryName(true);
        if (ownsFd_ && fd_ >= 0)
            close(fd_);
        if (folder_ >= 0)
            close(folder_);
    }
    Preparation(const Preparation &) = delete;
    Preparation &operator=(const Preparation &) = delete;

    const std::string &path() const { return output_.path; }
    bool isFile() const { return destination_.kind == Kind::File; }

    // 0 or the errno that stops this output.
    int prepare(bool forceNamedTemporary)
    {
        destination_ = destinationOf(output_.path);
        if (destination_.error)
            return destination_.error;
        switch (destination_.kind) {
        case Kind::Descriptor:
            return checkDescriptor();
        case Kind::Special:
            return openSpecial();
        case Kind::File:
            return writeTemporary(forceNamedTemporary);
        }
        return EINVAL;
    }

    // Writes into a device or descriptor.
    int writeInto() { return writeAll(fd_, output_.bytes); }

    // Gives an unnamed temporary a name, the step before the rename.
    int nameTemporary()
    {
        if (!temporaryName_.empty())
            return 0;
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        return makeNamedTemporary(splitName(destination_.path).name, [&](const char *name) {
            int linked = linkat(AT_FDCWD, self.c_str(), folder_, name, AT_SYMLINK_FOLLOW);
            if (linked != 0 && errno == ENOENT) // no /proc: needs CAP_DAC_READ_SEARCH
                linked = linkat(fd_, "", folder_, name, AT_EMPTY_PATH);
            return linked == 0 ? 0 : errno;
        });
    }

    int renameIntoPlace()
    {
        const std::string finalName = splitName(destination_.path).name;
        SignalsHeld held;
        if (renameat(folder_, temporaryName_.c_str(), folder_, finalName.c_str()) != 0)
            return errno;
        forgetTemporaryName(false);
        return 0;
    }

    // The folder's entry made durable; the file is in place whatever this says.
    void syncFolder() const
    {
        const int folder =
            open(splitName(destination_.path).folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            fsync(folder);
            close(folder);
        }
    }

  private:
    int checkDescriptor()
    {
        const int flags = fcntl(destination_.descriptor, F_GETFL);
        if (flags < 0)
            return errno;
        if ((flags & O_ACCMODE) == O_RDONLY)
            return EBADF; // what write() would say
        fd_ = destination_.descriptor;
        ownsFd_ = false;
        return 0;
    }

    int openSpecial()
    {
        fd_ = open(destination_.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        return fd_ < 0 ? errno : 0;
    }

    int writeTemporary(bool forceNamedTemporary)
    {
        const SplitName split = splitName(destination_.path);
        folder_ = open(split.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0)
            return errno;
        if (const int error = openTemporary(split.name, forceNamedTemporary))
            return error;
        if (destination_.exists)
            if (const int error = keepOwnerAndMode())
                return error;
        if (const int error = writeAll(fd_, output_.bytes))
            return error;
        return fsync(fd_) == 0 ? 0 : errno;
    }

    int openTemporary(const std::string &name, bool forceNamedTemporary)
    {
        if (!forceNamedTemporary) {
            fd_ = openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
            if (fd_ >= 0)
                return 0;
            // The file system (or kernel) has no unnamed temporaries.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return errno;
        }
        return makeNamedTemporary(name, [&](const char *temporary) {
            fd_ = openat(folder_, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         kNewFileMode);
            return fd_ >= 0 ? 0 : errno;
        });
    }

    // Makes an entry "name.XXXXXX" in the folder with `make`, which returns
    // 0 or the errno of its one attempt, under new random names while the
    // name is taken. Each attempt and, when it succeeds, the slot's update
    // happen with the terminating signals held: the handler sees the
    // temporary and its slot change together.
    template <class Make> int makeNamedTemporary(const std::string &name, Make make)
    {
        for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
            const std::string temporary = temporaryName(name);
            SignalsHeld held;
            const int error = make(temporary.c_str());
            if (error == 0) {
                rememberTemporaryName(temporary);
                return 0;
            }
            if (error != EEXIST)
                return error;
        }
        return EEXIST;
    }

    int keepOwnerAndMode()
    {
        const struct stat &old = destination_.existing;
        struct stat now = {};
        if (fstat(fd_, &now) != 0)
            return errno;
        // Only root may give a file away; for anyone else the new file is
        // theirs, as a file they had written anew would be.
        if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
            fchown(fd_, old.st_uid, old.st_gid) != 0) {
            // Not allowed: the file stays the writer's.
        }
        return fchmod(fd_, old.st_mode & kKeptModeBits) == 0 ? 0 : errno;
    }

    // Call with the terminating signals held, so that the handler sees the
    // temporary and its slot change together.
    void rememberTemporaryName(const std::string &name)
    {
        temporaryName_ = name;
        std::memcpy(slot_.name.data(), name.c_str(), name.size() + 1);
        slot_.folder.store(folder_);
    }

    void forgetTemporaryName(bool remove)
    {
        if (temporaryName_.empty())
            return;
        SignalsHeld held;
        if (remove)
            unlinkat(folder_, temporaryName_.c_str(), 0);
        slot_.folder.store(-1);
        temporaryName_.clear();
    }

    const Output &output_;
    TemporarySlot &slot_;
    Destination destination_;
    int fd_ = -1;
    bool ownsFd_ = true;
    int folder_ = -1; // File: the destination's folder (O_PATH)
    std::string temporaryName_;
};

std::optional<WriteFailure> failure(const std::string &path, int error)
{
    return WriteFailure{path, reasonFor(error), error};
}

// Fails with EINTR once a terminating signal has been handled and the
// process is still here.
int stopIfInterrupted()
{
    return interrupted.load() ? EINTR : 0;
}

std::optional<WriteFailure> putInPlaceLocked(std::span<const Output> outputs,
                                             const PutOptions &options)
{
    const auto slots = std::make_unique<TemporarySlot[]>(outputs.size());
    const TerminatingSignalsCleanUp cleanUp(slots.get(), outputs.size());

    std::vector<std::unique_ptr<Preparation>> prepared;
    prepared.reserve(outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        prepared.push_back(std::make_unique<Preparation>(outputs[i], slots[i]));
        int error = prepared.back()->prepare(options.forceNamedTemporary);
        if (!error)
            error = stopIfInterrupted();
        if (error)
            return failure(outputs[i].path, error);
    }
    if (options.observer)
        options.observer(Stage::Prepared, {});

    // Writes that cannot be taken back come first: if one fails, no regular
    // file has been touched yet.
    {
        const BrokenPipeAsFailure brokenPipe;
        for (const auto &output : prepared) {
            if (output->isFile())
                continue;
            int error = output->writeInto();
            if (!error)
                error = stopIfInterrupted();
            if (error)
                return failure(output->path(), error);
        }
    }
    for (const auto &output : prepared) {
        if (!output->isFile())
            continue;
        int error = output->nameTemporary();
        if (!error && options.observer)
            options.observer(Stage::Renaming, output->path());
        if (!error)
            error = stopIfInterrupted();
        if (!error)
            error = output->renameIntoPlace();
        if (error)
            return failure(output->path(), error);
        output->syncFolder();
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Telling places apart.

// A name without "." and "..", and with single slashes; ".." undone in the
// text, for folders that do not exist (where links cannot be followed).
std::string lexicallyNormal(const std::string &absolute)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= absolute.size()) {
        std::size_t end = absolute.find('/', start);
        if (end == std::string::npos)
            end = absolute.size();
        const std::string part = absolute.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string normal;
    for (const auto &part : parts)
        normal += "/" + part;
    return normal.empty() ? "/" : normal;
}

std::string absoluteName(const std::string &path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    std::string folder(PATH_MAX, '\0');
    if (!getcwd(folder.data(), folder.size()))
        return path;
    folder.resize(std::strlen(folder.c_str()));
    return folder + "/" + path;
}

// Where a name leads, in the terms two names can be compared in.
struct Place
{
    std::optional<int> descriptor;
    std::optional<std::pair<dev_t, ino_t>> file; // an existing file
    std::string name;                            // absolute, folders resolved
};

Place placeOf(const std::string &path)
{
    const Destination destination = destinationOf(path);
    Place place;
    if (destination.error == 0 && destination.kind == Kind::Descriptor) {
        place.descriptor = destination.descriptor;
        struct stat st = {};
        if (fstat(destination.descriptor, &st) == 0)
            place.file = std::pair{st.st_dev, st.st_ino};
        return place;
    }
    const std::string followed = destination.error == 0 ? destination.path : path;
    struct stat st = {};
    if (stat(followed.c_str(), &st) == 0)
        place.file = std::pair{st.st_dev, st.st_ino};
    const SplitName split = splitName(absoluteName(followed));
    char resolved[PATH_MAX];
    if (realpath(split.folder.c_str(), resolved))
        place.name = std::string(resolved) + "/" + split.name;
    else
        place.name = absoluteName(followed);
    place.name = lexicallyNormal(place.name);
    return place;
}

} // namespace

std::optional<WriteFailure> putInPlace(std::span<const Output> outputs, const PutOptions &options)
{
    // The signal handlers and their slots are one set for the process.
    static std::mutex oneAtATime;
    const std::lock_guard lock(oneAtATime);
    return putInPlaceLocked(outputs, options);
}

std::optional<std::string> nameProblem(const std::string &)
{
    return std::nullopt; // a POSIX name is any bytes but '\0'
}

bool sameDestination(const std::string &a, const std::string &b)
{
    const Place first = placeOf(a);
    const Place second = placeOf(b);
    if (first.descriptor && second.descriptor && *first.descriptor == *second.descriptor)
        return true;
    if (first.file && second.file)
        return *first.file == *second.file;
    return !first.name.empty() && first.name == second.name;
}

} // namespace platform::destinations
