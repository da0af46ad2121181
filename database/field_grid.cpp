/*
 * Keeps the cells of an editable grid under a header row and works out what a cell offers for
 * editing. OnEditCell notes the cell and hands the host the entries from ListFor; it has to come
 * before OnListPick, which acts on the noted row and column. OnEndEditCell stores the text and
 * asks the owner for a new statement. Field names and types are parallel lists, joined by index.
 */
#include "database/field_grid.h"

#include "database/filter_sort_query.h"
#include "platform/core/text.h"
#include "resources/strings.h"

namespace zt {

namespace {

std::vector<std::string> ProgramStrings(uint32_t first, uint32_t count) {
  std::vector<std::string> out;
  for (uint32_t i = 0; i < count; ++i) out.push_back(LoadProgramString(first + i));
  return out;
}

}  // namespace

void AdoptFieldList(const std::vector<std::string>* names, const std::vector<int32_t>* types,
                    std::vector<std::string>& fieldNames, std::vector<int32_t>& fieldTypes) {
  // A missing list keeps the fields adopted before, whereas lists of unequal length clear them.
  if (!names || !types) return;
  fieldNames.clear();
  fieldTypes.clear();
  if (names->size() != types->size()) return;
  fieldNames = *names;
  fieldTypes = *types;
}

int CMyGridCtrl::SetFieldSource(const std::vector<std::string>* names, const std::vector<int32_t>* types,
                                IGridOwner* owner) {
  m_owner = owner;
  AdoptFieldList(names, types, m_fieldNames, m_fieldTypes);
  return 0;
}

void CMyGridCtrl::SetColumns(const std::vector<std::string>& headers, const std::vector<int32_t>& widths) {
  m_widths = widths;
  // Columns without a given width get 60, and surplus widths are dropped, so ColumnCount() equals
  // the number of headers.
  m_widths.resize(headers.size(), 60);
  m_cells.assign(2, std::vector<Cell>(headers.size()));
  for (size_t c = 0; c < headers.size(); ++c) {
    m_cells[0][c].text = headers[c];
    m_cells[0][c].readOnly = true;
  }
}

void CMyGridCtrl::SetRowCount(int32_t rows) {
  if (rows < 1) rows = 1;
  // Only rows added here take this cell; rows that stay keep their text. Rows added while the grid
  // is disabled must start grey and read-only like the others.
  Cell blank;
  blank.readOnly = !m_enabled;
  blank.textColor = m_enabled ? kBlack : kGrey;
  m_cells.resize(static_cast<size_t>(rows), std::vector<Cell>(m_widths.size(), blank));
}

void CMyGridCtrl::SetGridEnabled(bool on) {
  m_enabled = on;
  for (size_t r = 0; r < m_cells.size(); ++r)
    for (Cell& cell : m_cells[r]) {
      cell.textColor = on ? kBlack : kGrey;
      // Row 0 stays read-only in both states, so enabling the grid never opens the header for
      // editing.
      if (r > 0) cell.readOnly = !on;
    }
  Redraw();
}

bool CMyGridCtrl::FindFieldType(int32_t row, int32_t& type) const {
  type = -1;
  if (row < 0 || row >= RowCount() || ColumnCount() < 2 || m_fieldNames.size() != m_fieldTypes.size()) return false;
  // The cell text is trimmed but then compared exactly, case included: " Qty " finds "Qty", "qty"
  // does not.
  const std::string name = Trim(Text(row, 1));
  if (name.empty()) return false;
  for (size_t i = 0; i < m_fieldNames.size(); ++i)
    if (m_fieldNames[i] == name) {
      type = m_fieldTypes[i];
      return true;
    }
  return false;
}

std::vector<std::string> CMyGridCtrl::ListFor(int32_t row, int32_t column) const {
  int32_t type = -1;
  const bool known = FindFieldType(row, type);
  // A row whose field is blank or unknown is treated as text, so it still gets operators to choose
  // from.
  const FieldTypeClass kind = known ? ClassOfFieldType(type) : FieldTypeClass::text;
  if (mode == filter) {
    switch (column) {
      case 0:
        return {"", "(", "((", "(((", "((((", "((((("};
      case 1:
        return m_fieldNames;
      case 2:
        switch (kind) {
          case FieldTypeClass::boolean:
            return {"=", "<>"};
          case FieldTypeClass::numeric:
            return {">", "<", ">=", "<=", "=", "<>"};
          case FieldTypeClass::date:
            return ProgramStrings(355, 6);
          case FieldTypeClass::text:
            return ProgramStrings(361, 8);
        }
        return {};
      case 3:
        if (kind == FieldTypeClass::boolean) return {"True", "False"};
        return {};
      case 4:
        return {"", ")", "))", ")))", "))))", ")))))"};
      case 5:
        return {"OR", "AND", "END"};
    }
  } else if (mode == sort) {
    switch (column) {
      case 0:
        return m_fieldNames;
      case 1:
        return {"ASCENDING", "DESCENDING"};
      case 2:
        return {"AND", "END"};
    }
  }
  return {};
}

bool CMyGridCtrl::OnEditCell(int32_t row, int32_t column) {
  // The position is noted even when the edit is then refused.
  m_editedRow = row;
  m_editedColumn = column;
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount() || At(row, column).readOnly) return false;
  int32_t type = -1;
  if (FindFieldType(row, type)) m_typeAtEditStart = type;
  if (m_host) m_host->StartEditor(row, column, ListFor(row, column));
  return true;
}

void CMyGridCtrl::OnEndEditCell(int32_t row, int32_t column, const std::string& text) {
  if (row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount() && !At(row, column).readOnly)
    SetText(row, column, text);
  // The owner rebuilds even when a read-only cell kept its old text.
  if (m_owner) m_owner->BuildSql();
  Redraw();
}

void CMyGridCtrl::OnListPick(const std::string& text) {
  const int32_t combine = mode == filter ? 5 : mode == sort ? 2 : -1;
  if (combine >= 0 && m_editedColumn == combine) {
    if (text == "END") {
      // END closes the list, so the rows below go: picked in row 2 of 5, it leaves the header and
      // two rows. Another non-empty pick adds a row only from the last one.
      SetRowCount(m_editedRow + 1);
    } else if (!text.empty() && m_editedRow == RowCount() - 1) {
      SetRowCount(RowCount() + 1);
    }
  }
  Redraw();
}

}  // namespace zt
