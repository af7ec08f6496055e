// Putting bytes in place: regular files replaced whole or not at all, pipes,
// devices and standard output written into and never replaced, nothing left
// behind by a failure or a signal, names used byte for byte.
//
// Devices, read-only and full file systems and FUSE mounts are made only in
// this process's own mount namespace, on a tmpfs mounted over a scratch
// folder: nothing outside it is touched, and every mount goes when the test
// process does. Where that is not allowed (not root, no unshare), those cases
// are skipped with the reason.
#include "platform/destinations.h"
#include "platform/destinations_system.h"

#include "tests/named_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::destinations::Output;
using platform::destinations::PutOptions;
using platform::destinations::Stage;
using platform::destinations::WriteFailure;

// The character devices the tests make, by the numbers Linux gives them.
constexpr unsigned kMemMajor = 1;
constexpr unsigned kNullMinor = 3; // /dev/null: takes everything
constexpr unsigned kFullMinor = 7; // /dev/full: ENOSPC on every write
// A small file system, filled before writing more than it can hold.
constexpr const char *kSmallTmpfs = "size=256k,mode=0755";
const std::string kMoreThanFits(1 << 20, 'x');
// The umask the tests run under: a new file is 0666 & ~0027 = 0640, which a
// temporary made with mkstemp's 0600 would not be.
constexpr mode_t kTestUmask = 0027;
constexpr mode_t kNewFileMode = 0640;
// How long a test waits for a child or a reader before calling it stuck.
constexpr int kPatienceMs = 20000;

const std::string kCsv = "x_m,lower_edge_m\r\n0,\r\n0.001,0.0002\r\n";
const std::string kPng = "\x89PNG\r\n\x1a\n-not-really-a-picture";

// ---------------------------------------------------------------------------
// Looking at folders and files.

std::vector<std::string> namesIn(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string contentsOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(const std::string &path, const std::string &bytes, mode_t mode = 0644)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    ASSERT_GE(fd, 0) << path << ": " << std::strerror(errno);
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ASSERT_EQ(fchmod(fd, mode), 0);
    close(fd);
}

enum class Kind { Missing, Regular, Fifo, CharDevice, Directory, Symlink };

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Missing:
        return "missing";
    case Kind::Regular:
        return "regular file";
    case Kind::Fifo:
        return "FIFO";
    case Kind::CharDevice:
        return "character device";
    case Kind::Directory:
        return "directory";
    case Kind::Symlink:
        return "symbolic link";
    }
    return "?";
}

Kind kindOf(const std::string &path)
{
    struct stat st = {};
    if (lstat(path.c_str(), &st) != 0)
        return Kind::Missing;
    if (S_ISREG(st.st_mode))
        return Kind::Regular;
    if (S_ISFIFO(st.st_mode))
        return Kind::Fifo;
    if (S_ISCHR(st.st_mode))
        return Kind::CharDevice;
    if (S_ISDIR(st.st_mode))
        return Kind::Directory;
    if (S_ISLNK(st.st_mode))
        return Kind::Symlink;
    return Kind::Missing;
}

