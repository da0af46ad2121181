// The part of the screen that windows may take (without the panels and docks the window manager keeps clear),
// and top-level windows kept whole on it: a dialog whose buttons lie off the screen cannot be answered.
#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

namespace zt {

// The work area of the screen the window lies on (the main window's before it is placed).
wxRect WorkAreaOf(const wxWindow& window);

// The frame of the window moved into the work area; a frame larger than the area is cut to it. The window's own
// layout must fit the size it is given.
void MoveIntoWorkArea(wxTopLevelWindow& window);

// Keeps the window whole on the work area, its buttons in sight: where its sizer would make it taller (or wider)
// than the area, givesRoom (a part that scrolls, a book whose pages do) gives up the difference of its least size;
// then the window is moved into the area. The window manager's frame counts once the window has been shown.
void FitIntoWorkArea(wxTopLevelWindow& window, wxWindow& givesRoom);

// Fits the window so again whenever it grows: a part that grows once shown, or the window manager's frame, known
// only once the window shows. Only growth counts: a window the user moved partly off the screen stays where it was
// put.
void KeepFittingAsItGrows(wxTopLevelWindow& window, wxWindow& givesRoom);

}  // namespace zt
