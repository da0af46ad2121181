// The windows of the Font Bar and the Apply Bar: toolbars carrying the combo boxes and style buttons at the
// places of their layout, mirroring the core items (app/font_bar.h, app/prop_bar.h) and forwarding their events.
#pragma once

class wxAuiToolBar;
class wxWindow;

namespace zt {

class CFontBar;
class CPropBar;

wxAuiToolBar* CreateFontBarWindow(wxWindow* parent, CFontBar& bar);
wxAuiToolBar* CreateApplyBarWindow(wxWindow* parent, CPropBar& bar);

}  // namespace zt
