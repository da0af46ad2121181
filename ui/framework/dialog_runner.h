// The shell's entries in the dialog registry: one per dialog, each building the window over its logic class.
#pragma once

namespace zt {

class CDialogRegistry;

void RegisterWxDialogs(CDialogRegistry& registry);

}  // namespace zt
