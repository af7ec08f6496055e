// What the steps written once in destinations.cpp (putting outputs in place)
// and samedestination.cpp (telling places apart) ask of the system;
// destinations_posix.cpp and destinations_windows.cpp answer. For platform/
// and its tests, not for callers.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::destinations {

// A step that failed: the errno that stands for it, and the system's words.
struct SystemFailure
{
    int error = 0;
    std::string reason;
};

// nullopt when the step went through.
using SystemStep = std::optional<SystemFailure>;

// An errno, in strerror's words.
SystemFailure failureOf(int error);

// A temporary's name: `name`, then `suffix` (".XXXXXX"), the name cut so
// that the whole is at most `longest` units, the longest name a folder takes
// (NAME_MAX bytes on POSIX systems, 255 UTF-16 units on Windows). A cut
// never parts the two halves of a UTF-16 surrogate pair.
std::string temporaryName(std::string_view name, std::string_view suffix, std::size_t longest);
std::wstring temporaryName(std::wstring_view name, std::string_view suffix, std::size_t longest);

// What this system holds for the length of one putInPlace of `outputs`
// outputs: on POSIX systems, the terminating signals' clean-up of named
// temporaries (signalcleanup_posix.h).
class SystemCall
{
  public:
    explicit SystemCall(std::size_t outputs);
    ~SystemCall();
    SystemCall(const SystemCall &) = delete;
    SystemCall &operator=(const SystemCall &) = delete;

    // The call must stop (EINTR): a terminating signal came, the temporaries
    // were removed, and the handler the process had lets it go on.
    bool interrupted() const;

  private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// One output's destination on this system, from its name until it is in
// place. Destroyed before that, it removes its temporary and closes what it
// opened.
class SystemDestination
{
  public:
    virtual ~SystemDestination() = default;

    // Finds what the name leads to and opens it: a device, a pipe, a
    // descriptor or standard output to write into; for a regular file or a
    // name not taken yet, the folder its temporary goes in.
    virtual SystemStep open() = 0;
    // After open: written into, rather than replaced through a temporary.
    virtual bool writtenInto() const = 0;

    // A temporary without a name beside the destination; EOPNOTSUPP where
    // the system or the file system has none.
    virtual SystemStep makeUnnamedTemporary() = 0;
    // Makes the temporary temporaryName(the name, suffix) beside the
    // destination, or gives the unnamed one that name; EEXIST when taken.
    virtual SystemStep nameTemporary(std::string_view suffix) = 0;
    // What the replaced file had that its replacement keeps.
    virtual SystemStep keepAttributes() = 0;
    // All of `bytes`, into the temporary or into what is written into.
    virtual SystemStep write(const std::string &bytes) = 0;
    // The temporary's bytes on the disk.
    virtual SystemStep sync() = 0;
    // The named temporary renamed over the destination, and the folder's
    // entry made durable where the system can.
    virtual SystemStep rename() = 0;
};

// Output `index` of the current call, to `path`.
std::unique_ptr<SystemDestination> systemDestination(const std::string &path, std::size_t index);

// Where a destination name leads, as far as telling two apart needs.
struct SystemPlace
{
    // One of this process's descriptors ("-" is standard output, 1).
    std::optional<int> descriptor;
    // For a descriptor, a name its file can be reached by where the system
    // has one; else the name as it will be written (links followed on POSIX
    // systems, in the system's own characters on Windows). Empty: nowhere.
    std::filesystem::path path;
};

SystemPlace systemPlace(const std::string &path);

// Whether two full names are one name on this system: byte for byte on
// POSIX systems, without regard to case on Windows.
bool sameSystemName(const std::filesystem::path &a, const std::filesystem::path &b);

} // namespace platform::destinations
