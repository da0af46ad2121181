// Enter and Escape typed inside a child dialog stay in it: they neither press the sheet's default button nor
// close it. An in-place editor of a list inside the child still receives them to end its edit.
#pragma once

class wxWindow;

namespace zt {

void KeepDialogKeysInside(wxWindow* child);

}  // namespace zt
