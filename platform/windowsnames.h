// The rules Windows puts on file names, as plain text rules, so that they
// can be checked (and tested) on any system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::windowsnames {

// Why Windows cannot write a file of this name (UTF-8, '\' or '/' between
// folders), in words for a message; nullopt when it can. Only the last part
// of the name is judged (its folders must exist anyway), and a drive
// ("C:", so "a:b.csv" is b.csv on drive A) at the start. Refused: a device
// name as the file's name, with or
// without an extension ("CON", "aux.csv", "COM1"; "NUL" alone is the null
// device and allowed); the characters < > : " | ? * and control characters
// (a ':' would name an alternate data stream of another file); a trailing
// dot or space, which Windows silently drops.
std::optional<std::string> nameProblem(std::string_view path);

// Whether the name is the null device, written into like /dev/null: "NUL"
// in any case, without an extension, in any folder.
bool isNullDevice(std::string_view path);

} // namespace platform::windowsnames
