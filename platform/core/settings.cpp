#include "platform/core/settings.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>

#include "platform/core/durable_file.h"
#include "platform/core/regular_file.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/core/user_messages.h"

namespace zt {
namespace {

constexpr const char* kProfileKey = "KLD-Zentagra";
// Far more than the settings, their recent files and scan entries take.
constexpr uint64_t kMaxSettingsBytes = uint64_t(16) << 20;

struct KeyFileDeleter {
  void operator()(GKeyFile* f) const { g_key_file_free(f); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileDeleter>;

// GLib caches the user folders for the life of the process; the environment is read here instead.
std::string ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  std::string base = (home && home[0]) ? home : g_get_home_dir();
  return base + "/.config";
}

bool IsIniName(std::string_view name, bool isSection) {
  if (name.empty()) return false;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '[' || c == ']') return false;
    if (!isSection && c == '=') return false;
  }
  // GLib trims blanks around key names, so such a key could not be found again.
  if (!isSection && (IsSpace(name.front()) || IsSpace(name.back()))) return false;
  return true;
}

// Files that could not be loaded in this process. Defaults written over one would lose what the user had (the
// unit, recent files, the mailbox and its password), so such a file is never written again.
std::mutex g_unloadableMutex;
std::set<std::string> g_unloadable;

bool IsUnloadable(const std::string& path) {
  std::lock_guard lock(g_unloadableMutex);
  return g_unloadable.count(path) != 0;
}

// What a kill during a save of the settings left beside them, once a process: this program's side file (unless a
// save is under way) and the temporary files "settings.ini.XXXXXX" earlier versions made, each a whole copy of
// the settings, the mailbox passwords among them.
void SweepSaveLeftovers(const std::string& path) {
  {
    static std::mutex mutex;
    static std::set<std::string> swept;
    std::lock_guard lock(mutex);
    if (!swept.insert(path).second) return;
  }
  RemoveStaleSaveFile(path);
  const std::string folder = FolderOfPath(path), head = path.substr(folder.size() + 1) + ".";
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name.size() != head.size() + 6 || !name.starts_with(head)) continue;
    // Six letters and digits of mkstemp; a word of small letters ("backup") is a name someone gave a copy.
    const std::string six = name.substr(head.size());
    if (!std::all_of(six.begin(), six.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }) ||
        std::all_of(six.begin(), six.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
      continue;
    struct stat st {};
    const std::string leftover = folder + "/" + name;
    if (lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) unlink(leftover.c_str());
  }
}

KeyFilePtr LoadProfile() {
  KeyFilePtr file(g_key_file_new());
  const std::string path = ProfileFilePath();
  SweepSaveLeftovers(path);
  if (IsUnloadable(path)) return file;
  // Read first and parse apart, so that a file that cannot be read is told from one that cannot be parsed.
  Bytes raw;
  const RegularFileError read = ReadRegularFile(path, kMaxSettingsBytes, raw);
  if (read == RegularFileError::notFound) return file;  // no file yet: an empty profile
  bool damaged = false;
  std::string reason;
  if (read != RegularFileError::none) {
    reason = "The settings file " + path + " cannot be read: " + DescribeReadError(read, kMaxSettingsBytes, path);
  } else {
    // A file saved by an editor in UTF-16 or with a mark reads as text files do; one whose bytes cannot be told
    // apart is damaged: its bytes never pass for text.
    const std::optional<std::string> text = DecodeTextFile(raw, path, nullptr, 1252);
    GError* error = nullptr;
    if (text && g_key_file_load_from_data(file.get(), text->data(), text->size(), G_KEY_FILE_KEEP_COMMENTS, &error))
      return file;
    g_clear_error(&error);
    damaged = true;
  }
  std::string kept;
  {
    std::lock_guard lock(g_unloadableMutex);
    if (!g_unloadable.insert(path).second) return KeyFilePtr(g_key_file_new());  // told already
    // A file that cannot be parsed steps aside, so that the next start begins afresh and it can still be mended.
    if (damaged && g_rename(path.c_str(), (path + ".damaged").c_str()) == 0) kept = path + ".damaged";
  }
  std::string text = (damaged ? "The settings file " + path + " cannot be parsed" : reason) + "; it is kept " +
                     (kept.empty() ? "as it is" : "as " + kept) +
                     ", and the program runs on default settings without saving them.";
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';  // one line, whatever the path holds
  ShowUserMessage(text, "Zentagra", MB_OK | MB_ICONWARNING);
  return KeyFilePtr(g_key_file_new());
}

bool SaveProfile(GKeyFile* file) {
  std::string path = ProfileFilePath();
  if (IsUnloadable(path)) return false;
  std::string folder = path.substr(0, path.rfind('/'));
  if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) return false;
  gsize size = 0;
  gchar* data = g_key_file_to_data(file, &size, nullptr);
  // Only the user may read it, as it can hold the mailbox password.
  ReplaceOptions options;
  options.ownerOnly = true;
  const bool saved = ReplaceFileDurably(path, std::string_view(data, size), options);
  g_free(data);
  return saved;
}

