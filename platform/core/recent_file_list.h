// The most recently used files, kept in the profile as "File1" ... "FileN" of the section "Recent File List".
// Entries are paths as the system gives them (their bytes unchanged).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt {

// How many files the list keeps unless told otherwise.
inline constexpr int kRecentFileCount = 4;

class CRecentFileList {
 public:
  explicit CRecentFileList(int size = kRecentFileCount, std::string section = "Recent File List",
                           std::string entryPrefix = "File");

  int GetSize() const { return static_cast<int>(m_names.size()); }
  // Entry 0 is the newest; empty text for an unused entry or an index out of range.
  std::string operator[](int index) const;

  // Puts the path first; an equal path already in the list moves up instead of appearing twice.
  void Add(std::string_view path);
  void Remove(int index);

  void ReadList();
  // Writes the used entries and removes the unused ones; false when the profile could not be written.
  bool WriteList() const;

 private:
  std::string EntryName(int index) const;

  std::string m_section;
  std::string m_entryPrefix;
  std::vector<std::string> m_names;
};

}  // namespace zt
