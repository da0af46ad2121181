// The designer is a program of its own (zentagra-designer), the only one that loads the window toolkit: zentagra
// runs whatever needs no display itself and hands the process over to it when a display is named.
#pragma once

namespace zt {

// Replaces this process with the designer (beside this program in a build tree, in ../libexec installed), with
// the same arguments and environment. Returns only when it could not be started: the one line that says why has
// been written to standard error.
int HandOverToDesigner(char** argv);

}  // namespace zt
