#include "platform/windowsnames.h"

#include <algorithm>
#include <array>

namespace platform::windowsnames {
namespace {

constexpr std::string_view kForbidden = "<>:\"|?*";

// The names Windows keeps for devices, in every folder. COM and LPT take a
// digit 0-9 or a superscript one, two or three.
constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN",    "AUX",
                                                      "NUL", "CONIN$", "CONOUT$"};
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};
constexpr std::array<std::string_view, 3> kSuperscriptDigits = {"\xC2\xB9", "\xC2\xB2",
                                                                "\xC2\xB3"}; // ¹ ² ³

std::string upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c);
    });
    return out;
}

std::string_view lastPart(std::string_view path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// "aux.csv" and "AUX " name the device AUX: Windows looks at the part
// before the first dot, trailing spaces dropped.
std::string deviceStem(std::string_view name)
{
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    return upper(stem);
}

bool isDevice(const std::string &stem)
{
    if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end())
        return true;
    for (std::string_view prefix : kNumberedDevices) {
        if (stem.size() <= prefix.size() || stem.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string_view number = std::string_view(stem).substr(prefix.size());
        if (number.size() == 1 && number[0] >= '0' && number[0] <= '9')
            return true;
        if (std::find(kSuperscriptDigits.begin(), kSuperscriptDigits.end(), number) !=
            kSuperscriptDigits.end())
            return true;
    }
    return false;
}

} // namespace

bool isNullDevice(std::string_view path)
{
    return upper(lastPart(path)) == "NUL";
}

std::optional<std::string> nameProblem(std::string_view path)
{
    // A drive at the start ("C:", "C:name") is the one place for a colon.
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        path.remove_prefix(2);
    if (path.find(':') != std::string_view::npos)
        return "holds ':', which Windows does not allow in a file name";

    const std::string_view name = lastPart(path);
    if (name.empty() || name == "." || name == "..")
        return std::nullopt; // a folder, not a file name: the system says so
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20)
            return "holds a control character, which Windows does not allow in a file name";
        if (kForbidden.find(c) != std::string_view::npos)
            return std::string("holds '") + c + "', which Windows does not allow in a file name";
    }
    if (name.back() == '.' || name.back() == ' ')
        return std::string("ends in a ") + (name.back() == '.' ? "dot" : "space") +
               ", which Windows drops from a file name";
    if (isNullDevice(name))
        return std::nullopt;
    const std::string stem = deviceStem(name);
    if (isDevice(stem))
        return "is the device " + stem + " on Windows, not a file";
    return std::nullopt;
}

} // namespace platform::windowsnames
