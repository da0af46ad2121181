// The windows of the two field pickers, "Select Fields" of the database field child dialog and of the text
// page: one column of field names; Insert takes the selected row.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include <functional>
#include <string>

class wxListCtrl;
class wxStaticText;

namespace zt {

class CInsertDBFieldsDlg;
class SelectFieldsDlg;
struct FieldNameGrid;

class CFieldNamesWindow : public wxDialog {
 public:
  // settings: Database Settings (none: no button); message: the logic's message text (none: no static).
  CFieldNamesWindow(wxWindow* parent, FieldNameGrid& grid, std::function<void()> settings, const std::string* message);
  wxListCtrl* List() const { return m_list; }
  // The grid after the logic changed it.
  void ShowGrid();
  // The selected row into the grid.
  void ReadSelection();

 private:
  FieldNameGrid& m_grid;
  const std::string* m_message;
  wxFont m_font;
  wxListCtrl* m_list = nullptr;
  wxStaticText* m_messageText = nullptr;
};

bool RunSelectFieldsDialog(SelectFieldsDlg& logic);
bool RunInsertDbFieldsDialog(CInsertDBFieldsDlg& logic);

}  // namespace zt
