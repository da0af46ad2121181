// The window of the data viewer: the tables tree, the records grid (editable where the source can be written)
// and the fields grid under one tab, and the three status texts.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/treectrl.h>

#include <vector>

#include "database/view_data.h"
#include "ui/database/record_grid_window.h"

class wxGrid;
class wxNotebook;
class wxStaticText;

namespace zt {

class CViewDataWindow : public wxDialog, public IRecordEditor {
 public:
  CViewDataWindow(wxWindow* parent, CViewData& logic);
  ~CViewDataWindow() override;
  // Whether the source opened; when it did not, the window is not shown (the logic said why).
  bool Opened() const { return m_opened; }

  wxTreeCtrl* Tree() const { return m_tree; }
  CRecordGridWindow* RecordGrid() const { return m_records; }
  wxGrid* FieldsGrid() const { return m_fields; }
  wxNotebook* Tabs() const { return m_tabs; }
  // Selects the tree item of a table (field -1) or of one of its fields.
  void SelectItem(int table, int field = -1);

  bool UpdateRecordValue(int row, int field, const std::string& value) override;
  bool AddRecordValue(int field, const std::string& value) override;
  bool DeleteRecordRow(int row) override;

 private:
  void ShowState();
  void OnTreeSelChanged();
  bool Changed(bool ok);

  CViewData& m_logic;
  wxTreeCtrl* m_tree = nullptr;
  wxNotebook* m_tabs = nullptr;
  CRecordGridWindow* m_records = nullptr;
  wxGrid* m_fields = nullptr;
  wxStaticText* m_table = nullptr;
  wxStaticText* m_count = nullptr;
  wxStaticText* m_readOnly = nullptr;
  std::vector<std::vector<wxTreeItemId>> m_items;  // per table: the table's item, then its fields
  bool m_filling = false;
  bool m_opened = false;
  wxFont m_font;
};

bool RunViewDataDialog(CViewData& logic);

}  // namespace zt
