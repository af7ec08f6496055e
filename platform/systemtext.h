// Text as the Windows API takes it: UTF-16 to and from the program's UTF-8,
// and the system's own words for an error. Windows only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::systemtext {

// nullopt when `utf8` is not well-formed UTF-8.
std::optional<std::wstring> wideFromUtf8(std::string_view utf8);

// Unpaired surrogates (possible in a Windows name) become U+FFFD.
std::string utf8FromWide(std::wstring_view wide);

// What the system says of an error code (GetLastError()), in one line
// without its closing full stop, like strerror: "Access is denied".
std::string errorMessage(unsigned long code);

} // namespace platform::systemtext
