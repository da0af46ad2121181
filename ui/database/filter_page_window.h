// The "Filter and Sort Records" page and the "Database Information" page as panels of a property sheet.
#pragma once

#include <wx/font.h>
#include <wx/panel.h>

#include "database/database_info_page.h"
#include "database/filter_dialog.h"

class wxCheckBox;
class wxListCtrl;
class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;
class wxButton;

namespace zt {

class CFieldGridWindow;

class CFilterPageWindow : public wxPanel {
 public:
  CFilterPageWindow(wxWindow* parent, CFilterDlg& logic);
  // Shows the logic's state in the controls.
  void ShowState();
  CFieldGridWindow* FieldGrid() const { return m_grid; }
  wxListCtrl* Available() const { return m_available; }
  wxListCtrl* SortList() const { return m_sortList; }

 private:
  wxWindow* Item(int32_t id) const { return FindWindow(id); }
  void Act(void (CFilterDlg::*handler)());

  CFilterDlg& m_logic;
  CFieldGridWindow* m_grid = nullptr;
  wxListCtrl* m_available = nullptr;
  wxListCtrl* m_sortList = nullptr;
  wxSpinCtrl* m_spin = nullptr;
  wxTextCtrl* m_statement = nullptr;
  bool m_showing = false;
  wxFont m_font;
};

class CDatabaseInfoWindow : public wxPanel {
 public:
  CDatabaseInfoWindow(wxWindow* parent, DatabaseInfoPS& logic);

 private:
  wxFont m_font;
};

// Registers the sheet pages above with the property sheet window.
void RegisterRecordSelectionPages();

}  // namespace zt
