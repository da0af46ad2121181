// The folder chooser's window over CFolderDialog: the toolkit's folder dialog.
#pragma once

class wxDirDialog;

namespace zt {

class CFolderDialog;

bool RunFolderDialog(CFolderDialog& logic);
// The chooser while it is shown, else null (the native dialog is not among the top-level windows).
wxDirDialog* ShownFolderDialog();

}  // namespace zt