// The stored text of a value, or nothing when there is none.
bool ReadUtf8Value(std::string_view section, std::string_view entry, std::string& out) {
  if (!IsIniName(section, true) || !IsIniName(entry, false)) return false;
  KeyFilePtr file = LoadProfile();
  const std::string group(section), key(entry);
  gchar* value = g_key_file_get_string(file.get(), group.c_str(), key.c_str(), nullptr);
  if (!value) return false;
  out = value;
  g_free(value);
  return true;
}

// Sets one value of the loaded file; whether that changed it.
bool SetValue(GKeyFile* file, const std::string& group, const std::string& key, const std::string& text) {
  if (gchar* stored = g_key_file_get_string(file, group.c_str(), key.c_str(), nullptr)) {
    const bool same = text == stored;
    g_free(stored);
    if (same) return false;
  }
  g_key_file_set_string(file, group.c_str(), key.c_str(), text.c_str());
  return true;
}

bool WriteUtf8Value(std::string_view section, std::string_view entry, const std::string& value) {
  // a key file's values are C strings: one holding a zero would be saved cut short
  if (!IsIniName(section, true) || !IsIniName(entry, false) || value.find('\0') != std::string::npos) return false;
  KeyFilePtr file = LoadProfile();
  // A value written as it stands leaves the file alone: the print server sets its printer at every print.
  return !SetValue(file.get(), std::string(section), std::string(entry), ValidUtf8(value)) || SaveProfile(file.get());
}

}  // namespace

std::string ProfileFilePath() { return ConfigHome() + "/" + kProfileKey + "/settings.ini"; }

int GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) {
  std::string text;
  int value = defaultValue;
  if (!ReadUtf8Value(section, entry, text) || !ScanInt(text, value)) return defaultValue;
  return value;
}

std::string GetProfileString(std::string_view section, std::string_view entry, std::string_view defaultValue) {
  std::string text;
  if (!ReadUtf8Value(section, entry, text)) return std::string(defaultValue);
  return text;
}

std::optional<std::string> FindProfileString(std::string_view section, std::string_view entry) {
  std::string text;
  if (!ReadUtf8Value(section, entry, text)) return std::nullopt;
  return text;
}

bool WriteProfileInt(std::string_view section, std::string_view entry, int value) {
  return WriteProfileString(section, entry, Format("%d", value));
}

bool WriteProfileString(std::string_view section, std::string_view entry, std::string_view value) {
  return WriteUtf8Value(section, entry, std::string(value));
}

std::string GetProfilePath(std::string_view section, std::string_view entry) {
  std::string path;
  return ReadUtf8Value(section, entry, path) ? path : std::string();
}

bool WriteProfilePath(std::string_view section, std::string_view entry, std::string_view path) {
  if (!g_utf8_validate(path.data(), static_cast<gssize>(path.size()), nullptr)) return false;
  return WriteUtf8Value(section, entry, std::string(path));
}

bool WriteProfilePaths(std::string_view section, const std::vector<std::pair<std::string, std::string>>& paths) {
  if (!IsIniName(section, true)) return false;
  for (const auto& [entry, path] : paths)
    if (!IsIniName(entry, false) || !g_utf8_validate(path.data(), static_cast<gssize>(path.size()), nullptr) ||
        path.find('\0') != std::string::npos)
      return false;
  KeyFilePtr file = LoadProfile();
  const std::string group(section);
  bool changed = false;
  for (const auto& [entry, path] : paths) {
    if (!path.empty())
      changed = SetValue(file.get(), group, entry, path) || changed;
    else if (g_key_file_remove_key(file.get(), group.c_str(), entry.c_str(), nullptr))
      changed = true;
  }
  return !changed || SaveProfile(file.get());
}

bool WriteProfileDefaults(const std::vector<ProfileValue>& defaults) {
  for (const ProfileValue& d : defaults)
    if (!IsIniName(d.section, true) || !IsIniName(d.entry, false) || d.value.find('\0') != std::string::npos)
      return false;
  KeyFilePtr file = LoadProfile();
  bool changed = false;
  for (const ProfileValue& d : defaults)
    if (!g_key_file_has_key(file.get(), d.section.c_str(), d.entry.c_str(), nullptr))
      changed = SetValue(file.get(), d.section, d.entry, ValidUtf8(d.value)) || changed;
  return !changed || SaveProfile(file.get());
}

bool DeleteProfileValue(std::string_view section, std::string_view entry) {
  if (!IsIniName(section, true) || !IsIniName(entry, false)) return true;
  KeyFilePtr file = LoadProfile();
  const std::string group(section), key(entry);
  if (!g_key_file_has_key(file.get(), group.c_str(), key.c_str(), nullptr)) return true;
  g_key_file_remove_key(file.get(), group.c_str(), key.c_str(), nullptr);
  return SaveProfile(file.get());
}

}  // namespace zt
