// The fonts the window and the figure are drawn in, where the system does
// not have them. The one part of the platform layer that uses Qt (its font
// database, on Windows); built only with the window.
#pragma once

#include <string_view>

namespace platform {

// Call once the application exists, with the family the labels ask for
// ("Times"). On Linux fontconfig finds DejaVu Sans and maps "Times" to a
// Times-metric face (Nimbus Roman from the URW base fonts): nothing to do.
// Windows has neither: the program carries both, in the "fonts" folder
// beside it, and they are loaded from there, with the labels' family leading
// to Nimbus Roman, so that a figure looks the same on both.
void useFiguresFonts(std::string_view labelFamily);

} // namespace platform
