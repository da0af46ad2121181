// The main toolbar's colour swatches and the colour bar, as windows over app/colour_swatches.h and
// app/colour_bar.h.
#pragma once

#include "app/colour_swatches.h"

class wxControl;
class wxWindow;

namespace zt {

// The strip of the current line and fill colours; a press in a square opens the colour dialog.
wxControl* CreateColourSwatchWindow(wxWindow* parent);
// The strip of 40 colours: a left press picks the line colour, a right press the fill colour.
wxWindow* CreateColourBarWindow(wxWindow* parent);

// What a swatch press asks the user with: the full colour dialog unless a test puts in its own (empty: back
// to the dialog).
void SetSwatchColourChooser(ColourChooser chooser);

}  // namespace zt
