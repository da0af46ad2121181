// The About box: the program's name, version and build, and an OK button.
#pragma once

#include <string_view>

class wxWindow;

namespace zt {

void RunAboutDialog(wxWindow* parent, std::string_view title, std::string_view text);

}  // namespace zt
