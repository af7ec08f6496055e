/*
 * Points XDG_RUNTIME_DIR at a fresh private folder unless it already names a usable one; the
 * destructor removes that folder and puts the variable back. An empty state_ means that nothing
 * was changed, so there is nothing to undo. The environment belongs to the whole process, so no
 * other thread may be using it while either runs.
 */
#include "platform/drawingsession.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr const char *kVariable = "XDG_RUNTIME_DIR";

// As Qt wants it: a folder of this user's, open to nobody else.
bool usable(const char *folder)
{
    struct stat s = {};
    // The mode must match exactly: 0750 and 0500 both fail.
    return folder && folder[0] == '/' && ::stat(folder, &s) == 0 && S_ISDIR(s.st_mode) &&
           s.st_uid == ::geteuid() && (s.st_mode & 0777) == 0700;
}
} // namespace

struct DrawingSession::State
{
    std::string folder;
    std::optional<std::string> previous;
};

DrawingSession::DrawingSession()
{
    if (usable(std::getenv(kVariable)))
        return;
    const char *temporary = std::getenv("TMPDIR");
    std::string folder =
        std::string(temporary && *temporary ? temporary : "/tmp") + "/blgrowth-runtime-XXXXXX";
    if (!::mkdtemp(folder.data())) // made with mode 0700
        return;
    state_ = std::make_unique<State>();
    state_->folder = folder;
    // Copied before setenv can invalidate the pointer; nullopt records that the variable was
    // unset, not empty.
    if (const char *previous = std::getenv(kVariable))
        state_->previous = previous;
    ::setenv(kVariable, folder.c_str(), 1);
}

DrawingSession::~DrawingSession()
{
    if (!state_)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(state_->folder, ignored);
    if (state_->previous)
        ::setenv(kVariable, state_->previous->c_str(), 1);
    else
        ::unsetenv(kVariable);
}

} // namespace platform
