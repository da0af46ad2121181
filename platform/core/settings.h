// The program's profile: integers and strings by section and value name, kept in an INI file
// "KLD-Zentagra/settings.ini" below the user's config folder (a GLib key file: UTF-8).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt {

// $XDG_CONFIG_HOME/KLD-Zentagra/settings.ini (default ~/.config/...), looked up again at every call so that
// a changed environment (a test's temporary home) takes effect at once.
std::string ProfileFilePath();

// The default when the value is missing or does not start with a number.
int GetProfileInt(std::string_view section, std::string_view entry, int defaultValue);
std::string GetProfileString(std::string_view section, std::string_view entry, std::string_view defaultValue = {});
// The stored text, told apart from a missing value (where an empty text has its own meaning).
std::optional<std::string> FindProfileString(std::string_view section, std::string_view entry);

// Each write reads the file, changes one value and replaces the file atomically (not at all when the value is
// as the file holds it). False when the names cannot
// be held by an INI file (empty, brackets, "=", line breaks) or the file cannot be written.
bool WriteProfileInt(std::string_view section, std::string_view entry, int value);
bool WriteProfileString(std::string_view section, std::string_view entry, std::string_view value);
// File paths keep the bytes the system gave them; a path that is not valid UTF-8 cannot be written.
std::string GetProfilePath(std::string_view section, std::string_view entry);
bool WriteProfilePath(std::string_view section, std::string_view entry, std::string_view path);
// Writes the paths of one section at once (an empty path removes its value): one write of the file, none when
// each value is as the file holds it already.
bool WriteProfilePaths(std::string_view section, const std::vector<std::pair<std::string, std::string>>& paths);
// Writes each value the file lacks, all in one write (none when it has them all).
struct ProfileValue {
  std::string section, entry, value;
};
bool WriteProfileDefaults(const std::vector<ProfileValue>& defaults);
// Removes one value (the class library writes a null value for that); true when it is gone afterwards.
bool DeleteProfileValue(std::string_view section, std::string_view entry);

}  // namespace zt
