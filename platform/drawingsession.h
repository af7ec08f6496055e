// What Qt's drawing needs of the system when the command line makes a
// figure without a window.
#pragma once

#include <memory>

namespace platform {

// For the life of the object, Qt has what it wants around it while it draws
// offscreen. On POSIX systems Qt wants a runtime folder of the user's own
// and, when the environment names none it can use (XDG_RUNTIME_DIR), makes
// /tmp/runtime-<user> and leaves it behind: a command leaves nothing behind,
// so Qt gets a private folder for the life of the command instead, removed
// afterwards. Windows needs nothing.
class DrawingSession
{
  public:
    DrawingSession();
    ~DrawingSession();
    DrawingSession(const DrawingSession &) = delete;
    DrawingSession &operator=(const DrawingSession &) = delete;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
