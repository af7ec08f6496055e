// The environment for drawing windows without a display.
#pragma once

namespace tests::support {

// Call before the QApplication is made. Chooses Qt's offscreen platform
// unless QT_QPA_PLATFORM already names one, and gives Qt the private runtime
// directory it asks for when XDG_RUNTIME_DIR is not set; what the window
// remembers between runs is kept in a new, empty folder of this process's.
void prepareHeadlessEnvironment();

} // namespace tests::support
