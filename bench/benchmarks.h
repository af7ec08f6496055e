#pragma once

// A whole SOLVE in the window, from solve() until the plot is painted.
void registerSolveBenchmarks();
// computeGrowth, the edge thinning and the replot right after a paint, with
// and without clearing the vector state the paint leaves behind.
void registerPaintedBenchmarks();
// The command line's table of every input, as CSV text.
void registerTableBenchmarks();
// The plot's own controls: a change of span, a move of the reading cursor.
void registerViewBenchmarks();
