#include "platform/framework/html_help.h"

#include "platform/core/program_folder.h"
#include "platform/core/settings.h"
#include "platform/framework/shell_launcher.h"

namespace zt {

std::string HelpAddress() {
  const std::string location = GetProfileString("Help", "Location", ProgramFolderPath("\\help\\index.html"));
  return location.find("://") != std::string::npos ? location : FileUri(location);
}

bool ShowHelpContext(int32_t contextId) {
  return ShellLauncher().OpenUri(HelpAddress() + "#" + std::to_string(contextId));
}

std::string HelpViewAddress(HelpView view) {
  const std::string address = HelpAddress();
  if (view == HelpView::contents) return address;
  // The index is an anchor of the help's start page, in place of any the address names.
  return address.substr(0, address.find('#')) + "#index";
}

bool ShowHelpView(HelpView view) { return ShellLauncher().OpenUri(HelpViewAddress(view)); }

std::string MakerWebPage() { return GetProfileString("Help", "WebPage", "https://www.zentagra.org/"); }

}  // namespace zt
