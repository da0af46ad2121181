// The About box: the program's logo (control 1286, which opens the maker's web page when clicked), its name,
// version and build, and an OK button, over the logic of app/about_box.h.
#pragma once

#include <string_view>

class wxDialog;
class wxWindow;

namespace zt {

// The dialog, not yet shown; the caller shows it.
wxDialog* CreateAboutDialog(wxWindow* parent, std::string_view title, std::string_view text);
void RunAboutDialog(wxWindow* parent, std::string_view title, std::string_view text);

}  // namespace zt
