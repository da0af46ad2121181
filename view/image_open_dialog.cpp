/*
 * Prepares the picture dialog and takes its result apart: the constructor picks the starting
 * folder, AnyCasePatterns splits the filter for file systems that distinguish case, and
 * GetFileName cuts the folder off m_pathName, which is filled in while DoModal runs.
 */
#include "view/image_open_dialog.h"

#include <cctype>

#include "platform/core/program_folder.h"
#include "platform/framework/dialog_runner.h"

namespace zt {

CMyOpenDlg::CMyOpenDlg(int32_t imagesFolder) {
  if (imagesFolder == 1) m_initialFolder = ProgramFolderPath("\\Images");
}

std::vector<std::string> CMyOpenDlg::AnyCasePatterns() {
  std::vector<std::string> patterns;
  const std::string all = kFilterPattern;
  size_t start = 0;
  // The last pattern has no semicolon after it: end becomes the size, start one more, and the loop
  // stops.
  while (start <= all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    std::string pattern;
    for (char c : all.substr(start, end - start)) {
      // tolower and toupper are undefined for negative values, which a plain char may hold, hence
      // the cast.
      const char lower = char(std::tolower(static_cast<unsigned char>(c)));
      const char upper = char(std::toupper(static_cast<unsigned char>(c)));
      // Only letters differ between the cases; the star and the dot are copied as they are.
      if (lower != upper)
        pattern += std::string("[") + lower + upper + "]";
      else
        pattern += c;
    }
    if (!pattern.empty()) patterns.push_back(pattern);
    start = end + 1;
  }
  return patterns;
}

std::string CMyOpenDlg::GetFileName() const {
  const size_t slash = m_pathName.find_last_of('/');
  return slash == std::string::npos ? m_pathName : m_pathName.substr(slash + 1);
}

bool CMyOpenDlg::DoModal() { return RunDialog(*this); }

}  // namespace zt
