#pragma once

// A whole SOLVE in the window, from solve() until the plot is painted.
void registerSolveBenchmarks();
// computeGrowth alone, cold (fresh pages every call) and warm (allocator
// keeping freed memory). The warm ones change the allocator for the rest of
// the process: register them last.
void registerGrowthBenchmarks();
