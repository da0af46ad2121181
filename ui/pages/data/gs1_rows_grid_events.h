// The GS1 rows grid of the barcode Data page window (a report list showing the grid's rows from row 1 on)
// reporting to the rows editor: a selection settles the row buttons and is the row the buttons act on; a
// double-click or Enter on a row edits that row in place through its builder (a custom row answers as "Edit").
#pragma once

#include <array>
#include <functional>

#include "pages/data/barcode_data_page.h"

class wxListCtrl;
class wxListEvent;
class wxWindow;

namespace zt {

class CGs1RowsGridEvents {
 public:
  using ChangedFn = std::function<void(const std::function<void()>&)>;
  // Add, Remove, Up, Down, Duplicate, Edit, custom Add, custom Edit.
  using RowButtons = std::array<wxWindow*, 8>;

  CGs1RowsGridEvents(wxListCtrl* list, CBarcodeDataPS& logic, RowButtons buttons, ChangedFn changed);

  // After the list was filled again: the editor's selected row selected, the row buttons as it settled them.
  void Apply();

 private:
  void OnSelected(wxListEvent& event);
  void OnActivated(wxListEvent& event);
  void EditRow(int row);

  wxListCtrl* m_list;
  CBarcodeDataPS& m_logic;
  RowButtons m_buttons;
  ChangedFn m_changed;
  bool m_selecting = false;
};

}  // namespace zt
