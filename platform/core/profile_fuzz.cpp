// libFuzzer target: any bytes as an INI file of the private-profile class and as the program's settings.ini.
// What either reads, written back under its name, reads back equal.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/private_profile.h"
#include "platform/core/settings.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/core/user_messages.h"
#include "testsupport/fuzz_input.h"

namespace {

// Bounds the work per input: every lookup scans the file, every write replaces it.
constexpr int kMaxNames = 16;
constexpr int kMaxWrites = 16;

void PrivateProfile(const std::string& path, const std::string& raw) {
  zt::CPrivateProfile profile(path);
  // The keys as the reader sees them: the file's text.
  const std::optional<std::string> text = zt::DecodeTextFile(zt::BytesViewOf(raw), path);
  if (!text) {
    if (profile.Error().empty() || !profile.SectionNames().empty()) abort();
    return;
  }
  const std::string& bytes = *text;
  int names = 0, writes = 0;
  for (const std::string& section : profile.SectionNames()) {
    if (++names > kMaxNames) break;
    profile.HasSection(section);
    // The keys of the section as the reader sees them: the text before "=" of each line.
    size_t at = 0;
    int keys = 0;
    while (at < bytes.size() && keys < kMaxNames) {
      size_t end = bytes.find('\n', at);
      if (end == std::string::npos) end = bytes.size();
      const std::string line = bytes.substr(at, end - at);
      at = end + 1;
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = zt::Trim(line.substr(0, eq));
      ++keys;
      const std::string value = profile.GetString(section, key);
      if (++writes > kMaxWrites || !profile.WriteString(section, key, value)) continue;
      if (zt::CPrivateProfile(path).GetString(section, key) != value) abort();
      if (profile.GetString(section, key) != value) abort();
    }
  }
}

void Settings(const std::string& configHome, const std::string& text) {
  setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
  g_mkdir_with_parents((configHome + "/KLD-Zentagra").c_str(), 0700);
  const std::string path = zt::ProfileFilePath();
  zt::testing::WriteFuzzFile(path, text);
  // The names the file holds, as the program reads them: its bytes decoded as a text file's, then parsed by GLib
  // (the settings' own parser). A file that does not decode or parse steps aside as settings.ini.damaged, and
  // the program runs on defaults without saving them.
  GKeyFile* file = g_key_file_new();
  const std::optional<std::string> decoded = zt::DecodeTextFile(zt::BytesViewOf(text), path, nullptr, 1252);
  const bool loaded =
      decoded && g_key_file_load_from_data(file, decoded->data(), decoded->size(), G_KEY_FILE_NONE, nullptr);
  gsize groupCount = 0;
  int writes = 0;
  gchar** groups = loaded ? g_key_file_get_groups(file, &groupCount) : nullptr;
  for (gsize g = 0; g < groupCount && g < kMaxNames; ++g) {
    gsize keyCount = 0;
    gchar** keys = g_key_file_get_keys(file, groups[g], &keyCount, nullptr);
    for (gsize k = 0; k < keyCount && k < kMaxNames && writes < kMaxWrites; ++k) {
      const std::string section = groups[g], entry = keys[k];
      const std::string value = zt::GetProfileString(section, entry);
      zt::GetProfileInt(section, entry, 0);
      zt::GetProfilePath(section, entry);
      ++writes;
      if (!zt::WriteProfileString(section, entry, value)) continue;
      if (zt::GetProfileString(section, entry) != value) abort();
    }
    g_strfreev(keys);
  }
  g_strfreev(groups);
  g_key_file_free(file);
  zt::GetProfileInt("Settings", "Unit", 0);
  if (!loaded && !g_file_test((path + ".damaged").c_str(), G_FILE_TEST_EXISTS)) abort();
  zt::WriteProfileInt("Fuzz", "Number", 7);
  if ((zt::GetProfileInt("Fuzz", "Number", 0) == 7) != loaded) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static zt::CRecordingMessages messages;
  static zt::ScopedUserMessages quiet(messages);
  messages.shown.clear();
  static int run = 0;
  const auto& scratch = zt::testing::Scratch();
  scratch.Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  PrivateProfile(scratch.Write("profile.ini", text), text);
  // A settings file that once failed to load is never read again in the process: each input has its own.
  Settings(scratch / ("config" + std::to_string(++run)), text);
  return 0;
}
