// Two destination names, one place? Asked before anything is written, so
// that two outputs never go to one file. What a name leads to is the
// system's (systemPlace); comparing is the same everywhere.
#include "platform/destinations.h"

#include "platform/destinations_system.h"

#include <filesystem>
#include <system_error>

namespace platform::destinations {
namespace {

namespace fs = std::filesystem;

// The name in full: absolute, with the links in the part of it that exists
// resolved and the rest made lexically normal ("sub/../a.csv" is "a.csv"
// even where sub/ does not exist).
fs::path fullName(const fs::path &name)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(name, error);
    if (error)
        return {};
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

} // namespace

bool sameDestination(const std::string &a, const std::string &b)
{
    const SystemPlace first = systemPlace(a);
    const SystemPlace second = systemPlace(b);
    if (first.descriptor && first.descriptor == second.descriptor)
        return true;
    std::error_code error;
    if (fs::exists(first.path, error) && fs::exists(second.path, error))
        return fs::equivalent(first.path, second.path, error);
    // A descriptor is no name: the same as another place only as a file.
    if (first.descriptor || second.descriptor || first.path.empty() || second.path.empty())
        return false;
    const fs::path firstName = fullName(first.path);
    return !firstName.empty() && sameSystemName(firstName, fullName(second.path));
}

} // namespace platform::destinations
