#include "platform/core/recent_file_list.h"

#include <algorithm>

#include "platform/core/settings.h"
#include "platform/core/text.h"

namespace zt {

CRecentFileList::CRecentFileList(int size, std::string section, std::string entryPrefix)
    : m_section(std::move(section)), m_entryPrefix(std::move(entryPrefix)), m_names(std::max(size, 0)) {}

std::string CRecentFileList::operator[](int index) const {
  if (index < 0 || index >= GetSize()) return {};
  return m_names[index];
}

void CRecentFileList::Add(std::string_view path) {
  if (path.empty() || m_names.empty()) return;
  auto same = std::find(m_names.begin(), m_names.end(), path);
  if (same == m_names.end()) same = m_names.end() - 1;
  std::rotate(m_names.begin(), same, same + 1);
  m_names.front() = std::string(path);
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= GetSize()) return;
  m_names.erase(m_names.begin() + index);
  m_names.emplace_back();
}

std::string CRecentFileList::EntryName(int index) const { return m_entryPrefix + std::to_string(index + 1); }

void CRecentFileList::ReadList() {
  for (int i = 0; i < GetSize(); ++i) m_names[i] = GetProfilePath(m_section, EntryName(i));
  // Gaps left by hand edits close up so that the newest entry stays first.
  std::stable_partition(m_names.begin(), m_names.end(), [](const std::string& s) { return !s.empty(); });
}

bool CRecentFileList::WriteList() const {
  // One write for the list; a path the file cannot hold (not UTF-8) leaves its place as it was.
  std::vector<std::pair<std::string, std::string>> paths;
  bool ok = true;
  for (int i = 0; i < GetSize(); ++i) {
    if (IsValidUtf8(m_names[i]))
      paths.emplace_back(EntryName(i), m_names[i]);
    else
      ok = false;
  }
  return WriteProfilePaths(m_section, paths) && ok;
}

}  // namespace zt
