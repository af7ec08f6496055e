#include "platform/console.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace platform::console {

std::vector<std::string> arguments(int argc, char *argv[])
{
    return {argv, argv + argc};
}

bool holdClosedStandardStreams()
{
    bool outputClosed = false;
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (fd == STDOUT_FILENO)
            outputClosed = true;
        const int held = ::open("/dev/null", O_RDONLY); // the lowest free one: `fd`
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
    return outputClosed;
}

void writeError(std::string_view utf8)
{
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

void endForGoneReader()
{
    // As a program writing to a pipe ends when its reader has gone.
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    _exit(128 + SIGPIPE); // SIGPIPE blocked by the caller: end as if it had arrived
}

} // namespace platform::console