mode_t modeOf(const std::string &path)
{
    struct stat st = {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Reads everything from `fd` until end of file; nullopt if it takes longer
// than the tests' patience.
std::optional<std::string> readToEnd(int fd)
{
    std::string all;
    char buffer[4096];
    for (;;) {
        pollfd ready = {.fd = fd, .events = POLLIN, .revents = 0};
        if (poll(&ready, 1, kPatienceMs) <= 0)
            return std::nullopt;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return all;
        all.append(buffer, static_cast<std::size_t>(n));
    }
}

// ---------------------------------------------------------------------------
// Scratch folders, and mounts in a namespace of our own.

// Moves this process into a private mount namespace, once. nullopt when done,
// else why it cannot be.
std::optional<std::string> privateMountNamespace()
{
    static const std::optional<std::string> reason = []() -> std::optional<std::string> {
        if (geteuid() != 0)
            return "mounting needs root";
        char before[64] = {};
        if (readlink("/proc/self/ns/mnt", before, sizeof before - 1) < 0)
            return std::string("no /proc/self/ns/mnt: ") + std::strerror(errno);
        if (unshare(CLONE_NEWNS) != 0)
            return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making mounts private: ") + std::strerror(errno);
        char after[64] = {};
        if (readlink("/proc/self/ns/mnt", after, sizeof after - 1) < 0 ||
            std::string(before) == after)
            return "the mount namespace did not change";
        return std::nullopt;
    }();
    return reason;
}

class ScratchFolder
{
  public:
    ScratchFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "blgrowth-destinations-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        for (; !mounts_.empty(); mounts_.pop_back())
            umount2(mounts_.back().c_str(), MNT_DETACH);
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::string &path() const { return path_; }
    bool valid() const { return !path_.empty(); }

    // A folder inside, for one test's destinations.
    std::string folder(const std::string &name) const
    {
        std::string folder = path_ + "/" + name;
        mkdir(folder.c_str(), 0755);
        return folder;
    }

    // Mounts and remembers, so that it is unmounted before the folder goes.
    // Only inside the private namespace. Empty when done, else why not.
    std::string mountHere(const char *source, const std::string &target, const char *type,
                          const char *options)
    {
        if (const auto reason = privateMountNamespace())
            return *reason;
        if (mount(source, target.c_str(), type, 0, options) != 0)
            return std::string("mount -t ") + type + ": " + std::strerror(errno);
        mounts_.push_back(target);
        return {};
    }

    void remember(const std::string &mounted) { mounts_.push_back(mounted); }

  private:
    std::string path_;
    std::vector<std::string> mounts_;
};

// A device node, made only on a tmpfs inside our own mount namespace: the
// machine's /dev is never touched.
void makeDevice(const std::string &path, unsigned minor)
{
    ASSERT_EQ(privateMountNamespace(), std::nullopt);
    struct statfs fs = {};
    const std::string folder = path.substr(0, path.rfind('/'));
    ASSERT_EQ(statfs(folder.c_str(), &fs), 0);
    ASSERT_EQ(fs.f_type, static_cast<decltype(fs.f_type)>(TMPFS_MAGIC))
        << "device nodes only on the test's own tmpfs";
    ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(kMemMajor, minor)), 0)
        << std::strerror(errno);
}

// Reads a FIFO on a thread of its own, as a program at the other end would.
// The test holds one writer of its own until finish(), so the reader neither
// waits for a writer that never comes (nothing was written, or the FIFO was
// replaced) nor sees the end before the program has written.
class FifoReader
{
  public:
    explicit FifoReader(const std::string &path)
        : reader_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
          holder_(open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC))
    {
        EXPECT_GE(reader_, 0) << std::strerror(errno);
        EXPECT_GE(holder_, 0) << std::strerror(errno);
        fcntl(reader_, F_SETFL, 0); // blocking from here: a reader that waits
        thread_ = std::thread([this] {
            received_ = readToEnd(reader_).value_or("(stuck)");
            close(reader_);
        });
    }
    ~FifoReader() { finish(); }
    FifoReader(const FifoReader &) = delete;
    FifoReader &operator=(const FifoReader &) = delete;

    // What arrived from the writers that have closed.
    const std::string &finish()
    {
        if (holder_ >= 0) {
            close(holder_);
            holder_ = -1;
        }
        if (thread_.joinable())
            thread_.join();
        return received_;
    }

  private:
    int reader_;
    int holder_;
    std::string received_;
    std::thread thread_;
};

class UmaskForTest
{
  public:
    UmaskForTest() : previous_(umask(kTestUmask)) {}
    ~UmaskForTest() { umask(previous_); }

  private:
    mode_t previous_;
};

// ---------------------------------------------------------------------------
// Destinations, one table.

// What the folder holds before the write, step by step.
struct Arrange
{
    enum What {
        File,       // `name` with `bytes`, mode `mode`
        Fifo,       // a FIFO `name` with a reader
        NullDevice, // a /dev/null-like device `name`
        FullDevice, // a /dev/full-like device `name`
        Folder,     // a folder `name`
        Link,       // a symbolic link `name` to `bytes`
        ReadOnly,   // the folder's file system made read-only
        Fill,       // the folder's file system filled up by a file `name`
    } what;
    std::string name = {};
    std::string bytes = {};
    mode_t mode = 0644;
};

// What a name holds afterwards.
struct Expect
{
    std::string name;
    Kind kind;
    // A regular file's contents, or what a FIFO's reader got; when checked.
    std::optional<std::string> bytes = std::nullopt;
    mode_t mode = 0; // a regular file's permissions, when checked
};

struct DestinationCase
{
    std::string label;
    bool ownFileSystem; // a tmpfs of its own (devices, read-only, full)
    std::vector<Arrange> arrange;
    std::vector<Output> outputs; // names relative to the case's folder
    // Which output fails, with which errno, and the words the user sees.
    std::optional<std::tuple<std::size_t, int, std::string>> failure;
    std::vector<Expect> after; // everything the folder holds afterwards
};

const std::string kLongName(65536, 'a');
// As long as a name in a folder may be (NAME_MAX, 255 bytes): its
// temporary, "NAME.XXXXXX", gets a shorter name.
const std::string kLongestName = std::string(251, 'n') + ".csv";

