/*
 * Reads eight theme colours through the toolkit, packs each into the core's 32-bit form and hands
 * the whole set over in one call, so the core's colours change together. Call it again after a
 * theme change.
 */
#include "ui/controls/system_colours.h"

#include <wx/settings.h>

#include "platform/controls/system_colours.h"

namespace zt {

void ReadSystemColours() {
  auto read = [](wxSystemColour which) { return ColourFromWx(wxSystemSettings::GetColour(which)); };
  SystemColours c;
  c.buttonFace = read(wxSYS_COLOUR_BTNFACE);
  c.buttonText = read(wxSYS_COLOUR_BTNTEXT);
  c.buttonShadow = read(wxSYS_COLOUR_BTNSHADOW);
  c.buttonHighlight = read(wxSYS_COLOUR_BTNHIGHLIGHT);
  c.highlight = read(wxSYS_COLOUR_HIGHLIGHT);
  c.highlightText = read(wxSYS_COLOUR_HIGHLIGHTTEXT);
  c.window = read(wxSYS_COLOUR_WINDOW);
  c.windowText = read(wxSYS_COLOUR_WINDOWTEXT);
  SetSystemColours(c);
}

}  // namespace zt
