// The application's printer as the thermal printer label wizard reaches it: through the print job host.
#pragma once

#include "stock/thermal_wizard.h"

namespace zt {

// Without a host the wizard finds no current printer ("Failed") and leaving its printer page selects nothing.
WizardApplicationPrinter ApplicationPrinterForWizard();

}  // namespace zt
