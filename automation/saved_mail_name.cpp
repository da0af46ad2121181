#include "automation/saved_mail_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/core/durable_file.h"
#include "platform/core/regular_file.h"

namespace zt {
namespace {

constexpr const char* kNoteFolder = ".~EmailFrom";
constexpr size_t kMaxNameBytes = 2048;
constexpr size_t kMaxNoteBytes = kMaxNameBytes + 32;

std::string FolderPrefix(const std::string& folder) { return folder.ends_with('/') ? folder : folder + "/"; }

std::string NotePath(const std::string& folder, ino_t inode) {
  return FolderPrefix(folder) + kNoteFolder + "/" + std::to_string(static_cast<uint64_t>(inode));
}

// One line, cut at a whole letter.
std::string OneLine(std::string_view text) {
  size_t cut = std::min(text.size(), kMaxNameBytes);
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string line(text.substr(0, cut));
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return line;
}

}  // namespace

bool IsSavedMailName(const std::string& fileName) { return fileName.starts_with("~EmailMsg"); }

std::string SavedMailNoteText(uint64_t size, std::string_view mailName) {
  return std::to_string(size) + "\n" + OneLine(mailName) + "\n";
}

std::string ParseSavedMailNote(std::string_view text, uint64_t size) {
  const size_t end = text.find('\n');
  const std::string expected = std::to_string(size);
  if (end == std::string_view::npos || text.substr(0, end) != expected) return {};
  text = text.substr(end + 1);
  const size_t nameEnd = text.find('\n');
  // A note without its line end was cut short.
  if (nameEnd == std::string_view::npos) return {};
  return OneLine(text.substr(0, nameEnd));
}

bool RecordSavedMail(const std::string& path, const std::string& mailName) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  const std::string notes = FolderPrefix(folder) + kNoteFolder;
  if (mkdir(notes.c_str(), 0700) != 0 && errno != EEXIST) return false;
  // Replaced in one step: a note left by a file of the same inode is overwritten whole.
  const std::string note = NotePath(folder, st.st_ino);
  return ReplaceFileDurably(note, SavedMailNoteText(static_cast<uint64_t>(st.st_size), mailName), 0600,
                            note + ".tmp" + std::to_string(getpid()));
}

std::string SavedMailOf(const std::string& folder, int fd) {
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return {};
  std::vector<uint8_t> bytes;
  if (ReadRegularFile(NotePath(folder, st.st_ino), kMaxNoteBytes, bytes) != RegularFileError::none) return {};
  return ParseSavedMailNote({reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                            static_cast<uint64_t>(st.st_size));
}

void ForgetSavedMail(const std::string& folder, int fd) {
  struct stat st {};
  if (fd >= 0 && fstat(fd, &st) == 0) unlink(NotePath(folder, st.st_ino).c_str());
}

}  // namespace zt
