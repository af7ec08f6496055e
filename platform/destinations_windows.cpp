// Putting bytes in place on Windows: what a name leads to, and each step of
// destinations.cpp in this system's calls. Names arrive as UTF-8 and reach
// the system as UTF-16 through the wide-character calls, so that any name
// Windows allows can be written, whatever the console's code page.
//
// A temporary is marked for deletion as soon as it is made: if the process
// ends before the temporary is put in place (Ctrl+C, the console window
// closed, the process killed), the system deletes it as it closes the
// process's handles. Only for the rename itself is the mark taken off, and
// put back if the rename fails. Windows has no unnamed files.
#include "platform/destinations.h"

#include "platform/destinations_system.h"
#include "platform/systemtext.h"
#include "platform/windowsnames.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::destinations {
namespace {

// The longest name a folder holds, in UTF-16 units.
constexpr std::size_t kLongestName = 255;
// Bytes per WriteFile and characters per WriteConsoleW: well below what
// either refuses at once.
constexpr DWORD kWriteChunk = 1 << 20;
constexpr DWORD kConsoleChunk = 1 << 14;

// The errno that stands for a Windows error, for callers that treat a
// case apart (a reader that has gone away) whatever the system.
int errnoFor(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_INVALID_NAME:
        return EINVAL;
    default:
        return EIO;
    }
}

// The last error, in the system's words.
SystemFailure lastError()
{
    const DWORD code = GetLastError();
    return {errnoFor(code), systemtext::errorMessage(code)};
}

// ---------------------------------------------------------------------------
// Names.

bool isSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

std::wstring fullPath(const std::wstring &path)
{
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    full.resize(length);
    return full;
}

std::wstring folderOf(const std::wstring &full)
{
    std::size_t end = full.size();
    while (end > 0 && !isSeparator(full[end - 1]))
        --end;
    return full.substr(0, end);
}

std::wstring nameOf(const std::wstring &full)
{
    return full.substr(folderOf(full).size());
}

// Where an open file really is, links and 8.3 names resolved; `fallback`
// where the system cannot say.
std::wstring finalPath(HANDLE file, const std::wstring &fallback)
{
    std::array<wchar_t, 32768> path{};
    const DWORD length = GetFinalPathNameByHandleW(file, path.data(), DWORD(path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= path.size())
        return fallback;
    return {path.data(), length};
}

// ---------------------------------------------------------------------------
// What a destination is.

enum class Kind {
    StandardOutput, // written into
    Device,         // NUL: opened and written into
    File,           // a regular file, or none yet: replaced through a temporary
};

struct Destination
{
    Kind kind = Kind::File;
    std::wstring path; // Device and File: the full path
    SystemStep failed;
};

Destination destinationOf(const std::string &path)
{
    if (path == standardOutputName)
        return {Kind::StandardOutput, {}, std::nullopt};
    if (path.empty())
        return {Kind::File, {}, failureOf(ENOENT)};
    if (const auto problem = windowsnames::nameProblem(path))
        return {Kind::File, {}, SystemFailure{EINVAL, *problem}};
    const auto wide = systemtext::wideFromUtf8(path);
    if (!wide)
        return {Kind::File, {}, failureOf(EILSEQ)};
    if (windowsnames::isNullDevice(path))
        return {Kind::Device, L"\\\\.\\NUL", std::nullopt};

    const std::wstring full = fullPath(*wide);
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return {Kind::File, full, std::nullopt};
        return {Kind::File, full, lastError()};
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return {Kind::File, full, failureOf(EISDIR)};
    // An existing file: replace the file a link leads to, not the link.
    const HANDLE file =
        CreateFileW(full.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {Kind::File, full, lastError()};
    std::wstring resolved = finalPath(file, full);
    CloseHandle(file);
    // GetFinalPathNameByHandle answers with the \\?\ prefix.
    if (resolved.rfind(L"\\\\?\\", 0) == 0 && resolved.rfind(L"\\\\?\\UNC\\", 0) != 0)
        resolved.erase(0, 4);
    return {Kind::File, resolved, std::nullopt};
}

// ---------------------------------------------------------------------------
// Writing.

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

SystemStep writeAll(HANDLE handle, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - written, kWriteChunk));
        DWORD n = 0;
        if (!WriteFile(handle, bytes.data() + written, chunk, &n, nullptr))
            return lastError();
        if (n == 0)
            return failureOf(EIO);
        written += n;
    }
    return std::nullopt;
}

// A console shows UTF-16 whatever its code page; anything else gets the
// UTF-8 bytes as they are.
SystemStep writeInto(HANDLE handle, const std::string &bytes)
{
    if (!isConsole(handle))
        return writeAll(handle, bytes);
    const auto text = systemtext::wideFromUtf8(bytes);
    if (!text)
        return writeAll(handle, bytes);
    std::size_t written = 0;
    while (written < text->size()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(text->size() - written, kConsoleChunk));
        DWORD n = 0;
        if (!WriteConsoleW(handle, text->data() + written, chunk, &n, nullptr))
            return lastError();
        written += n;
    }
    return std::nullopt;
}

bool markForDeletion(HANDLE file, bool deleteOnClose)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleteOnClose ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