const std::vector<DestinationCase> destinationCases = {
    {"NewFile", false, {}, {{"a.csv", kCsv}}, {}, {{"a.csv", Kind::Regular, kCsv, kNewFileMode}}},
    {"ExistingFileReplacedKeepingItsMode",
     false,
     {{Arrange::File, "a.csv", "old", 0604}},
     {{"a.csv", kCsv}},
     {},
     {{"a.csv", Kind::Regular, kCsv, 0604}}},
    {"FileBehindSymbolicLinkReplacedLinkKept",
     false,
     {{Arrange::File, "target.csv", "old", 0600}, {Arrange::Link, "link.csv", "target.csv"}},
     {{"link.csv", kCsv}},
     {},
     {{"link.csv", Kind::Symlink}, {"target.csv", Kind::Regular, kCsv, 0600}}},
    {"TwoNewFiles",
     false,
     {},
     {{"a.csv", kCsv}, {"f.png", kPng}},
     {},
     {{"a.csv", Kind::Regular, kCsv}, {"f.png", Kind::Regular, kPng}}},
    {"RawByteName",
     false,
     {},
     {{"x\xff.csv", kCsv}},
     {},
     {{"x\xff.csv", Kind::Regular, kCsv, kNewFileMode}}},
    {"FifoWithReaderStaysFifo",
     false,
     {{Arrange::Fifo, "pipe"}},
     {{"pipe", kCsv}},
     {},
     {{"pipe", Kind::Fifo, kCsv}}},
    {"NullDeviceStaysDevice",
     true,
     {{Arrange::NullDevice, "null"}},
     {{"null", kCsv}},
     {},
     {{"null", Kind::CharDevice}}},
    {"FullDeviceSaysNoSpaceAndStaysDevice",
     true,
     {{Arrange::FullDevice, "full"}},
     {{"full", kCsv}},
     {{0, ENOSPC, "No space left on device"}},
     {{"full", Kind::CharDevice}}},
    {"FolderIsNoFile",
     false,
     {{Arrange::Folder, "sub"}},
     {{"sub", kCsv}},
     {{0, EISDIR, "Is a directory"}},
     {{"sub", Kind::Directory}}},
    {"MissingFolder",
     false,
     {},
     {{"missing/a.csv", kCsv}},
     {{0, ENOENT, "No such file or directory"}},
     {}},
    {"NameTooLong", false, {}, {{kLongName, kCsv}}, {{0, ENAMETOOLONG, "File name too long"}}, {}},
    {"LongestNameNew",
     false,
     {},
     {{kLongestName, kCsv}},
     {},
     {{kLongestName, Kind::Regular, kCsv, kNewFileMode}}},
    {"LongestNameReplaced",
     false,
     {{Arrange::File, kLongestName, "old", 0604}},
     {{kLongestName, kCsv}},
     {},
     {{kLongestName, Kind::Regular, kCsv, 0604}}},
    {"ReadOnlyFileSystem",
     true,
     {{Arrange::File, "a.csv", "old"}, {Arrange::ReadOnly}},
     {{"a.csv", kCsv}},
     {{0, EROFS, "Read-only file system"}},
     {{"a.csv", Kind::Regular, "old"}}},
    {"FullFileSystemLeavesOldFile",
     true,
     {{Arrange::File, "a.csv", "old"}, {Arrange::Fill, "filler"}},
     {{"a.csv", kMoreThanFits}},
     {{0, ENOSPC, "No space left on device"}},
     {{"a.csv", Kind::Regular, "old"}, {"filler", Kind::Regular}}},
    {"SecondFailsFirstNotCreated",
     false,
     {},
     {{"a.csv", kCsv}, {"missing/f.png", kPng}},
     {{1, ENOENT, "No such file or directory"}},
     {}},
    {"SecondFailsFirstUnchanged",
     false,
     {{Arrange::File, "a.csv", "old"}},
     {{"a.csv", kCsv}, {"missing/f.png", kPng}},
     {{1, ENOENT, "No such file or directory"}},
     {{"a.csv", Kind::Regular, "old"}}},
    {"FailingDeviceLeavesFilesUnchanged",
     true,
     {{Arrange::File, "a.csv", "old"}, {Arrange::FullDevice, "full"}},
     {{"a.csv", kCsv}, {"f.png", kPng}, {"full", kCsv}},
     {{2, ENOSPC, "No space left on device"}},
     {{"a.csv", Kind::Regular, "old"}, {"full", Kind::CharDevice}}},
    {"FileAndFifoTogether",
     false,
     {{Arrange::Fifo, "pipe"}},
     {{"a.csv", kCsv}, {"pipe", kPng}},
     {},
     {{"a.csv", Kind::Regular, kCsv}, {"pipe", Kind::Fifo, kPng}}},
};

