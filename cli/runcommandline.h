// blgrowth run with arguments: no window, the answer on standard output.
#pragma once

namespace cli {

// Does what the arguments ask and returns the exit status: 0 when done, 1
// when a file could not be written, 2 when the command line asks for
// something blgrowth cannot do (one line on standard error says what, and
// nothing is written). Needs no QApplication; makes its own, offscreen, only
// to draw a figure.
int runCommandLine(int argc, char *argv[]);

} // namespace cli
