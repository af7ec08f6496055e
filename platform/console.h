// What the command line needs of the system around it: its arguments, its
// standard streams, and how a program ends when its reader has gone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::console {

// The arguments, the program's name first: as UTF-8 on Windows (read from
// the wide command line, whatever the console's code page), and on POSIX
// systems as the bytes they are.
std::vector<std::string> arguments(int argc, char *argv[]);

// Call before anything opens a file. A standard stream that the caller
// closed would be the next file opened, and output meant for it would land
// there: the null device holds its place, opened read-only so that nothing
// written to it is lost unnoticed. Says whether standard output was closed.
bool holdClosedStandardStreams();

// One message on standard error, in UTF-8; a console shows it whatever its
// code page.
void writeError(std::string_view utf8);

// Ends the program quietly because the reader of its standard output has
// gone (`blgrowth --table | head`), as programs on this system end then.
[[noreturn]] void endForGoneReader();

} // namespace platform::console
