// The files the program writes beside their targets before renaming them into place (a label's or the settings'
// side file, a print into a file), listed in a file of the program's own while they are written: a process killed
// while it wrote one leaves it listed, and the next start removes what the list names and nobody writes any more
// (a writer holds a lock on its file).
#pragma once

#include <string>

namespace zt {

// The list's name in the program folder.
inline constexpr const char kUnfinishedWritesList[] = "unfinished-writes.list";

// Where the list is kept (the program folder); empty keeps none. Set once at start, before any write.
void KeepUnfinishedWritesIn(const std::string& listPath);

// Adds a file the caller is about to make (or has made and locked); removes it once it is renamed onto its
// target or deleted.
void ListUnfinishedWrite(const std::string& path);
void UnlistUnfinishedWrite(const std::string& path);

// Removes the listed files whose writers are gone and lists only those still being written; the count removed.
int RemoveAbandonedWrites();

// Whether a file name has a form the program gives the files it writes before renaming them: a side file
// ("<target>.saving") or a hidden one (".<target name>.XXXXXX").
bool IsUnfinishedWriteName(const std::string& name);
bool IsHiddenTemporaryName(const std::string& name);

// The lock a writer holds on its unfinished file, on its first byte only (a database engine writing the file
// locks bytes of its own far beyond it). Taken waiting or not; false when another open file holds it.
bool LockUnfinishedWrite(int fd, bool wait);

}  // namespace zt
