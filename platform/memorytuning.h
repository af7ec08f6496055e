// Allocator settings for a program that drops megabytes per SOLVE and per
// resize.
#pragma once

namespace platform {

// Every SOLVE allocates about 1.7 MB of series and then frees it, and every
// resize of the window gives it a new backing store of several megabytes.
// glibc by default raises its mmap threshold to the largest block freed so
// far, so after a resize the backing stores come from the heap and, sized
// anew each time, fragment it: over 2000 SOLVEs with resizes the resident
// size grew by up to 9 MB. These settings keep blocks of a SOLVE's size in
// the heap for reuse (no page faults for the next SOLVE) and map larger ones
// for themselves, returning them when freed, so that the footprint settles
// and stays level however often the user solves or resizes. Nothing is
// cached: each SOLVE still computes everything anew. Call before anything is
// allocated.
void keepFreedMemoryForReuse();

} // namespace platform
