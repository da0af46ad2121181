// The window of the common object property sheet: a wxPropertySheetDialog with one page window per page of the
// logic, each made by the factory registered for its page class. A sheet with a page that has no window is
// cancelled, as it is without a display.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/object_sheet.h"

class wxWindow;

namespace zt {

using ObjectSheetPageFactory = std::function<wxWindow*(wxWindow* parent, const ObjectSheetPage& page)>;

void RegisterObjectSheetPage(const std::string& pageClass, const std::string& title, ObjectSheetPageFactory make);
bool RunObjectSheet(CObjectSheet& sheet);

}  // namespace zt
