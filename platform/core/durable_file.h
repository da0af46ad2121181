// Writing that a kill or a power cut finds whole: every byte written, the file synced, and a replacement put in
// place by a rename whose folder is synced too. Every step's result is checked: a full disk, a quota or an I/O
// error anywhere makes the call fail, with errno saying why, and leaves the old file as it was.
//
// Every file the program replaces goes one way (FileReplacement): its new content is written into a side file
// beside it, made with the target's mode (readable by its owner only where it holds a secret), locked while it is
// written and listed among the unfinished writes (unfinished_writes.h); then the side file is synced, closed with
// its result checked, renamed over the target, and the folder synced. A kill at any step leaves the old file or
// the new one whole, and a side file that the next start (or the next save of the same target) removes.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace zt {

// Writes all of bytes at fd's position (or its end, for O_APPEND) and syncs the file.
bool WriteSynced(int fd, std::string_view bytes);
// Makes bytes the whole content of the open file fd, in place: written over its start and synced, then what is
// left of the old content cut off and synced. A kill in between leaves the new bytes first, whole, followed by
// the rest of the old (a reader takes what ends at the new bytes' last line end).
bool RewriteSynced(int fd, std::string_view bytes);
// Cuts the open file fd back to size bytes (what an append cut short added goes) and syncs it.
bool TruncateSynced(int fd, off_t size);

struct ReplaceOptions {
  // A new file's mode, less the umask; a file that is there keeps its own.
  mode_t mode = 0666;
  // Readable and writable by its owner only, whatever the file there or the umask (it holds a secret).
  bool ownerOnly = false;
  // Put in place only where nothing is yet: a file another process put there first stays, and Commit fails with
  // EEXIST.
  bool noReplace = false;
  // The side file; SaveFileOf(target) unless given.
  std::string temp;
};

// One replacement of a file: Begin, write through Fd() or Write (or let a library write TempPath()), Commit. A
// replacement neither committed nor begun again is abandoned when it goes: its side file is removed.
class FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement() { Abandon(); }

  // Makes the side file of path, empty, locked and listed; another replacement of the same path writing it is
  // waited for. False with errno when it cannot be made.
  bool Begin(const std::string& path, const ReplaceOptions& options = {});
  // Takes over a side file the caller made and locked itself (open for writing as fd, listed when of a listed
  // form), to be committed onto path.
  void Adopt(int fd, const std::string& temp, const std::string& path);
  int Fd() const { return m_fd; }
  const std::string& TempPath() const { return m_temp; }
  bool Write(std::string_view bytes);
  // The side file synced, closed (its result checked: a file server reports a refused write only then), renamed
  // over the target, and the target's folder synced. False with errno; the side file is gone then, and the target
  // as it was unless only the folder's sync failed.
  bool Commit();
  void Abandon();

 private:
  std::string m_path, m_temp;
  int m_fd = -1;
  bool m_noReplace = false;
  bool m_listed = false;
};

// Replaces path with bytes in one step (FileReplacement). The second form keeps the older signature of the
// unattended folders' files: owner-only, with the side file they name (path + ".tmp" unless given).
bool ReplaceFileDurably(const std::string& path, std::string_view bytes, const ReplaceOptions& options);
bool ReplaceFileDurably(const std::string& path, std::string_view bytes, mode_t mode = 0600,
                        const std::string& temp = {});

// Replaces target with a copy of the regular file source, the same way; options.mode unless target is there.
bool CopyFileDurably(const std::string& source, const std::string& target, const ReplaceOptions& options = {});

// The side file of a save of path: path + ".saving".
std::string SaveFileOf(const std::string& path);
// Opens (or makes) the side file temp for writing, locked against other saves of the same target (waiting for
// one under way), emptied; -1 with errno when it cannot be had.
int OpenLockedSaveFile(const std::string& temp);
// Removes the side file a save of path left when it was killed; one a save is writing now stays.
bool RemoveStaleSaveFile(const std::string& path);
// The same for a side file of a name of its own.
bool RemoveStaleSideFile(const std::string& temp);

// The folder of a path ("." for a bare name).
std::string FolderOfPath(const std::string& path);

}  // namespace zt
