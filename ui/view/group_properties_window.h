// The window of the group properties dialog (view/group_properties_dialog.h): the group's members as a tree, in
// which a double click on a member opens that member's own sheet.
#pragma once

#include <wx/dialog.h>

#include "view/group_properties_dialog.h"

class wxTreeCtrl;

namespace zt {

class CGroupPropertiesWindow : public wxDialog {
 public:
  static constexpr int kTreeId = 1217;
  static constexpr int kHintId = 1218;

  CGroupPropertiesWindow(wxWindow* parent, CGroupPropDlg& logic);

  wxTreeCtrl* Tree() const { return m_tree; }

 private:
  void Fill();

  CGroupPropDlg& m_logic;
  wxTreeCtrl* m_tree;
  wxFont m_font;
};

bool RunGroupPropertiesDialog(CGroupPropDlg& logic);

}  // namespace zt
