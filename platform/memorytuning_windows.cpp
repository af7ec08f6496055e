#include "platform/memorytuning.h"

namespace platform {

// The C runtime's malloc takes its memory from the process heap, whose
// low-fragmentation front end keeps freed blocks of a SOLVE's size for
// reuse, and which hands blocks above its virtual-allocation threshold
// (the window's backing store) straight back to the system when freed.
// That is the behaviour the glibc settings ask for, so there is nothing to
// set here.
void keepFreedMemoryForReuse() {}

} // namespace platform