class WindowsDestination final : public SystemDestination
{
  public:
    explicit WindowsDestination(std::string path) : path_(std::move(path)) {}
    ~WindowsDestination() override
    {
        if (handle_ == INVALID_HANDLE_VALUE || !ownsHandle_)
            return;
        // A temporary not put in place goes as its handle closes: marked
        // since it was made, and once more should that first mark have failed.
        if (holdsTemporary_)
            markForDeletion(handle_, true);
        CloseHandle(handle_);
    }
    WindowsDestination(const WindowsDestination &) = delete;
    WindowsDestination &operator=(const WindowsDestination &) = delete;

    SystemStep open() override
    {
        destination_ = destinationOf(path_);
        if (destination_.failed)
            return destination_.failed;
        switch (destination_.kind) {
        case Kind::StandardOutput:
            handle_ = GetStdHandle(STD_OUTPUT_HANDLE);
            ownsHandle_ = false;
            if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE)
                return failureOf(EBADF);
            return std::nullopt;
        case Kind::Device:
            handle_ = CreateFileW(destination_.path.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
            return handle_ == INVALID_HANDLE_VALUE ? SystemStep(lastError()) : std::nullopt;
        case Kind::File:
            return std::nullopt; // the temporary is made by its full path
        }
        return failureOf(EINVAL);
    }

    bool writtenInto() const override { return destination_.kind != Kind::File; }

    SystemStep makeUnnamedTemporary() override { return failureOf(EOPNOTSUPP); }

    SystemStep nameTemporary(std::string_view suffix) override
    {
        const std::wstring &full = destination_.path;
        const std::wstring candidate =
            folderOf(full) + temporaryName(nameOf(full), suffix, kLongestName);
        handle_ = CreateFileW(candidate.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE)
            return lastError(); // EEXIST when the name is taken
        holdsTemporary_ = true;
        return markForDeletion(handle_, true) ? std::nullopt : SystemStep(lastError());
    }

    // The new file takes what any new file in its folder takes (the
    // folder's inherited permissions), as a file saved anew would.
    SystemStep keepAttributes() override { return std::nullopt; }

    SystemStep write(const std::string &bytes) override
    {
        return writtenInto() ? writeInto(handle_, bytes) : writeAll(handle_, bytes);
    }

    SystemStep sync() override
    {
        return FlushFileBuffers(handle_) ? std::nullopt : SystemStep(lastError());
    }

    // Renames the temporary over the destination, by its handle. A folder's
    // entries cannot be flushed on Windows; the file system journals them.
    SystemStep rename() override
    {
        const std::wstring &target = destination_.path;
        const std::size_t size =
            offsetof(FILE_RENAME_INFO, FileName) + (target.size() + 1) * sizeof(wchar_t);
        std::vector<std::uint64_t> storage((size + sizeof(std::uint64_t) - 1) /
                                           sizeof(std::uint64_t));
        auto *rename = reinterpret_cast<FILE_RENAME_INFO *>(storage.data());
        rename->ReplaceIfExists = TRUE;
        rename->RootDirectory = nullptr;
        rename->FileNameLength = DWORD(target.size() * sizeof(wchar_t));
        std::memcpy(rename->FileName, target.c_str(), (target.size() + 1) * sizeof(wchar_t));

        if (!markForDeletion(handle_, false))
            return lastError();
        if (!SetFileInformationByHandle(handle_, FileRenameInfo, rename, DWORD(size))) {
            const SystemFailure failed = lastError();
            markForDeletion(handle_, true);
            return failed;
        }
        holdsTemporary_ = false;
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return std::nullopt;
    }

  private:
    std::string path_;
    Destination destination_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool ownsHandle_ = true;
    bool holdsTemporary_ = false; // handle_ is a temporary not put in place
};

} // namespace

// Nothing to hold for a call: a temporary carries its deletion mark from
// the moment it exists, so whatever ends the process removes it; a console
// event that a program handles and goes on after does not stop the write.
struct SystemCall::Held
{
};

SystemCall::SystemCall(std::size_t) {}

SystemCall::~SystemCall() = default;

bool SystemCall::interrupted() const
{
    return false;
}

std::unique_ptr<SystemDestination> systemDestination(const std::string &path, std::size_t)
{
    return std::make_unique<WindowsDestination>(path);
}

SystemPlace systemPlace(const std::string &path)
{
    if (path == standardOutputName) {
        // A file standard output was sent to is reached by its final name.
        const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        const bool file =
            out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) == FILE_TYPE_DISK;
        return {1, file ? finalPath(out, {}) : std::wstring()};
    }
    const auto wide = systemtext::wideFromUtf8(path);
    return {std::nullopt, wide ? *wide : std::wstring()};
}

bool sameSystemName(const std::filesystem::path &a, const std::filesystem::path &b)
{
    const std::wstring &first = a.native();
    const std::wstring &second = b.native();
    return CompareStringOrdinal(first.c_str(), int(first.size()), second.c_str(),
                                int(second.size()), TRUE) == CSTR_EQUAL;
}

std::optional<std::string> nameProblem(const std::string &path)
{
    return windowsnames::nameProblem(path);
}

} // namespace platform::destinations
