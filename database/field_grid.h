// The grid in which filter conditions and sort entries are edited: each cell being edited offers the entries
// that fit its column and the type of the row's field, and every edit has the owning page rebuild its statement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// The page that owns a grid; pages that generate no statement keep the default.
// Takes a caller's field names and types when both are given; lists of unequal length leave no fields.
void AdoptFieldList(const std::vector<std::string>* names, const std::vector<int32_t>* types,
                    std::vector<std::string>& fieldNames, std::vector<int32_t>& fieldTypes);

class IGridOwner {
 public:
  virtual ~IGridOwner() = default;
  virtual int BuildSql() { return 0; }
};

// The window that shows the grid.
class IGridHost {
 public:
  virtual ~IGridHost() = default;
  virtual void Redraw() = 0;
  // Starts the in-place editor of the cell: a pick-only list with these entries, or a typed text when empty.
  virtual void StartEditor(int32_t row, int32_t column, const std::vector<std::string>& entries) = 0;
};

class CMyGridCtrl {
 public:
  enum Mode { plain = 0, filter = 1, sort = 2 };
  static constexpr uint32_t kBlack = 0x000000, kGrey = 0x808080;  // RGB

  struct Cell {
    std::string text;
    bool readOnly = false;
    uint32_t textColor = kBlack;
  };

  int32_t mode = plain;

  int SetFieldSource(const std::vector<std::string>* names, const std::vector<int32_t>* types, IGridOwner* owner);
  void SetHost(IGridHost* host) { m_host = host; }

  // One fixed header row with these texts (read-only) and one empty row under it.
  void SetColumns(const std::vector<std::string>& headers, const std::vector<int32_t>& widths);
  int32_t RowCount() const { return static_cast<int32_t>(m_cells.size()); }
  int32_t ColumnCount() const { return static_cast<int32_t>(m_widths.size()); }
  const std::vector<int32_t>& ColumnWidths() const { return m_widths; }
  // Adds empty rows at the end or removes the last ones (the header row stays).
  void SetRowCount(int32_t rows);
  Cell& At(int32_t row, int32_t column) { return m_cells[row][column]; }
  const Cell& At(int32_t row, int32_t column) const { return m_cells[row][column]; }
  const std::string& Text(int32_t row, int32_t column) const { return m_cells[row][column].text; }
  void SetText(int32_t row, int32_t column, const std::string& text) { m_cells[row][column].text = text; }
  bool Enabled() const { return m_enabled; }

  void SetGridEnabled(bool on);
  // False when the cell is not edited (read-only); otherwise the host's editor was started.
  bool OnEditCell(int32_t row, int32_t column);
  void OnEndEditCell(int32_t row, int32_t column, const std::string& text);
  void OnListPick(const std::string& text);
  bool FindFieldType(int32_t row, int32_t& type) const;
  // The entries offered for the cell; empty for a typed cell.
  std::vector<std::string> ListFor(int32_t row, int32_t column) const;

  int32_t EditedRow() const { return m_editedRow; }
  int32_t EditedColumn() const { return m_editedColumn; }
  int32_t TypeAtEditStart() const { return m_typeAtEditStart; }

 private:
  void Redraw() {
    if (m_host) m_host->Redraw();
  }

  std::vector<std::string> m_fieldNames;
  std::vector<int32_t> m_fieldTypes;
  IGridOwner* m_owner = nullptr;
  IGridHost* m_host = nullptr;
  int32_t m_typeAtEditStart = -1;
  int32_t m_editedRow = 0;
  int32_t m_editedColumn = 0;
  std::vector<std::vector<Cell>> m_cells;
  std::vector<int32_t> m_widths;
  bool m_enabled = true;
};

}  // namespace zt
