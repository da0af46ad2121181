// The designer is a program of its own (zentagra-designer), the only one that loads the window toolkit: zentagra
// runs whatever needs no window itself and hands the process over to it when a display is named and the start
// needs a window.
#pragma once

#include <string>

namespace zt {

// Whether the start argv asks for needs a window: the designer itself, integration mode, the usage of -help, a print
// whose dialog is asked for (DD), or a print of a label that asks a person something (its prompts without a prompt
// file, its login). Any other print needs none; a print of a label that cannot be read neither: the job says why.
bool StartNeedsTheDesigner(int argc, const char* const* argv);

// Where the designer is for the program at programPath: beside it (a build tree), else at the installed place
// relative to it (libexecFromBin: the install's libexec folder relative to its bin folder).
std::string DesignerProgramPath(const std::string& programPath, const std::string& libexecFromBin);

// Replaces this process with the designer, with the same arguments and environment. Returns only when it could not
// be started: the one line that says why has been written to standard error.
int HandOverToDesigner(char** argv);

}  // namespace zt
