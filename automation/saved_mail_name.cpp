/*
 * Ties the bytes of a saved mail to the mail's name through small note files in a subfolder of the
 * save folder. Recording writes a note that starts with the body's size and SHA-256 digest; a
 * lookup hashes the body again and reads the notes until one starts the same way. Lookups and
 * removals by body share that one search, so the bytes must be exactly those recorded. No state is
 * held in memory: the note files are all that writer and reader share.
 */
#include "automation/saved_mail_name.h"

#include <dirent.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>

#include "platform/core/durable_file.h"
#include "platform/core/regular_file.h"

namespace zt {
namespace {

constexpr const char* kNoteFolder = ".~EmailFrom";
constexpr size_t kMaxNameBytes = 2048;
// Room for the rest of a note: a size of up to 20 digits, a space, 64 digest digits, two line ends
// and "held" with its own come to 92 bytes.
constexpr size_t kMaxNoteBytes = kMaxNameBytes + 128;
constexpr size_t kIdLength = 16;

std::string NoteFolder(const std::string& folder) {
  return (folder.ends_with('/') ? folder : folder + "/") + kNoteFolder;
}

std::string Digest(std::string_view bytes) {
  gchar* digest =
      g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string text(digest);
  g_free(digest);
  return text;
}

std::string_view TextOf(BytesView body) { return {reinterpret_cast<const char*>(body.data()), body.size()}; }

bool IsNoteId(std::string_view name) {
  return name.size() == kIdLength && name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string NewNoteId() {
  std::random_device random;
  // Two 32-bit draws make 64 bits, and the zero padding below keeps the id at 16 digits, as
  // IsNoteId demands: 0x1f becomes 000000000000001f.
  const uint64_t value = (uint64_t(random()) << 32) ^ random();
  char id[kIdLength + 1];
  snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(value));
  return id;
}

// One line, cut at a whole letter.
std::string OneLine(std::string_view text) {
  // A cut inside a UTF-8 letter moves back to its first byte: 2047 letters x and a two-byte é are
  // 2049 bytes, so the cut goes from 2048 to 2047.
  size_t cut = std::min(text.size(), kMaxNameBytes);
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string line(text.substr(0, cut));
  // A line break in a subject would otherwise end the note's name line early.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return line;
}

// The id and mail name of the first note of the folder that holds the body's size and digest.
bool FindNote(const std::string& folder, BytesView body, std::string* id, std::string* mailName,
              bool* held = nullptr) {
  const std::string notes = NoteFolder(folder);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(notes.c_str()), closedir);
  if (!dir) return false;
  const std::string digest = Digest(TextOf(body));
  while (const dirent* entry = readdir(dir.get())) {
    if (!IsNoteId(entry->d_name)) continue;
    std::vector<uint8_t> bytes;
    if (ReadRegularFile(notes + "/" + entry->d_name, kMaxNoteBytes, bytes) != RegularFileError::none) continue;
    std::string name = ParseSavedMailNote(TextOf(bytes), body.size(), digest, held);
    // Not this body's note, or one whose name is empty: such a note is never found.
    if (name.empty()) continue;
    *id = entry->d_name;
    *mailName = std::move(name);
    return true;
  }
  return false;
}

}  // namespace

bool IsSavedMailName(const std::string& fileName) { return fileName.starts_with("~EmailMsg"); }

std::string SavedMailNoteText(uint64_t size, std::string_view digest, std::string_view mailName, bool held) {
  return std::to_string(size) + " " + std::string(digest) + "\n" + OneLine(mailName) + "\n" + (held ? "held\n" : "");
}

std::string ParseSavedMailNote(std::string_view text, uint64_t size, std::string_view digest, bool* held) {
  const size_t end = text.find('\n');
  const std::string expected = std::to_string(size) + " " + std::string(digest);
  if (end == std::string_view::npos || text.substr(0, end) != expected) return {};
  text = text.substr(end + 1);
  const size_t nameEnd = text.find('\n');
  // A note without its line end was cut short.
  if (nameEnd == std::string_view::npos) return {};
  if (held) *held = text.substr(nameEnd + 1) == "held\n";
  return OneLine(text.substr(0, nameEnd));
}

std::string RecordSavedMail(const std::string& folder, std::string_view body, const std::string& mailName,
                            bool held) {
  const std::string notes = NoteFolder(folder);
  if (mkdir(notes.c_str(), 0700) != 0 && errno != EEXIST) return {};
  const std::string id = NewNoteId();
  const std::string note = notes + "/" + id;
  if (!ReplaceFileDurably(note, SavedMailNoteText(body.size(), Digest(body), mailName, held), 0600, note + ".tmp"))
    return {};
  return id;
}

bool SweepSavedMailNoteLeftovers(const std::string& folder) {
  const std::string notes = NoteFolder(folder);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(notes.c_str()), closedir);
  if (!dir) return false;
  bool swept = false;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    // A note's side file has 16 id digits and ".tmp", 20 bytes in all, as RecordSavedMail names
    // it; other names are left alone.
    if (name.size() == kIdLength + 4 && name.ends_with(".tmp") && IsNoteId(name.substr(0, kIdLength)) &&
        RemoveStaleSideFile(notes + "/" + name))
      swept = true;
  }
  if (swept) SyncFolder(notes);
  return swept;
}

// The "" of a failed RecordSavedMail is no id, so nothing is removed for it; nor can an id with a
// slash reach another folder.
void DropSavedMailNote(const std::string& folder, const std::string& id) {
  if (IsNoteId(id)) unlink((NoteFolder(folder) + "/" + id).c_str());
}

std::string SavedMailOf(const std::string& folder, BytesView body, bool* held) {
  std::string id, name;
  // FindNote sets it only on a match, so it must start as false.
  if (held) *held = false;
  return FindNote(folder, body, &id, &name, held) ? name : std::string();
}

void ForgetSavedMail(const std::string& folder, BytesView body) {
  std::string id, name;
  if (FindNote(folder, body, &id, &name)) DropSavedMailNote(folder, id);
}

}  // namespace zt