// Each case with an unnamed temporary where the file system has them, and
// with the named one that file systems without O_TMPFILE get.
using DestinationParam = std::tuple<DestinationCase, bool>;

class DestinationTest : public testing::TestWithParam<DestinationParam>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.valid());
        folder = scratch.folder("case");
        if (std::get<0>(GetParam()).ownFileSystem) {
            const std::string why = scratch.mountHere("tmpfs", folder, "tmpfs", kSmallTmpfs);
            if (!why.empty())
                GTEST_SKIP() << "needs a tmpfs of its own in a private mount namespace: " << why;
        }
    }

    void arrange(const Arrange &step)
    {
        const std::string path = folder + "/" + step.name;
        switch (step.what) {
        case Arrange::File:
            writeFile(path, step.bytes, step.mode);
            break;
        case Arrange::Fifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            readers.push_back(std::make_unique<FifoReader>(path));
            readerNames.push_back(step.name);
            break;
        case Arrange::NullDevice:
            makeDevice(path, kNullMinor);
            break;
        case Arrange::FullDevice:
            makeDevice(path, kFullMinor);
            break;
        case Arrange::Folder:
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
            break;
        case Arrange::Link:
            ASSERT_EQ(symlink(step.bytes.c_str(), path.c_str()), 0);
            break;
        case Arrange::ReadOnly:
            ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
                << std::strerror(errno);
            break;
        case Arrange::Fill: {
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            const std::string block(4096, '\0');
            while (write(fd, block.data(), block.size()) > 0) {
            }
            EXPECT_EQ(errno, ENOSPC);
            close(fd);
            break;
        }
        }
    }

    std::string received(const std::string &name)
    {
        for (std::size_t i = 0; i < readerNames.size(); ++i)
            if (readerNames[i] == name)
                return readers[i]->finish();
        return "(no reader)";
    }

    UmaskForTest umaskForTest;
    ScratchFolder scratch;
    std::string folder;
    std::vector<std::unique_ptr<FifoReader>> readers;
    std::vector<std::string> readerNames;
};

TEST_P(DestinationTest, PutsInPlaceOrLeavesAllAsItWas)
{
    const auto &[testCase, named] = GetParam();
    for (const Arrange &step : testCase.arrange) {
        arrange(step);
        if (HasFatalFailure())
            return;
    }
    std::vector<Output> outputs;
    for (const Output &output : testCase.outputs)
        outputs.push_back({folder + "/" + output.path, output.bytes});

    const auto failure = platform::destinations::putInPlace(
        outputs, PutOptions{.forceNamedTemporary = named, .observer = {}});

    if (testCase.failure) {
        const auto &[which, error, reason] = *testCase.failure;
        EXPECT_EQ(failure, (WriteFailure{outputs[which].path, reason, error}));
    } else {
        EXPECT_EQ(failure, std::nullopt) << failure->path << ": " << failure->reason;
    }
    std::vector<std::string> expectedNames;
    for (const Expect &expect : testCase.after) {
        expectedNames.push_back(expect.name);
        const std::string path = folder + "/" + expect.name;
        EXPECT_STREQ(kindName(kindOf(path)), kindName(expect.kind)) << expect.name;
        if (expect.bytes) {
            EXPECT_EQ(expect.kind == Kind::Fifo ? received(expect.name) : contentsOf(path),
                      *expect.bytes)
                << expect.name;
        }
        if (expect.mode) {
            EXPECT_EQ(modeOf(path), expect.mode) << std::oct << expect.name;
        }
    }
    std::sort(expectedNames.begin(), expectedNames.end());
    // Nothing else: no temporary, no half-written file.
    EXPECT_EQ(namesIn(folder), expectedNames);
}

struct DestinationName
{
    std::string operator()(const testing::TestParamInfo<DestinationParam> &info) const
    {
        return std::get<0>(info.param).label +
               (std::get<1>(info.param) ? "_NamedTemporary" : "_AnyTemporary");
    }
};

INSTANTIATE_TEST_SUITE_P(Destinations, DestinationTest,
                         testing::Combine(testing::ValuesIn(destinationCases), testing::Bool()),
                         DestinationName());

// ---------------------------------------------------------------------------
// Standard output and this process's own descriptors, in a child process
// whose descriptor 1 is what each case says.

enum class StandardOutput { Pipe, Socket, AppendedFile, Closed, PipeWithoutReader };

struct DescriptorCase
{
    std::string label;
    StandardOutput standardOutput;
    std::optional<std::string> reason; // the failure expected, if any
};

