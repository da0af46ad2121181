#include "ui/app/child_frame.h"

#include <wx/mdi.h>
#include <wx/sizer.h>

#include "ui/app/ruler_window.h"

namespace zt {

bool LayOutChildFrame(wxMDIChildFrame& window, wxWindow& canvas, std::function<CView*()> activeView) {
  // The horizontal ruler spans the whole top: its first pixels are the unit's box above the vertical ruler.
  wxWindow* horizontal = CreateRulerWindow(&window, kHorizontalRulerId, false, activeView);
  wxWindow* vertical = horizontal ? CreateRulerWindow(&window, kVerticalRulerId, true, activeView) : nullptr;
  if (!horizontal || !vertical) return false;
  auto* below = new wxBoxSizer(wxHORIZONTAL);
  below->Add(vertical, 0, wxEXPAND);
  below->Add(&canvas, 1, wxEXPAND);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(horizontal, 0, wxEXPAND);
  column->Add(below, 1, wxEXPAND);
  window.SetSizer(column);
  window.Layout();
  // Tabbed on this toolkit: every label window shows maximised in its tab.
  window.Maximize(true);
  return true;
}

}  // namespace zt
