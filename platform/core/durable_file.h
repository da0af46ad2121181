// Writing that a kill or a power cut finds whole: every byte written, the file synced, and a replacement put in
// place by a rename whose folder is synced too. Every step's result is checked: a full disk, a quota or an I/O
// error anywhere makes the call fail, with errno saying why, and leaves the old file as it was.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace zt {

// Writes all of bytes at fd's position (or its end, for O_APPEND) and syncs the file.
bool WriteSynced(int fd, std::string_view bytes);
// Makes bytes the whole content of the open file fd, from its start, and syncs it.
bool RewriteSynced(int fd, std::string_view bytes);
// Cuts the open file fd back to size bytes (what an append cut short added goes) and syncs it.
bool TruncateSynced(int fd, off_t size);
// Replaces the file at path with bytes in one step: written whole and synced as temp (path + ".tmp" unless
// given), renamed over path, and path's folder synced. On failure the temp file is gone and path unchanged.
bool ReplaceFileDurably(const std::string& path, std::string_view bytes, mode_t mode = 0600,
                        const std::string& temp = {});

}  // namespace zt