const std::vector<DescriptorCase> descriptorCases = {
    {"Pipe", StandardOutput::Pipe, std::nullopt},
    {"Socket", StandardOutput::Socket, std::nullopt},
    {"FileOpenedForAppending", StandardOutput::AppendedFile, std::nullopt},
    {"Closed", StandardOutput::Closed, "Bad file descriptor (EBADF)"},
    {"PipeWithoutReader", StandardOutput::PipeWithoutReader, "Broken pipe (EPIPE)"},
};

const std::vector<std::pair<std::string, std::string>> standardOutputNames = {
    {"Dash", "-"},
    {"DevStdout", "/dev/stdout"},
    {"ProcSelfFd1", "/proc/self/fd/1"},
    {"DevFd1", "/dev/fd/1"},
};

// How a child ended, and what it said on its report pipe.
struct ChildEnd
{
    int status = 0;
    std::string report;
};

ChildEnd waitForChild(pid_t child, int reportFd)
{
    ChildEnd end;
    end.report = readToEnd(reportFd).value_or("(stuck)");
    close(reportFd);
    waitpid(child, &end.status, 0);
    return end;
}

std::string describeEnd(int status)
{
    if (WIFEXITED(status))
        return "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("killed by ") + strsignal(WTERMSIG(status));
    return "still running";
}

// What a child says back: "ok" or the failure, then whether SIGPIPE is as it
// was before the call.
void reportAndExit(int reportFd, const std::optional<WriteFailure> &failure)
{
    struct sigaction pipeAction = {};
    sigaction(SIGPIPE, nullptr, &pipeAction);
    std::string report = "ok";
    if (failure) {
        report = failure->path + ": " + failure->reason + " (" +
                 (failure->error == EBADF   ? "EBADF"
                  : failure->error == EPIPE ? "EPIPE"
                                            : std::to_string(failure->error)) +
                 ")";
    }
    report += pipeAction.sa_handler == SIG_DFL ? "; SIGPIPE default" : "; SIGPIPE changed";
    (void)!write(reportFd, report.data(), report.size());
    _exit(0);
}

class DescriptorTest
    : public testing::TestWithParam<std::tuple<DescriptorCase, std::pair<std::string, std::string>>>
{
  protected:
    ScratchFolder scratch;
};

TEST_P(DescriptorTest, WritesIntoTheDescriptorWithoutReplacingIt)
{
    const auto &[testCase, name] = GetParam();
    const std::string &path = name.second;
    ASSERT_TRUE(scratch.valid());
    const std::string appended = scratch.path() + "/out.txt";
    const std::string before = "already there\n";
    writeFile(appended, before);
    struct stat appendedBefore = {};
    ASSERT_EQ(stat(appended.c_str(), &appendedBefore), 0);

    int ends[2];
    const StandardOutput kind = testCase.standardOutput;
    if (kind == StandardOutput::Socket)
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    else
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    int report[2];
    ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
    if (kind == StandardOutput::PipeWithoutReader)
        close(ends[0]);
    std::fflush(stdout);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        signal(SIGPIPE, SIG_DFL);
        if (kind == StandardOutput::Closed)
            close(STDOUT_FILENO);
        else if (kind == StandardOutput::AppendedFile)
            dup2(open(appended.c_str(), O_WRONLY | O_APPEND), STDOUT_FILENO);
        else
            dup2(ends[1], STDOUT_FILENO);
        const std::vector<Output> outputs = {{path, kCsv}};
        reportAndExit(report[1], platform::destinations::putInPlace(outputs));
    }
    close(ends[1]);
    close(report[1]);
    std::string received;
    if (kind == StandardOutput::Pipe || kind == StandardOutput::Socket) {
        received = readToEnd(ends[0]).value_or("(stuck)");
        close(ends[0]);
    }
    const ChildEnd end = waitForChild(child, report[0]);

    // A reader gone away is a failure the program can report, not a death.
    EXPECT_EQ(describeEnd(end.status), "exited with 0");
    const std::string expected = testCase.reason ? path + ": " + *testCase.reason : "ok";
    EXPECT_EQ(end.report, expected + "; SIGPIPE default");
    if (kind == StandardOutput::Pipe || kind == StandardOutput::Socket) {
        EXPECT_EQ(received, kCsv);
    }
    struct stat appendedAfter = {};
    ASSERT_EQ(stat(appended.c_str(), &appendedAfter), 0);
    EXPECT_EQ(appendedAfter.st_ino, appendedBefore.st_ino) << "the file was replaced";
    EXPECT_EQ(contentsOf(appended), kind == StandardOutput::AppendedFile ? before + kCsv : before);
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"out.txt"});
}

