// For gui tests: the whole screen as the X server holds it now (the toolkit's screen context hands back what
// it read first), kept as a PNG file in the working folder when a name is given. Defined with its test in
// splash_screenshot_guitest.cpp, away from other code, because the X headers define names such as None.
#pragma once

#include <wx/image.h>

#include <string>

namespace zt::testing {

wxImage ScreenImage(const std::string& keepAs = "");

}  // namespace zt::testing
