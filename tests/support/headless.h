// The environment for drawing windows without a display.
#pragma once

// Call before the QApplication is made. Chooses Qt's offscreen platform
// unless QT_QPA_PLATFORM already names one, and gives Qt the private runtime
// directory it asks for when XDG_RUNTIME_DIR is not set.
void prepareHeadlessEnvironment();