INSTANTIATE_TEST_SUITE_P(DestinationsOnStandardOutput, DescriptorTest,
                         testing::Combine(testing::ValuesIn(descriptorCases),
                                          testing::ValuesIn(standardOutputNames)),
                         [](const auto &info) {
                             return std::get<0>(info.param).label + "_" +
                                    std::get<1>(info.param).first;
                         });

// ---------------------------------------------------------------------------
// Signals while a named temporary exists.

enum class Where {
    NamedTemporaryOnTmpfs,   // forced, on a file system that has O_TMPFILE
    LinkedBeforeRename,      // an unnamed temporary, named just before its rename
    FileSystemWithoutTmpfile // a FUSE mount (bindfs), which has no O_TMPFILE
};

struct SignalCase
{
    std::string label;
    Where where;
};

const std::vector<SignalCase> signalPlaces = {
    {"NamedTemporary", Where::NamedTemporaryOnTmpfs},
    {"LinkedTemporary", Where::LinkedBeforeRename},
    {"BindfsMount", Where::FileSystemWithoutTmpfile},
};

const std::vector<std::pair<std::string, int>> terminatingSignals = {
    {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

// Finds bindfs on PATH, as a shell would.
std::optional<std::string> bindfsProgram()
{
    const char *path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (access((folder + "/bindfs").c_str(), X_OK) == 0)
            return folder + "/bindfs";
    return std::nullopt;
}

// Mounts `source` on `target` with bindfs. Empty when done, else why not.
std::string mountBindfs(ScratchFolder &scratch, const std::string &source,
                        const std::string &target)
{
    if (access("/dev/fuse", R_OK | W_OK) != 0)
        return std::string("no usable /dev/fuse: ") + std::strerror(errno);
    const auto program = bindfsProgram();
    if (!program)
        return "bindfs is not installed";
    if (const auto reason = privateMountNamespace())
        return *reason;
    const pid_t child = fork();
    if (child == 0) {
        execl(program->c_str(), "bindfs", source.c_str(), target.c_str(),
              static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "bindfs " + describeEnd(status);
    scratch.remember(target);
    struct statfs fs = {};
    if (statfs(target.c_str(), &fs) != 0 || fs.f_type != FUSE_SUPER_MAGIC)
        return "bindfs mounted no FUSE file system";
    return {};
}

class SignalTest
    : public testing::TestWithParam<std::tuple<SignalCase, std::pair<std::string, int>>>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.valid());
        folder = scratch.folder("case");
        if (std::get<0>(GetParam()).where == Where::FileSystemWithoutTmpfile) {
            const std::string why = mountBindfs(scratch, scratch.folder("source"), folder);
            if (!why.empty())
                GTEST_SKIP() << "needs a FUSE mount: " << why;
            // Unless the mount really lacks unnamed temporaries, this would
            // test nothing the other rows do not.
            const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            const int error = errno;
            if (fd >= 0)
                close(fd);
            ASSERT_LT(fd, 0) << "O_TMPFILE works on this bindfs mount";
            ASSERT_EQ(error, EOPNOTSUPP) << std::strerror(error);
        }
    }

    ScratchFolder scratch;
    std::string folder;
};

TEST_P(SignalTest, EndsWithTheSignalAndLeavesNoTemporary)
{
    const auto &[place, signalName] = GetParam();
    const int signalNumber = signalName.second;
    const std::string target = folder + "/t.csv";
    writeFile(target, "old");

    int ready[2];
    int report[2];
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        close(report[0]);
        signal(signalNumber, SIG_DFL);
        const Stage stop =
            place.where == Where::LinkedBeforeRename ? Stage::Renaming : Stage::Prepared;
        PutOptions options;
        options.forceNamedTemporary = place.where == Where::NamedTemporaryOnTmpfs;
        options.observer = [&](Stage stage, const std::string &) {
            if (stage != stop)
                return;
            // Tell the parent where we are, then wait for its signal.
            (void)!write(ready[1], "!", 1);
            for (;;)
                pause();
        };
        const std::vector<Output> outputs = {{target, kMoreThanFits}};
        reportAndExit(report[1], platform::destinations::putInPlace(outputs, options));
    }
    close(ready[1]);
    close(report[1]);

    pollfd atStage = {.fd = ready[0], .events = POLLIN, .revents = 0};
    ASSERT_EQ(poll(&atStage, 1, kPatienceMs), 1) << "the child never reached the stage";
    close(ready[0]);
    // The moment is the one meant: a temporary next to the old file.
    const auto during = namesIn(folder);
    ASSERT_EQ(during.size(), 2u);
    EXPECT_EQ(during[0], "t.csv");
    EXPECT_EQ(during[1].rfind("t.csv.", 0), 0u) << during[1];
    EXPECT_EQ(contentsOf(folder + "/" + during[1]), kMoreThanFits);

    ASSERT_EQ(kill(child, signalNumber), 0);
    const ChildEnd end = waitForChild(child, report[0]);

    EXPECT_EQ(describeEnd(end.status), std::string("killed by ") + strsignal(signalNumber));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"t.csv"});
    EXPECT_EQ(contentsOf(target), "old");
}

