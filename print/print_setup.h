// Print Setup: the print dialog in setup mode. On OK the printer chosen in it, with its paper and orientation,
// becomes the application's printer, which later jobs start from.
#pragma once

#include <cstdint>

#include "print/en_print_dlg.h"

namespace zt {

// The application's File > Print Setup: no selection, no page numbers, no print to file.
inline constexpr uint32_t kAppPrintSetupFlags =
    PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION;
// The design view's print-setup commands also disable print to file.
inline constexpr uint32_t kViewPrintSetupFlags = kAppPrintSetupFlags | PD_DISABLEPRINTTOFILE;

// True when the user pressed OK and the application took the printer.
bool RunPrintSetup(uint32_t flags);

}  // namespace zt
