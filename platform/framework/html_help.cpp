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

}  // namespace zt
