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

// The help's two views: its table of contents (the help's own address) and its index (the "#index" part).
enum class HelpView { contents, index };
std::string HelpViewAddress(HelpView view);
bool ShowHelpView(HelpView view);

// The maker's web page: [Help] WebPage, else the program's own.
std::string MakerWebPage();

}  // namespace zt
