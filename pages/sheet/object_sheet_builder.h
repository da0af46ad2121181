// The sheets of the Properties command: from the view's description (CObjectSheet with an ObjectSheetContext)
// to a CBarcodePropertySheet, CResizePropertySheet or CApplyPropertySheet with the page logic that the registry
// makes.
#pragma once

#include <memory>

#include "platform/framework/object_sheet.h"
#include "platform/framework/property_page_registry.h"
#include "platform/framework/property_sheet.h"

namespace zt {

// Null when the description is no object sheet or none of its page kinds is registered.
std::unique_ptr<CPropertySheet> BuildObjectSheet(CObjectSheet& description, const CPropertyPageRegistry& registry);

// Fills the process's page registry: every page kind built so far and the sheet builder.
void InstallObjectSheets();

}  // namespace zt
