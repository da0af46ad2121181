/*
 * Runs the toolkit's modal folder chooser for a CFolderDialog, which supplies the start folder
 * before the window is built and receives the chosen path after OK. A cancelled dialog returns
 * false without calling Finish.
 */
#include "ui/controls/folder_dialog.h"

#include <wx/dirdlg.h>
#include <wx/wx.h>

#include "platform/controls/folder_dialog.h"
#include "ui/core/text.h"

namespace zt {
namespace {
wxDirDialog* g_shown = nullptr;
}  // namespace

wxDirDialog* ShownFolderDialog() { return g_shown; }

bool RunFolderDialog(CFolderDialog& logic) {
  std::optional<std::string> start;
  logic.BrowseCallback(CFolderDialog::kInitialized, "", &start);
  long style = wxDD_DEFAULT_STYLE;
  if (logic.Flags() & CFolderDialog::kReturnOnlyFsDirs) style |= wxDD_DIR_MUST_EXIST;
  wxDirDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, ToWx(logic.Title()),
                     start ? ToWx(*start) : wxString(), style);
  g_shown = &dialog;
  const int answer = dialog.ShowModal();
  // The dialog is a local, so its pointer is cleared before either return can leave it dangling.
  g_shown = nullptr;
  if (answer != wxID_OK) return false;
  // A choice outside the local file system (a network location) has no path.
  const std::string path = FromWx(dialog.GetPath());
  logic.Finish(path.empty() ? std::nullopt : std::optional<std::string>(path));
  return true;
}

}  // namespace zt
