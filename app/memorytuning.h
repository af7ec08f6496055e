// Allocator settings for a program that builds and drops megabytes per SOLVE.
#pragma once

// Every SOLVE allocates about 1.7 MB of series and then frees it. By default
// glibc hands such blocks straight back to the kernel, so the next SOLVE pays
// a page fault for every 4 kB page it touches again, which costs more than
// the arithmetic. This keeps blocks of a SOLVE's size in the process for reuse
// and returns larger ones, so the footprint settles and stays level however
// often the user solves or resizes. Nothing is cached: each SOLVE still
// computes everything anew. Call before anything is allocated.
void keepFreedMemoryForReuse();
