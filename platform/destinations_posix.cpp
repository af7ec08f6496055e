// Putting bytes in place on POSIX systems (Linux): what a name leads to, and
// each step of destinations.cpp in this system's calls. Names are raw bytes,
// handed to the system unchanged.
#include "platform/destinations.h"

#include "platform/destinations_system.h"
#include "platform/signalcleanup_posix.h"

#include <cerrno>
#include <climits>
#include <utility>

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
// What a new file may be; the umask (or a default ACL) takes away from it.
constexpr mode_t kNewFileMode = 0666;
// The permission bits a replaced file keeps. Set-user-ID, set-group-ID and
// sticky are not carried over: writing new contents clears the first two
// anyway, and a program writing data has no business making one.
constexpr mode_t kKeptModeBits = 0777;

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

SystemStep stepOf(int result)
{
    return result == 0 ? std::nullopt : SystemStep(failureOf(errno));
}

// Writes all of `bytes`, short writes and interruptions taken in stride; a
// descriptor left non-blocking by whoever opened it is waited for.
SystemStep writeAll(int fd, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR && !interruptedBySignal())
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd ready = {.fd = fd, .events = POLLOUT, .revents = 0};
                if (poll(&ready, 1, -1) < 0 && errno != EINTR)
                    return failureOf(errno);
                continue;
            }
            return failureOf(errno);
        }
        if (n == 0)
            return failureOf(EIO);
        written += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

class PosixDestination final : public SystemDestination
{
  public:
    PosixDestination(std::string path, std::size_t index) : path_(std::move(path)), index_(index) {}
    ~PosixDestination() override
    {
        forgetTemporaryName(true);
        if (ownsFd_ && fd_ >= 0)
            close(fd_);
        if (folder_ >= 0)
            close(folder_);
    }
    PosixDestination(const PosixDestination &) = delete;
    PosixDestination &operator=(const PosixDestination &) = delete;

    SystemStep open() override
    {
        destination_ = destinationOf(path_);
        if (destination_.error)
            return failureOf(destination_.error);
        switch (destination_.kind) {
        case Kind::Descriptor:
            return checkDescriptor();
        case Kind::Special:
            fd_ = ::open(destination_.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            return fd_ < 0 ? SystemStep(failureOf(errno)) : std::nullopt;
        case Kind::File:
            folder_ = ::open(splitName(destination_.path).folder.c_str(),
                             O_PATH | O_DIRECTORY | O_CLOEXEC);
            return folder_ < 0 ? SystemStep(failureOf(errno)) : std::nullopt;
        }
        return failureOf(EINVAL);
    }

    bool writtenInto() const override { return destination_.kind != Kind::File; }

    SystemStep makeUnnamedTemporary() override
    {
        fd_ = openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
        if (fd_ >= 0)
            return std::nullopt;
        // The file system (or kernel) has no unnamed temporaries.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return failureOf(EOPNOTSUPP);
        return failureOf(errno);
    }

    SystemStep nameTemporary(std::string_view suffix) override
    {
        const std::string name = temporaryName(splitName(destination_.path).name, suffix, NAME_MAX);
        const SignalsHeld held;
        int result = 0;
        if (fd_ < 0) {
            fd_ = openat(folder_, name.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
            result = fd_;
        } else {
            // The unnamed temporary, linked in by its descriptor.
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            result = linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
            if (result != 0 && errno == ENOENT) // no /proc: needs CAP_DAC_READ_SEARCH
                result = linkat(fd_, "", folder_, name.c_str(), AT_EMPTY_PATH);
        }
        if (result < 0)
            return failureOf(errno);
        temporaryName_ = name;
        noteTemporary(index_, folder_, name);
        return std::nullopt;
    }

    SystemStep keepAttributes() override
    {
        if (!destination_.exists)
            return std::nullopt; // a new file is as any new file would be
        const struct stat &old = destination_.existing;
        struct stat now = {};
        if (fstat(fd_, &now) != 0)
            return failureOf(errno);
        // Only root may give a file away; for anyone else the new file is
        // theirs, as a file they had written anew would be.
        if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
            fchown(fd_, old.st_uid, old.st_gid) != 0) {
            // Not allowed: the file stays the writer's.
        }
        return stepOf(fchmod(fd_, old.st_mode & kKeptModeBits));
    }

    SystemStep write(const std::string &bytes) override
    {
        if (!writtenInto())
            return writeAll(fd_, bytes);
        const BrokenPipeAsFailure brokenPipe;
        return writeAll(fd_, bytes);
    }

    SystemStep sync() override { return stepOf(fsync(fd_)); }

    SystemStep rename() override
    {
        const SplitName split = splitName(destination_.path);
        {
            const SignalsHeld held;
            if (renameat(folder_, temporaryName_.c_str(), folder_, split.name.c_str()) != 0)
                return failureOf(errno);
            forgetTemporaryName(false);
        }
        // The folder's entry made durable; the file is in place whatever
        // this says.
        const int folder = ::open(split.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            fsync(folder);
            close(folder);
        }
        return std::nullopt;
    }

  private:
    SystemStep checkDescriptor()
    {
        const int flags = fcntl(destination_.descriptor, F_GETFL);
        if (flags < 0)
            return failureOf(errno);
        if ((flags & O_ACCMODE) == O_RDONLY)
            return failureOf(EBADF); // what write() would say
        fd_ = destination_.descriptor;
        ownsFd_ = false;
        return std::nullopt;
    }

    void forgetTemporaryName(bool remove)
    {
        if (temporaryName_.empty())
            return;
        const SignalsHeld held;
        if (remove)
            unlinkat(folder_, temporaryName_.c_str(), 0);
        forgetTemporary(index_);
        temporaryName_.clear();
    }

    std::string path_;
    std::size_t index_; // among the call's outputs: its slot for the signal handler
    Destination destination_;
    int fd_ = -1;
    bool ownsFd_ = true;
    int folder_ = -1; // File: the destination's folder (O_PATH)
    std::string temporaryName_;
};

} // namespace

struct SystemCall::Held
{
    explicit Held(std::size_t outputs) : cleanUp(outputs) {}
    TerminatingSignalsCleanUp cleanUp;
};

SystemCall::SystemCall(std::size_t outputs) : held_(std::make_unique<Held>(outputs)) {}

SystemCall::~SystemCall() = default;

bool SystemCall::interrupted() const
{
    return interruptedBySignal();
}

std::unique_ptr<SystemDestination> systemDestination(const std::string &path, std::size_t index)
{
    return std::make_unique<PosixDestination>(path, index);
}

SystemPlace systemPlace(const std::string &path)
{
    const Destination destination = destinationOf(path);
    if (destination.error == 0 && destination.kind == Kind::Descriptor)
        return {destination.descriptor, "/proc/self/fd/" + std::to_string(destination.descriptor)};
    return {std::nullopt, destination.error == 0 ? destination.path : path};
}

bool sameSystemName(const std::filesystem::path &a, const std::filesystem::path &b)
{
    return a.native() == b.native();
}

std::optional<std::string> nameProblem(const std::string &)
{
    return std::nullopt; // a POSIX name is any bytes but '\0'
}

} // namespace platform::destinations
