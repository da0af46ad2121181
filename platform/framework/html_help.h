// The program's help: an HTML file or address that the profile may name ([Help] Location), opened with the
// desktop's default application. Context ids become fragments of that address.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

// The help's address: [Help] Location (an address, or a local file made a file:// address), else the program
// folder's help/index.html.
std::string HelpAddress();
// Opens the topic of a context id: the help's address, "#" and the id. False when nothing opened it.
bool ShowHelpContext(int32_t contextId);

}  // namespace zt
