// Putting bytes in place on Windows; see destinations.h for what each kind
// of destination gets. Names arrive as UTF-8 and reach the system as
// UTF-16 through the wide-character calls, so that any name Windows allows
// can be written, whatever the console's code page.
//
// A regular file is written into a temporary beside it, "name.XXXXXX",
// which is marked for deletion as soon as it is made: if the process ends
// before the temporary is put in place (Ctrl+C, the console window closed,
// the process killed), the system deletes it as it closes the process's
// handles. Only for the rename itself is the mark taken off, and put back
// if the rename fails.
#include "platform/destinations.h"

#include "platform/systemtext.h"
#include "platform/windowsnames.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

namespace platform::destinations {
namespace {

constexpr std::size_t kTemporarySuffixLength = 6;
constexpr int kTemporaryNameTries = 100;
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

// A failure of this output, in the system's words.
struct Failed
{
    int error = 0;
    std::string reason;

    static Failed system(DWORD code) { return {errnoFor(code), systemtext::errorMessage(code)}; }
    static Failed posix(int error) { return {error, std::strerror(error)}; }
};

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

// Where an existing file really is, links and 8.3 names resolved.
std::wstring finalPath(HANDLE file, const std::wstring &fallback)
{
    std::array<wchar_t, 32768> path{};
    const DWORD length = GetFinalPathNameByHandleW(file, path.data(), DWORD(path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= path.size())
        return fallback;
    return {path.data(), length};
}

std::wstring temporaryName(const std::wstring &name)
{
    static constexpr std::wstring_view kLetters =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::wstring temporary = name + L".";
    for (std::size_t i = 0; i < kTemporarySuffixLength; ++i)
        temporary += kLetters[pick(random)];
    return temporary;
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
    std::optional<Failed> failed;
};

Destination destinationOf(const std::string &path)
{
    if (path == standardOutputName)
        return {Kind::StandardOutput, {}, std::nullopt};
    if (path.empty())
        return {Kind::File, {}, Failed::posix(ENOENT)};
    if (const auto problem = windowsnames::nameProblem(path))
        return {Kind::File, {}, Failed{EINVAL, *problem}};
    const auto wide = systemtext::wideFromUtf8(path);
    if (!wide)
        return {Kind::File, {}, Failed::posix(EILSEQ)};
    if (windowsnames::isNullDevice(path))
        return {Kind::Device, L"\\\\.\\NUL", std::nullopt};

    const std::wstring full = fullPath(*wide);
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return {Kind::File, full, std::nullopt};
        return {Kind::File, full, Failed::system(error)};
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return {Kind::File, full, Failed::posix(EISDIR)};
    // An existing file: replace the file a link leads to, not the link.
    const HANDLE file =
        CreateFileW(full.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {Kind::File, full, Failed::system(GetLastError())};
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

std::optional<Failed> writeAll(HANDLE handle, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - written, kWriteChunk));
        DWORD n = 0;
        if (!WriteFile(handle, bytes.data() + written, chunk, &n, nullptr))
            return Failed::system(GetLastError());
        if (n == 0)
            return Failed::posix(EIO);
        written += n;
    }
    return std::nullopt;
}

// A console shows UTF-16 whatever its code page; anything else gets the
// UTF-8 bytes as they are.
std::optional<Failed> writeInto(HANDLE handle, const std::string &bytes)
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
            return Failed::system(GetLastError());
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

// One output on its way: what was opened or made for it.
class Preparation
{
  public:
    explicit Preparation(const Output &output) : output_(output) {}
    ~Preparation()
    {
        // A temporary that was not put in place still carries its deletion
        // mark: closing it removes it.
        if (handle_ != INVALID_HANDLE_VALUE && ownsHandle_)
            CloseHandle(handle_);
    }
    Preparation(const Preparation &) = delete;
    Preparation &operator=(const Preparation &) = delete;

    const std::string &path() const { return output_.path; }
    bool isFile() const { return destination_.kind == Kind::File; }

    std::optional<Failed> prepare()
    {
        destination_ = destinationOf(output_.path);
        if (destination_.failed)
            return destination_.failed;
        switch (destination_.kind) {
        case Kind::StandardOutput:
            handle_ = GetStdHandle(STD_OUTPUT_HANDLE);
            ownsHandle_ = false;
            if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE)
                return Failed::posix(EBADF);
            return std::nullopt;
        case Kind::Device:
            handle_ = CreateFileW(destination_.path.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle_ == INVALID_HANDLE_VALUE)
                return Failed::system(GetLastError());
            return std::nullopt;
        case Kind::File:
            return writeTemporary();
        }
        return Failed::posix(EINVAL);
    }

