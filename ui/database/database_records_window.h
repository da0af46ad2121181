// The record source page of the database set-up wizard as a panel of the sheet.
#pragma once

#include <wx/font.h>
#include <wx/panel.h>

#include <functional>
#include <map>

#include "database/database_records_page.h"

class wxListCtrl;

namespace zt {

class CDatabaseRecordsWindow : public wxPanel {
 public:
  CDatabaseRecordsWindow(wxWindow* parent, CDatabaseRecordsPS& logic);
  // Arrival at the page: the logic connects and lists the tables. A source that does not open sends a book
  // parent back to its first page.
  bool Activate();
  // Shows the logic's state in the controls.
  void ShowState();
  wxWindow* Item(int32_t id) const;
  CDatabaseRecordsPS& Logic() { return m_logic; }
  // Reads the controls into the logic, runs a handler, then shows the state.
  void Act(const std::function<void()>& handler);

 private:
  void ReadState();
  void ShowList(wxListCtrl* list, const std::vector<CDatabaseRecordsPS::ListEntry>& entries);
  void ReadList(wxListCtrl* list, std::vector<CDatabaseRecordsPS::ListEntry>& entries);

  CDatabaseRecordsPS& m_logic;
  std::map<int32_t, wxWindow*> m_items;
  wxListCtrl* m_available = nullptr;
  wxListCtrl* m_toUse = nullptr;
  bool m_showing = false;
  wxFont m_font;
};

// Registers the record source page with the property sheet window.
void RegisterDatabaseRecordsPage();

}  // namespace zt
