// The program's dialog font (Verdana, normal weight) for the direct children of a dialog.
#pragma once

class wxFont;
class wxWindow;

namespace zt {

// Makes font the dialog font of the given height in pixels and gives it to every direct child of window;
// the window itself and deeper descendants keep theirs. The caller keeps the font as long as the controls.
int ApplyDialogFont(wxWindow* window, wxFont& font, int height);

}  // namespace zt
