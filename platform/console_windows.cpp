#include "platform/console.h"

#include "platform/systemtext.h"

#include <windows.h>

#include <shellapi.h>

namespace platform::console {

std::vector<std::string> arguments(int, char *[])
{
    // argv holds the arguments in the ANSI code page, which cannot hold
    // "CO₂" on most systems; the wide command line holds every character.
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    for (int i = 0; wide && i < count; ++i)
        out.push_back(systemtext::utf8FromWide(wide[i]));
    LocalFree(wide);
    return out;
}

bool holdClosedStandardStreams()
{
    // A program started without a standard handle gets none (a null handle);
    // nothing that blgrowth opens can take its place, so there is nothing
    // to hold.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    return out == nullptr || out == INVALID_HANDLE_VALUE;
}

void writeError(std::string_view utf8)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(error, &mode)) {
        if (const auto text = systemtext::wideFromUtf8(utf8)) {
            WriteConsoleW(error, text->data(), DWORD(text->size()), &written, nullptr);
            return;
        }
    }
    WriteFile(error, utf8.data(), DWORD(utf8.size()), &written, nullptr);
}

void endForGoneReader()
{
    // What a Windows program reports when its pipe has been closed.
    ExitProcess(ERROR_NO_DATA);
}

} // namespace platform::console
