#include "platform/core/settings.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdlib>
#include <memory>

#include "platform/core/text.h"

namespace zt {
namespace {

constexpr const char* kProfileKey = "KLD-Zentagra";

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

KeyFilePtr LoadProfile() {
  KeyFilePtr file(g_key_file_new());
  // A missing or unreadable file is an empty profile.
  g_key_file_load_from_file(file.get(), ProfileFilePath().c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);
  return file;
}

bool SaveProfile(GKeyFile* file) {
  std::string path = ProfileFilePath();
  std::string folder = path.substr(0, path.rfind('/'));
  if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) return false;
  // g_key_file_save_to_file writes a temporary file and renames it over the old one.
  return g_key_file_save_to_file(file, path.c_str(), nullptr);
}

// The stored text of a value, or nothing when there is none.
bool ReadValue(std::string_view section, std::string_view entry, std::string& out) {
  if (!IsIniName(section, true) || !IsIniName(entry, false)) return false;
  KeyFilePtr file = LoadProfile();
  std::string group = ToUtf8(section), key = ToUtf8(entry);
  gchar* value = g_key_file_get_string(file.get(), group.c_str(), key.c_str(), nullptr);
  if (!value) return false;
  out = FromUtf8(value);
  g_free(value);
  return true;
}

}  // namespace

std::string ProfileFilePath() { return ConfigHome() + "/" + kProfileKey + "/settings.ini"; }

int GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) {
  std::string text;
  int value = defaultValue;
  if (!ReadValue(section, entry, text) || !ScanInt(text, value)) return defaultValue;
  return value;
}

std::string GetProfileString(std::string_view section, std::string_view entry, std::string_view defaultValue) {
  std::string text;
  if (!ReadValue(section, entry, text)) return std::string(defaultValue);
  return text;
}

bool WriteProfileInt(std::string_view section, std::string_view entry, int value) {
  return WriteProfileString(section, entry, Format("%d", value));
}

bool WriteProfileString(std::string_view section, std::string_view entry, std::string_view value) {
  if (!IsIniName(section, true) || !IsIniName(entry, false)) return false;
  KeyFilePtr file = LoadProfile();
  g_key_file_set_string(file.get(), ToUtf8(section).c_str(), ToUtf8(entry).c_str(), ToUtf8(value).c_str());
  return SaveProfile(file.get());
}

bool DeleteProfileValue(std::string_view section, std::string_view entry) {
  if (!IsIniName(section, true) || !IsIniName(entry, false)) return true;
  KeyFilePtr file = LoadProfile();
  std::string group = ToUtf8(section), key = ToUtf8(entry);
  if (!g_key_file_has_key(file.get(), group.c_str(), key.c_str(), nullptr)) return true;
  g_key_file_remove_key(file.get(), group.c_str(), key.c_str(), nullptr);
  return SaveProfile(file.get());
}

}  // namespace zt
