// For gui tests: what the X server shows now (the toolkit's screen context hands back what it read first, so a
// second shot through it can show stale content). Names given are kept as PNG files in the working folder.
// Defined with its test in screenshot_guitest.cpp, away from other code, because the X headers define names such
// as None.
#pragma once

#include <wx/image.h>

#include <string>

class wxWindow;

namespace zt::testing {

wxImage ScreenImage(const std::string& keepAs = "");

// The part of the screen the window covers, after its pending painting has reached the server; invalid when the
// window is off the screen.
wxImage WindowImage(wxWindow& window, const std::string& keepAs = "");

}  // namespace zt::testing
