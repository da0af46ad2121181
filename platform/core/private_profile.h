// An INI file read and written by the rules of the private-profile functions: sections and keys found without
// regard to case, values read trimmed and cut to 999 characters, "Key=" written for an empty value, and every
// other line (";" comments, foreign text, other sections) kept as it was. The file's bytes become text as a text
// file's do (text_file.h) and are written back in the file's own encoding: Windows-1252 stays so while every
// letter fits it, else the file becomes UTF-8 as a whole (with its mark when the text holds a zero byte, which a
// file without a mark would read as UTF-16).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/text_file.h"

namespace zt {

inline constexpr size_t kProfileValueLimit = 999;  // a 1000-character buffer with its terminator

class CPrivateProfile {
 public:
  // Reads the file (path in UTF-8); a missing or unreadable file reads as empty.
  static constexpr uint64_t kMaxProfileBytes = uint64_t(16) << 20;
  explicit CPrivateProfile(std::string path);

  bool Exists() const { return m_exists; }
  // Why the file could not be read as text (its bytes mix encodings, or it is no regular file within
  // kMaxProfileBytes); empty when it could. Such a file reads as empty and is never written.
  const std::string& Error() const { return m_error; }
  bool HasSection(std::string_view section) const;
  bool HasKey(std::string_view section, std::string_view key) const;
  std::vector<std::string> SectionNames() const;
  std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
  // Every key of the section with its value as GetString reads it, in file order (a repeated key as often as
  // the file has it; GetString takes the first), in one pass over the file.
  std::vector<std::pair<std::string, std::string>> SectionValues(std::string_view section) const;

  // Replaces or adds the value and writes the file at once, creating it and the section when needed. False,
  // with nothing written, for a section or key that an INI line cannot hold, a value holding CR or LF, or a
  // file that cannot be written.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  struct Found {
    size_t sectionLine;  // npos when the section is missing
    size_t keyLine;      // npos when the key is missing
    size_t sectionEnd;   // the line after the section's last non-blank line
  };
  Found Locate(std::string_view section, std::string_view key) const;
  bool Save() const;

  std::string m_path;
  std::vector<std::string> m_lines;
  std::string m_newline = "\r\n";
  bool m_exists = false;
  std::string m_error;
  FoundEncoding m_encoding = FoundEncoding::ansi;  // a new file is written as the format's own files are
  bool m_marked = false;
};

}  // namespace zt
