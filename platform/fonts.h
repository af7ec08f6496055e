// The fonts the window and the figure are drawn in, where the system does
// not have them.
#pragma once

// Call once the application exists. On Linux fontconfig finds DejaVu Sans
// and maps "Times" to a Times-metric face (Nimbus Roman from the URW base
// fonts): nothing to do. Windows has neither: the program carries both, in
// the "fonts" folder beside it, and they are loaded from there, with "Times"
// leading to Nimbus Roman, so that a figure looks the same on both.
void useFiguresFonts();
