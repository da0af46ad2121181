// The usage of the command line in its box: the text and OK, as a message box shows them. Where the screen is too
// low for the whole text, the text scrolls and OK stays in sight.
#pragma once

#include <string_view>

class wxDialog;
class wxWindow;

namespace zt {

// The box, not yet shown; the caller shows it.
wxDialog* CreateUsageBox(wxWindow* parent, std::string_view text, std::string_view title);
void RunUsageBox(wxWindow* parent, std::string_view text, std::string_view title);

}  // namespace zt
