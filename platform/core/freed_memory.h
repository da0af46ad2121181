// Memory freed after a large piece of work (a mail of many megabytes, a large drop file) stays with the C
// allocator for the next one; a server that then waits for hours would hold it all the while.
#pragma once

namespace zt {

// Hands memory the allocator holds free back to the system, when it holds enough to matter.
void ReturnFreedMemory();

}  // namespace zt
