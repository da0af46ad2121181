// The hidden files that prints into files write before renaming them onto their targets: unfinished writes
// (platform/core/unfinished_writes.h) of a name of their own, so that a print killed at any moment leaves
// nothing the next start does not remove, and nothing the program did not make is taken for one.
#pragma once

#include <string>

namespace zt {

// Makes the temporary file of a print into `target` (".<name>.XXXXXX" beside it), open for writing, listed before
// it is made and locked, so that a writer killed at any moment leaves nothing the next start does not know of;
// its descriptor (closed on exec) and path, or -1 with errno set.
int CreatePrintTemporary(const std::string& target, std::string& path);

}  // namespace zt
