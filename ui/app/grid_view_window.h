// The shapes grid's window over CGridView: a one-column wxGrid of the symbologies; a press on a row drags
// its text as the toolbox does.
#pragma once

#include <wx/panel.h>

#include "app/grid_view.h"

class wxGrid;
class wxGridEvent;

namespace zt {

struct SymbologyTable;

class CGridViewWindow : public wxPanel {
 public:
  CGridViewWindow(wxWindow* parent, const SymbologyTable& table);
  CGridView& Core() { return m_core; }
  wxGrid* Grid() const { return m_grid; }

 private:
  void OnCellPress(wxGridEvent& event);

  CGridView m_core;
  wxGrid* m_grid = nullptr;
};

}  // namespace zt