INSTANTIATE_TEST_SUITE_P(DestinationsUnderSignals, SignalTest,
                         testing::Combine(testing::ValuesIn(signalPlaces),
                                          testing::ValuesIn(terminatingSignals)),
                         [](const auto &info) {
                             return std::get<0>(info.param).label + "_" +
                                    std::get<1>(info.param).first;
                         });

// The write itself goes through the named temporary on a file system without
// O_TMPFILE, and leaves nothing but the file.
TEST(DestinationsWithoutUnnamedTemporaries, WritesThroughANamedTemporary)
{
    UmaskForTest umaskForTest;
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.valid());
    const std::string folder = scratch.folder("case");
    const std::string why = mountBindfs(scratch, scratch.folder("source"), folder);
    if (!why.empty())
        GTEST_SKIP() << "needs a FUSE mount: " << why;
    writeFile(folder + "/old.csv", "old", 0600);
    const std::vector<Output> outputs = {{folder + "/new.csv", kCsv}, {folder + "/old.csv", kPng}};

    EXPECT_EQ(platform::destinations::putInPlace(outputs), std::nullopt);

    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"new.csv", "old.csv"}));
    EXPECT_EQ(contentsOf(folder + "/new.csv"), kCsv);
    EXPECT_EQ(contentsOf(folder + "/old.csv"), kPng);
    EXPECT_EQ(modeOf(folder + "/new.csv"), kNewFileMode);
    EXPECT_EQ(modeOf(folder + "/old.csv"), 0600u);
}

// ---------------------------------------------------------------------------
// The process's signal handling, as it was before and after.

volatile sig_atomic_t interruptsSeen = 0;
extern "C" void countInterrupt(int)
{
    interruptsSeen = interruptsSeen + 1;
}

class DestinationsSignalDispositions : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.valid());
        struct sigaction counting = {};
        counting.sa_handler = countInterrupt;
        sigaction(SIGINT, &counting, &savedInt);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGHUP, &ignore, &savedHup);
        interruptsSeen = 0;
    }
    void TearDown() override
    {
        sigaction(SIGINT, &savedInt, nullptr);
        sigaction(SIGHUP, &savedHup, nullptr);
    }

    static void (*handlerOf(int signal))(int)
    {
        struct sigaction now = {};
        sigaction(signal, nullptr, &now);
        return now.sa_handler;
    }

    ScratchFolder scratch;
    struct sigaction savedInt = {};
    struct sigaction savedHup = {};
};

// The handlers a program had are its own again afterwards, an ignored
// signal stays ignored throughout, and SIGPIPE is ignored only while writing.
TEST_F(DestinationsSignalDispositions, AreRestoredAndIgnoredSignalsLeftAlone)
{
    const std::string target = scratch.path() + "/a.csv";
    std::vector<void (*)(int)> hupDuring;
    PutOptions options;
    options.observer = [&](Stage, const std::string &) { hupDuring.push_back(handlerOf(SIGHUP)); };
    const std::vector<Output> outputs = {{target, kCsv}};

    EXPECT_EQ(platform::destinations::putInPlace(outputs, options), std::nullopt);

    EXPECT_EQ(handlerOf(SIGINT), &countInterrupt);
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGPIPE), SIG_DFL);
    ASSERT_FALSE(hupDuring.empty());
    for (auto handler : hupDuring)
        EXPECT_EQ(handler, SIG_IGN);
}

// A program whose own handler lets it go on after SIGINT gets a failure, and
// no temporary and no half-done replacement.
TEST_F(DestinationsSignalDispositions, HandledInterruptStopsTheWrite)
{
    const std::string target = scratch.path() + "/a.csv";
    writeFile(target, "old");
    PutOptions options;
    options.forceNamedTemporary = true;
    options.observer = [](Stage stage, const std::string &) {
        if (stage == Stage::Prepared)
            raise(SIGINT);
    };
    const std::vector<Output> outputs = {{target, kCsv}};

    EXPECT_EQ(platform::destinations::putInPlace(outputs, options),
              (WriteFailure{target, "Interrupted system call", EINTR}));

    EXPECT_EQ(interruptsSeen, 1);
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"a.csv"});
    EXPECT_EQ(contentsOf(target), "old");
    EXPECT_EQ(handlerOf(SIGINT), &countInterrupt);
}

