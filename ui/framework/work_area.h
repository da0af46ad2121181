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

}  // namespace zt
