#include "view/image_open_dialog.h"

#include "platform/core/program_folder.h"
#include "platform/framework/dialog_runner.h"

namespace zt {

CMyOpenDlg::CMyOpenDlg(int32_t imagesFolder) {
  if (imagesFolder == 1) m_initialFolder = ProgramFolderPath("\\Images");
}

std::string CMyOpenDlg::GetFileName() const {
  const size_t slash = m_pathName.find_last_of('/');
  return slash == std::string::npos ? m_pathName : m_pathName.substr(slash + 1);
}

bool CMyOpenDlg::DoModal() { return RunDialog(*this); }

}  // namespace zt