    std::optional<Failed> writeIntoDestination() { return writeInto(handle_, output_.bytes); }

    const std::wstring &temporary() const { return temporary_; }

    // Renames the temporary over the destination, by its handle.
    std::optional<Failed> renameIntoPlace()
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
            return Failed::system(GetLastError());
        if (!SetFileInformationByHandle(handle_, FileRenameInfo, rename, DWORD(size))) {
            const DWORD error = GetLastError();
            markForDeletion(handle_, true);
            return Failed::system(error);
        }
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return std::nullopt;
    }

  private:
    std::optional<Failed> writeTemporary()
    {
        const std::wstring folder = folderOf(destination_.path);
        const std::wstring name = nameOf(destination_.path);
        for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
            const std::wstring candidate = folder + temporaryName(name);
            handle_ = CreateFileW(candidate.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle_ != INVALID_HANDLE_VALUE) {
                temporary_ = candidate;
                break;
            }
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                return Failed::system(error);
        }
        if (handle_ == INVALID_HANDLE_VALUE)
            return Failed::posix(EEXIST);
        if (!markForDeletion(handle_, true))
            return Failed::system(GetLastError());
        if (auto failed = writeAll(handle_, output_.bytes))
            return failed;
        if (!FlushFileBuffers(handle_))
            return Failed::system(GetLastError());
        return std::nullopt;
    }

    const Output &output_;
    Destination destination_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool ownsHandle_ = true;
    std::wstring temporary_;
};

WriteFailure failure(const std::string &path, const Failed &failed)
{
    return {path, failed.reason, failed.error};
}

// ---------------------------------------------------------------------------
// Telling places apart.

struct Place
{
    std::optional<std::pair<DWORD, std::uint64_t>> file; // volume and file index
    std::wstring name;                                   // full path
    bool standardOutput = false;
};

std::optional<std::pair<DWORD, std::uint64_t>> fileIdentity(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info))
        return std::nullopt;
    return std::pair{info.dwVolumeSerialNumber,
                     (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

Place placeOf(const std::string &path)
{
    Place place;
    if (path == standardOutputName) {
        place.standardOutput = true;
        const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        if (out != nullptr && out != INVALID_HANDLE_VALUE)
            place.file = fileIdentity(out);
        return place;
    }
    const auto wide = systemtext::wideFromUtf8(path);
    if (!wide)
        return place;
    place.name = fullPath(*wide);
    const HANDLE file =
        CreateFileW(place.name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        place.file = fileIdentity(file);
        CloseHandle(file);
    }
    return place;
}

// Windows names compare without regard to case.
bool sameName(const std::wstring &a, const std::wstring &b)
{
    return !a.empty() && CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()),
                                              TRUE) == CSTR_EQUAL;
}

std::optional<WriteFailure> putInPlaceLocked(std::span<const Output> outputs,
                                             const PutOptions &options)
{
    std::vector<std::unique_ptr<Preparation>> prepared;
    prepared.reserve(outputs.size());
    for (const Output &output : outputs) {
        prepared.push_back(std::make_unique<Preparation>(output));
        if (const auto failed = prepared.back()->prepare())
            return failure(output.path, *failed);
    }
    if (options.observer)
        options.observer(Stage::Prepared, {});

    // Writes that cannot be taken back come first: if one fails, no file
    // has been touched yet.
    for (const auto &output : prepared) {
        if (output->isFile())
            continue;
        if (const auto failed = output->writeIntoDestination())
            return failure(output->path(), *failed);
    }
    for (const auto &output : prepared) {
        if (!output->isFile())
            continue;
        if (options.observer)
            options.observer(Stage::Renaming, output->path());
        if (const auto failed = output->renameIntoPlace())
            return failure(output->path(), *failed);
    }
    return std::nullopt;
}

} // namespace

std::optional<WriteFailure> putInPlace(std::span<const Output> outputs, const PutOptions &options)
{
    static std::mutex oneAtATime;
    const std::lock_guard lock(oneAtATime);
    return putInPlaceLocked(outputs, options);
}

std::optional<std::string> nameProblem(const std::string &path)
{
    return windowsnames::nameProblem(path);
}

bool sameDestination(const std::string &a, const std::string &b)
{
    const Place first = placeOf(a);
    const Place second = placeOf(b);
    if (first.standardOutput && second.standardOutput)
        return true;
    if (first.file && second.file)
        return *first.file == *second.file;
    return sameName(first.name, second.name);
}

} // namespace platform::destinations