// ---------------------------------------------------------------------------
// A temporary's name, "NAME.XXXXXX", within the longest name a folder takes:
// 255 units, UTF-16 units on Windows, whose pairs of surrogates (one
// character beyond U+FFFF) a cut must not part.

struct TemporaryNameCase
{
    std::string label;
    std::wstring name;
    std::wstring temporary; // with the suffix ".Ab3xYz"
};

// U+1F600 in UTF-16.
const std::wstring kPair = L"\xD83D\xDE00";

const std::vector<TemporaryNameCase> temporaryNameCases = {
    {"ShortNameWhole", L"a.csv", L"a.csv.Ab3xYz"},
    {"ShortestCutNameFits", std::wstring(248, L'n'), std::wstring(248, L'n') + L".Ab3xYz"},
    {"LongestNameCut", std::wstring(251, L'n') + L".csv", std::wstring(248, L'n') + L".Ab3xYz"},
    {"PairAcrossTheCutGoesWhole", std::wstring(247, L'n') + kPair + L"b.csv",
     std::wstring(247, L'n') + L".Ab3xYz"},
    {"PairBeforeTheCutStays", std::wstring(246, L'n') + kPair + L"b.csv",
     std::wstring(246, L'n') + kPair + L".Ab3xYz"},
};

class TemporaryNameTest : public testing::TestWithParam<TemporaryNameCase>
{
};

TEST_P(TemporaryNameTest, FitsTheLongestNameWithoutPartingACharacter)
{
    const TemporaryNameCase &c = GetParam();
    EXPECT_EQ(platform::destinations::temporaryName(c.name, ".Ab3xYz", 255), c.temporary);
}

INSTANTIATE_TEST_SUITE_P(Destinations, TemporaryNameTest, testing::ValuesIn(temporaryNameCases),
                         CaseLabel());

// ---------------------------------------------------------------------------
// Two names, one place.

struct SameCase
{
    std::string label;
    std::string a;
    std::string b;
    bool same;
};

// Relative to a folder holding a.csv, its hard link hard.csv, a symbolic
// link soft.csv to it, a folder sub/ and a link lnk to that folder.
const std::vector<SameCase> sameCases = {
    {"SameName", "a.csv", "a.csv", true},
    {"DotSlash", "a.csv", "./a.csv", true},
    {"DoubleSlash", "sub//n.csv", "sub/n.csv", true},
    {"DotDot", "sub/../a.csv", "a.csv", true},
    {"AbsoluteAndRelative", "{folder}/a.csv", "a.csv", true},
    {"HardLink", "hard.csv", "a.csv", true},
    {"SymbolicLink", "soft.csv", "a.csv", true},
    {"NewFileThroughLinkedFolder", "lnk/n.csv", "sub/n.csv", true},
    {"NewFileInMissingFolder", "nope/n.csv", "nope/./n.csv", true},
    {"DashAndDevStdout", "-", "/dev/stdout", true},
    {"DashAndProcSelfFd1", "-", "/proc/self/fd/1", true},
    {"DifferentNames", "a.csv", "b.csv", false},
    {"DifferentRawBytes", "x\xff.csv", "x\xfe.csv", false},
    {"SameNameOtherFolder", "a.csv", "sub/a.csv", false},
    {"DashAndFile", "-", "a.csv", false},
};

class SameDestinationTest : public testing::TestWithParam<SameCase>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.valid());
        const std::string &f = scratch.path();
        writeFile(f + "/a.csv", "a");
        ASSERT_EQ(link((f + "/a.csv").c_str(), (f + "/hard.csv").c_str()), 0);
        ASSERT_EQ(symlink("a.csv", (f + "/soft.csv").c_str()), 0);
        scratch.folder("sub");
        ASSERT_EQ(symlink("sub", (f + "/lnk").c_str()), 0);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(f);
    }
    void TearDown() override { std::filesystem::current_path(previous); }

    std::string resolved(std::string name) const
    {
        const std::string placeholder = "{folder}";
        if (name.rfind(placeholder, 0) == 0)
            name.replace(0, placeholder.size(), scratch.path());
        return name;
    }

    ScratchFolder scratch;
    std::filesystem::path previous;
};

TEST_P(SameDestinationTest, TellsOnePlaceFromTwo)
{
    const SameCase &c = GetParam();
    EXPECT_EQ(platform::destinations::sameDestination(resolved(c.a), resolved(c.b)), c.same);
    EXPECT_EQ(platform::destinations::sameDestination(resolved(c.b), resolved(c.a)), c.same);
}

INSTANTIATE_TEST_SUITE_P(DestinationsNamed, SameDestinationTest, testing::ValuesIn(sameCases),
                         CaseLabel());

} // namespace
