// Left, Centre and Right of a text mean the sides of its box, whatever direction its letters run in.
#pragma once

#include <pango/pango.h>

namespace zt {

// Sets the layout's alignment so that its lines sit at that side of the box. Pango reads Left and Right as the
// start and end of a paragraph whose direction it found itself and that runs against its context; this undoes
// that reading. Call it once the layout holds its text.
void SetBoxAlignment(PangoLayout* layout, PangoAlignment side);

}  // namespace zt
