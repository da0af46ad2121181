// The hidden files that print jobs write before renaming them onto their targets, listed in a file of the
// program's own while they are written: a process killed while it wrote one leaves it listed, and the next start
// of the program removes what the list names and nobody writes any more (a writer holds a lock on its file).
#pragma once

#include <string>

namespace zt {

// Where the list is kept (the program folder); empty keeps none. Set once at start, before any print.
void KeepPrintTemporariesIn(const std::string& listPath);

// Makes the temporary file of a print into `target` (".<name>.XXXXXX" beside it), open for writing, locked and
// listed before its name shows in the folder, so that a writer killed at any moment leaves nothing the next start
// does not know of; its descriptor (closed on exec) and path, or -1 with errno set.
int CreatePrintTemporary(const std::string& target, std::string& path);

// Adds a temporary file that the caller has just made and locked; removes it from the list once it is renamed
// onto its target or deleted.
void ListPrintTemporary(const std::string& path);
void UnlistPrintTemporary(const std::string& path);

// Removes the listed files whose writers are gone and lists only those still being written; the count removed.
int RemoveAbandonedPrintTemporaries();

// Whether a file name has the form of a print job's temporary file (".<target name>.XXXXXX").
bool IsPrintTemporaryName(const std::string& name);

}  // namespace zt
