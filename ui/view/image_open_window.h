// The picture chooser over CMyOpenDlg: the toolkit's open-file dialog with the one image file type.
#pragma once

class wxFileDialog;

namespace zt {

class CMyOpenDlg;

bool RunImageOpenDialog(CMyOpenDlg& logic);

// The chooser while it is shown, else null. The toolkit's native file dialog is not among its top-level
// windows, so window tests find it here.
wxFileDialog* ShownImageOpenDialog();
// Whether the shown chooser's preview pane shows a picture.
bool ImageOpenPreviewShowing();

}  // namespace zt
