// Which mail a saved message came from, so that every line about its request names the mail (subject and
// Message-ID, as MailName writes them) rather than the "~EmailMsg" name it was saved under, which nobody can
// match to a mail. Kept in the folder ".~EmailFrom" of the save folder as a note named by a random id, written
// with the mail and holding the saved bytes' size and digest: the note follows the file through every rename
// (into place, to its claim, put away) and is on the disk before the file is recorded as saved, so a server
// killed at any moment, or another server sharing the folder, finds it. Nothing about the file's place on the
// disk keys it: a file system gives a gone file's inode to the next one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/bytes.h"

namespace zt {

// Whether a drop file's name is one a saved mail gets.
bool IsSavedMailName(const std::string& fileName);
// Notes the mail whose saved file, in folder, holds body, and whether it stayed on its server for a while before (its
// save folder took no mail); the note's id, or "" when it cannot be written (errno says why).
std::string RecordSavedMail(const std::string& folder, std::string_view body, const std::string& mailName,
                            bool held = false);
// Drops the note of id: its mail was not saved after all.
void DropSavedMailNote(const std::string& folder, const std::string& id);
// The mail the saved file holding body, lying in folder, was saved from; "" when it is no saved mail or its note
// is gone. *held (when given): whether the mail stayed on its server before it was saved.
std::string SavedMailOf(const std::string& folder, BytesView body, bool* held = nullptr);
// Drops the note of the saved file holding body once its request is done.
void ForgetSavedMail(const std::string& folder, BytesView body);

// Removes the side files of notes whose writing a kill cut short (those no live server writes); true when one
// went.
bool SweepSavedMailNoteLeftovers(const std::string& folder);

// The note's text: the saved bytes' size and digest, the mail's name, and a line "held" when it stayed on its
// server; and its reading, "" unless it holds that size and digest.
std::string SavedMailNoteText(uint64_t size, std::string_view digest, std::string_view mailName, bool held = false);
std::string ParseSavedMailNote(std::string_view text, uint64_t size, std::string_view digest, bool* held = nullptr);

}  // namespace zt
