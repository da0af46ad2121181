// The Acquire Image window over CAcquireImageDlg: File and Edit menus, the image buttons, the picture with its
// crop rectangle, the source and Acquire Image; and the two dialogs it opens: Select Source and Save As.
#pragma once

namespace zt {

class CAcquireImageDlg;
struct CSelectSourceDlg;
struct CImageSaveDlg;

bool RunAcquireImageDialog(CAcquireImageDlg& logic);
bool RunSelectSourceDialog(CSelectSourceDlg& logic);
bool RunImageSaveDialog(CImageSaveDlg& logic);

// Window names that tests look up.
inline constexpr const char* kAcquirePictureName = "Acquire Picture";
inline constexpr const char* kAcquireSourceName = "Source Name";

}  // namespace zt
