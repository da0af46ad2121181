/*
 * Reads a profile file of sections and key=value lines into a list of lines once, at construction,
 * and answers every question from that list. SectionOf and KeyOf decide what a line is, and Locate
 * uses them to find a section, a key and the place for a new key. WriteString changes the list and
 * has Save write the whole file again, so comments and unknown lines are carried along. The
 * encoding, mark and line ending found while reading decide how Save writes. A read error is kept
 * in m_error and blocks later writes.
 */
#include "platform/core/private_profile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/bytes.h"
#include "platform/core/durable_file.h"
#include "platform/core/regular_file.h"
#include "platform/core/text.h"

namespace zt {

namespace {

// Text after the first "]" is ignored and a missing "]" is accepted: "[ a ] x" and "[a" both give
// "a". The name is left untouched when the line is no section.
bool SectionOf(const std::string& line, std::string& name) {
  std::string t = Trim(line);
  if (t.empty() || t[0] != '[') return false;
  size_t close = t.find(']');
  name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

// Splits at the first "=", so "a = b=c" gives the key "a" and the value "b=c". Callers test
// SectionOf first, because a line such as "[a=b]" would pass here as a key.
bool KeyOf(const std::string& line, std::string& key, std::string& value) {
  std::string t = TrimLeft(line);
  if (t.empty() || t[0] == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

bool Holds(std::string_view text, std::string_view chars) { return text.find_first_of(chars) != text.npos; }

}  // namespace

CPrivateProfile::CPrivateProfile(std::string path) : m_path(std::move(path)) {
  Bytes raw;
  const RegularFileError read = ReadRegularFile(m_path, kMaxProfileBytes, raw);
  // A missing file is no error: m_error stays empty, so WriteString can create the file.
  if (read == RegularFileError::notFound) return;
  m_exists = true;
  if (read != RegularFileError::none) {
    m_error = "'" + m_path + "' cannot be read: " + DescribeReadError(read, kMaxProfileBytes, m_path) + ".";
    return;
  }
  size_t mark = 0;
  m_encoding = FindTextEncoding(raw, &mark);
  m_marked = mark > 0;
  // ASCII is Windows-1252 too, the encoding the format's own files are written in.
  if (!m_marked && IsAscii(CharsOf(raw))) m_encoding = FoundEncoding::ansi;
  // Written back as read: its ANSI is Windows-1252 whatever the user's code page.
  const std::optional<std::string> text = DecodeTextFile(raw, m_path, &m_error, 1252);
  if (!text) return;
  const std::string& bytes = *text;
  // One CR LF anywhere keeps the initial m_newline. Save uses a single line ending throughout, so
  // a file with mixed endings comes out uniform.
  if (bytes.find("\r\n") == std::string::npos && bytes.find('\n') != std::string::npos) m_newline = "\n";
  // A line ends at CR LF, LF or a CR alone (as old Mac files end theirs): no value holds a line break, so that
  // every value read can be written back as it was read.
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find_first_of("\r\n", start);
    m_lines.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    // In "a\r\nb" the line ends at 1 and the next starts at 3. A break at the very end puts start
    // at the size, so no empty last line is added.
    start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

// Members stay npos when nothing is found. sectionEnd is the index after the section's last line
// that is not blank: for "[a]", "x=1", "", "[b]" it is 2, so a new key lands before the blank
// line.
CPrivateProfile::Found CPrivateProfile::Locate(std::string_view section, std::string_view key) const {
  Found f{std::string::npos, std::string::npos, m_lines.size()};
  std::string name, k, v;
  bool inside = false;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (SectionOf(m_lines[i], name)) {
      if (inside) break;  // the first section of the name is the one that counts
      if (EqualsNoCase(name, section)) {
        inside = true;
        f.sectionLine = i;
        f.sectionEnd = i + 1;
      }
      continue;
    }
    if (!inside) continue;
    if (!Trim(m_lines[i]).empty()) f.sectionEnd = i + 1;
    // The first key of the name counts, but the loop goes on, because sectionEnd still has to
    // reach the section's last line.
    if (f.keyLine == std::string::npos && KeyOf(m_lines[i], k, v) && EqualsNoCase(k, key)) f.keyLine = i;
  }
  return f;
}

bool CPrivateProfile::HasSection(std::string_view section) const {
  return Locate(section, {}).sectionLine != std::string::npos;
}

bool CPrivateProfile::HasKey(std::string_view section, std::string_view key) const {
  return Locate(section, key).keyLine != std::string::npos;
}

// Names come in file order and repeats are kept, although Locate reaches only the first section of
// a name.
std::vector<std::string> CPrivateProfile::SectionNames() const {
  std::vector<std::string> names;
  std::string name;
  for (const auto& line : m_lines)
    if (SectionOf(line, name)) names.push_back(name);
  return names;
}

std::string CPrivateProfile::GetString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const {
  Found f = Locate(section, key);
  std::string value(defaultValue);
  if (f.keyLine != std::string::npos) {
    std::string k;
    // Locate accepted this same line through KeyOf, so the call succeeds and replaces the default.
    KeyOf(m_lines[f.keyLine], k, value);
  }
  // The limit applies to the default value as well as to a value from the file.
  value.resize(CharacterOffset(value, static_cast<int>(kProfileValueLimit)));
  return value;
}

// A key that occurs twice is listed twice, in file order, while GetString gives the first. Values
// are cut as they are there.
std::vector<std::pair<std::string, std::string>> CPrivateProfile::SectionValues(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> values;
  std::string name, k, v;
  bool inside = false;
  for (const std::string& line : m_lines) {
    if (SectionOf(line, name)) {
      if (inside) break;
      inside = EqualsNoCase(name, section);
      continue;
    }
    if (!inside || !KeyOf(line, k, v)) continue;
    v.resize(CharacterOffset(v, static_cast<int>(kProfileValueLimit)));
    values.emplace_back(k, v);
  }
  return values;
}

bool CPrivateProfile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::string s = Trim(section), k = Trim(key);
  // Refuses text that would read back as something else: "=" would end the key early, a leading
  // ";" would make the line a comment, and a line break would split it in two.
  if (s.empty() || k.empty() || Holds(s, "[]\r\n") || Holds(k, "=[\r\n") || k[0] == ';' || Holds(value, "\r\n"))
    return false;
  // After a failed read the list does not hold the file's content, and saving it would overwrite
  // what is there.
  if (!m_error.empty() || !IsValidUtf8(s) || !IsValidUtf8(k) || !IsValidUtf8(value)) return false;
  // Kept so that a failed save leaves the object as it was before the call.
  std::vector<std::string> before = m_lines;
  Found f = Locate(s, k);
  std::string line = k + "=" + std::string(value);
  if (f.keyLine != std::string::npos) {
    m_lines[f.keyLine] = line;
  } else if (f.sectionLine != std::string::npos) {
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(f.sectionEnd), line);
  } else {
    // A blank line sets the new section apart, unless the list is empty or already ends in one.
    if (!m_lines.empty() && !Trim(m_lines.back()).empty()) m_lines.emplace_back();
    m_lines.push_back("[" + s + "]");
    m_lines.push_back(line);
  }
  if (!Save()) {
    m_lines = std::move(before);
    return false;
  }
  m_exists = true;
  return true;
}

bool CPrivateProfile::Save() const {
  std::string bytes;
  {
    std::string text;
    // The last line gets a line ending too, even if the file had none there.
    for (const auto& line : m_lines) text += line + m_newline;
    std::optional<Bytes> narrow;
    // Zero bytes in a file without a mark read as UTF-16's high bytes: text that holds one is written as UTF-8
    // with its mark, so that the file reads back as it was written.
    const bool zero = text.find('\0') != std::string::npos;
    // When the text does not fit Windows-1252, narrow stays empty and the UTF-8 branch below
    // writes it.
    if (m_encoding == FoundEncoding::ansi && !zero && (narrow = Utf8ToCp1252(text))) {
      bytes.assign(CharsOf(*narrow));
    } else if (m_encoding == FoundEncoding::utf16le || m_encoding == FoundEncoding::utf16be) {
      const bool little = m_encoding == FoundEncoding::utf16le;
      // UTF-16 is written with a mark even if it was read without one.
      bytes = little ? "\xFF\xFE" : "\xFE\xFF";
      // Each unit becomes two bytes: "A" is 41 00 in little-endian order and 00 41 in big-endian
      // order.
      for (char16_t unit : Utf8ToUtf16(text)) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += little ? low : high;
        bytes += little ? high : low;
      }
    } else {
      bytes = (m_marked || zero ? "\xEF\xBB\xBF" : "") + text;
    }
  }
  return ReplaceFileDurably(m_path, bytes, ReplaceOptions{});
}

}  // namespace zt
