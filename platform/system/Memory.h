#pragma once

namespace platform {

// Gives the heap's free pages back to the system. The allocator keeps what
// was freed below a block still in use for reuse, so large pictures freed
// under a small one stayed resident.
void ReturnFreedMemory();

}  // namespace platform
