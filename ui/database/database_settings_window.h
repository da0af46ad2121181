// The data source settings page and the text schema pages as panels of a property sheet, and the Define
// Fields dialog.
#pragma once

#include <wx/font.h>
#include <wx/panel.h>

#include <map>

#include "database/database_settings.h"
#include "database/text_schema_pages.h"

class wxGrid;
class wxNotebook;

namespace zt {

// The column list of a field list editor in a wxGrid: an editable type list and a number editor for widths.
class CFieldListGrid {
 public:
  CFieldListGrid(wxWindow* parent, wxWindowID id, FieldListEditor& fields);
  wxGrid* Grid() const { return m_grid; }
  // Shows the editor's rows.
  void ShowRows();
  // Hands the grid's selected rows to the editor.
  void ReadSelection();

 private:
  FieldListEditor& m_fields;
  wxGrid* m_grid;
};

class CDatabaseSettingsWindow : public wxPanel {
 public:
  CDatabaseSettingsWindow(wxWindow* parent, DatabaseSettingsPS& logic);
  // Shows the logic's state in the controls.
  void ShowState();
  wxWindow* Item(int32_t id) const;
  CFieldListGrid& FieldGrid() { return *m_grid; }
  DatabaseSettingsPS& Logic() { return m_logic; }
  // Reads the controls into the logic and runs a handler, then shows the state.
  void Act(const std::function<void()>& handler);

 private:
  void ReadState();
  void Add(wxWindow* window);

  DatabaseSettingsPS& m_logic;
  std::map<int32_t, wxWindow*> m_items;
  CFieldListGrid* m_grid = nullptr;
  wxNotebook* m_tabs = nullptr;
  bool m_showing = false;
  wxFont m_font;
};

// Registers the settings page and the Number, Currency and Date/Time pages with the property sheet window,
// and the Define Fields dialog and the data viewer with the dialog registry.
void RegisterDataSourcePages();

}  // namespace zt
