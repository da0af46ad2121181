// The program's own icon cursors (drawn at build time) as toolkit cursors.
#pragma once

#include <wx/cursor.h>

namespace zt {

// The cursor of a cursor resource id; false when the id names no icon or it cannot be read.
bool LoadIconCursor(int cursorId, wxCursor& cursor);

}  // namespace zt
