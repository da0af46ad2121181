// Which mail a saved message came from, so that every line about its request names the mail (subject and
// Message-ID, as MailName writes them) rather than the "~EmailMsg" name it was saved under, which nobody can
// match to a mail. Kept by the saved file's inode in the folder ".~EmailFrom" of the save folder: the file keeps
// its inode through every rename (into place, to its claim, put away), and the note is on the disk before the
// file is recorded as saved, so a server killed at any moment, or another server sharing the folder, finds it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// Whether a drop file's name is one a saved mail gets.
bool IsSavedMailName(const std::string& fileName);
// Notes the mail of the synced file at path (in its folder); false when it cannot be written.
bool RecordSavedMail(const std::string& path, const std::string& mailName);
// The mail the open file fd, lying in folder, was saved from; "" when it is no saved mail or its note is gone.
std::string SavedMailOf(const std::string& folder, int fd);
// Drops the note of the open file fd once its request is done.
void ForgetSavedMail(const std::string& folder, int fd);

// The note's text: the saved file's size and the mail's name; and its reading, "" unless it holds the size.
std::string SavedMailNoteText(uint64_t size, std::string_view mailName);
std::string ParseSavedMailNote(std::string_view text, uint64_t size);

}  // namespace zt
