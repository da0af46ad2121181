// The field grid of the filter and sort pages on wxGrid: the logic's header row becomes the column labels,
// each edit offers the logic's list of entries (pick only) or a typed text.
#pragma once

#include <wx/grid.h>

#include "database/field_grid.h"

namespace zt {

class CFieldGridWindow : public wxGrid, public IGridHost {
 public:
  CFieldGridWindow(wxWindow* parent, wxWindowID id, CMyGridCtrl& logic);

  void Redraw() override;
  void StartEditor(int32_t row, int32_t column, const std::vector<std::string>& entries) override;
  // Whether the last editor offered a list.
  bool EditorHadList() const { return m_listEditor; }
  // Applies an edit as the user's would end: the pick, then the end of the edit.
  void EndEdit(int row, int column, const wxString& text);

 private:
  CMyGridCtrl& m_logic;
  bool m_listEditor = false;
};

}  // namespace zt
