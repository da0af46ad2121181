// The designer is a program of its own (zentagra-designer), the only one that loads the window toolkit: zentagra
// runs whatever needs no display itself and hands the process over to it when a display is named.
#pragma once

#include <string>

namespace zt {

// The designer that belongs to the program at programPath: beside it in a build tree, in ../libexec when
// installed. The path it would have when installed if neither exists.
std::string DesignerProgramPath(const std::string& programPath);

// Replaces this process with the designer, with the same arguments and environment. Returns only when it
// could not be started: the one line that says why has been written to standard error.
int HandOverToDesigner(char** argv);

}  // namespace zt
