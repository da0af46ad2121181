#include "ui/view/image_open_window.h"

#include <wx/filedlg.h>
#include <wx/wx.h>

#include "ui/core/text.h"
#include "view/image_open_dialog.h"

namespace zt {
namespace {
wxFileDialog* g_shown = nullptr;
}  // namespace

wxFileDialog* ShownImageOpenDialog() { return g_shown; }

bool RunImageOpenDialog(CMyOpenDlg& logic) {
  const wxString filter =
      wxString::FromUTF8(CMyOpenDlg::kFilterDescription) + "|" + wxString::FromUTF8(CMyOpenDlg::kFilterPattern);
  wxFileDialog dialog(wxTheApp->GetTopWindow(), "Open", PathToWx(logic.m_initialFolder), wxEmptyString, filter,
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  g_shown = &dialog;
  const int answer = dialog.ShowModal();
  g_shown = nullptr;
  if (answer != wxID_OK) return false;
  logic.m_pathName = PathFromWx(dialog.GetPath());
  return !logic.m_pathName.empty();
}

}  // namespace zt
