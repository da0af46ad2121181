// The open-file dialog for pictures: one file type listing the image extensions, and optionally the program's
// Images folder to start in. Its window is the shell's; the core sets it up and reads the chosen file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CMyOpenDlg {
 public:
  // The one file type: description, then pattern.
  static constexpr const char* kFilterDescription = "(*.jpg;*.png;*.gif;*.bmp;*.wmf;*.emf;*.tif;*.jpeg;*.tiff)";
  static constexpr const char* kFilterPattern = "*.jpg;*.png;*.gif;*.bmp;*.wmf;*.emf;*.tif;*.jpeg;*.tiff";

  // The pattern's extensions as patterns that match any letter case ("*.jpg" -> "*.[jJ][pP][gG]"): picture
  // files keep the case their cameras and scanners gave them.
  static std::vector<std::string> AnyCasePatterns();

  // With imagesFolder 1 the dialog starts in the program folder's Images folder, else where the system likes.
  explicit CMyOpenDlg(int32_t imagesFolder);

  // Native path of the starting folder; empty for none. A caller may replace it before DoModal.
  std::string m_initialFolder;
  // Set by the window on OK: the chosen file's native path.
  std::string m_pathName;

  const std::string& GetPathName() const { return m_pathName; }
  // The chosen file's name without its folder.
  std::string GetFileName() const;

  // True for OK (through the dialog registry).
  bool DoModal();
};

}  // namespace zt
