// The set-up wizard's two pages in the sheet window: the settings and record source panels inside page windows
// of the sheet.
#pragma once

namespace zt {

void RegisterDatabaseWizardPages();

}  // namespace zt
