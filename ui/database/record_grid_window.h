// The record grid of Select Records: a wxGrid over the open recordset, read by position as rows are shown,
// with a caption above. Row labels are the selectors; Ctrl-click toggles a row.
#pragma once

#include <wx/font.h>
#include <wx/panel.h>

#include <functional>

#include "database/select_records.h"

class wxGrid;
class wxStaticText;

namespace zt {

class CRecordTable;

// Changes typed into the grid, handed to whoever can write them; each answers whether the source took it (and
// has told the user why not). Rows are those of the bound recordset.
class IRecordEditor {
 public:
  virtual ~IRecordEditor() = default;
  virtual bool UpdateRecordValue(int row, int field, const std::string& value) = 0;
  // A value typed into the empty row below the records.
  virtual bool AddRecordValue(int field, const std::string& value) = 0;
  virtual bool DeleteRecordRow(int row) = 0;
};

class CRecordGridWindow : public wxPanel, public IRecordGrid {
 public:
  CRecordGridWindow(wxWindow* parent, wxWindowID id);
  ~CRecordGridWindow() override;

  // Called after the user changed the selection with the mouse.
  void OnSelectionChanged(std::function<void()> changed) { m_changed = std::move(changed); }
  wxGrid* Grid() const { return m_grid; }
  // With an editor the cells can be changed, an empty row takes new records and Delete removes the selected
  // rows; null keeps the grid read-only. Bind again after a change the editor made.
  void EnableRecordEditing(IRecordEditor* editor);
  wxStaticText* Caption() const { return m_caption; }

  void Bind(CAdoRecordset* records) override;
  void SetCaption(const std::string& caption) override;
  void Refresh() override;
  void LockColumns() override;
  void SetGridFont(const std::string& face, int32_t points) override;
  std::vector<int32_t> SelectedRecords() const override;
  void ClearSelectedRecords() override;
  void SelectRecords(int32_t first, int32_t last) override;

 private:
  void OnLabelClick(int row, bool control);

  wxStaticText* m_caption = nullptr;
  wxGrid* m_grid = nullptr;
  CRecordTable* m_table = nullptr;  // owned by the grid
  std::function<void()> m_changed;
  wxFont m_font;
};

}  // namespace zt
