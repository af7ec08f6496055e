/*
 * Each conversion calls the Windows converter twice, first to measure and then to fill a string of
 * exactly that length. Malformed UTF-8 is refused, while malformed UTF-16 is converted with
 * replacements. System messages arrive as UTF-16 and leave through utf8FromWide.
 */
#include "platform/systemtext.h"

#include <windows.h>

namespace platform::systemtext {

std::optional<std::wstring> wideFromUtf8(std::string_view utf8)
{
    // The converter fails on a zero length, which would be taken below for malformed text.
    if (utf8.empty())
        return std::wstring();
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           int(utf8.size()), nullptr, 0);
    if (length == 0)
        return std::nullopt;
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide.data(),
                        length);
    return wide;
}

std::string utf8FromWide(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

std::string errorMessage(unsigned long code)
{
    wchar_t *buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer, hence the cast address;
    // IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are given.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, // in the user's language
        reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    if (length == 0)
        return "Windows error " + std::to_string(code);
    std::wstring text(buffer, length);
    // The text has been copied, so the system's buffer can go.
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    return utf8FromWide(text);
}

} // namespace platform::systemtext
