#include "platform/core/freed_memory.h"

#include <cstddef>  // first: it says whether the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zt {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  // Below this the walk over the heap costs more than it gives back.
  constexpr size_t kWorthReturning = 4 * 1024 * 1024;
  const struct mallinfo2 info = mallinfo2();
  if (info.fordblks >= kWorthReturning) malloc_trim(0);
#endif
}

}  // namespace zt
