/*
 * Keeps the columns of a text file, or the fields of a new table, as rows that can be added,
 * deleted, moved, loaded and written. Row numbers follow the grid, where 0 is the header, so data
 * row r sits at index r - 1. Delete and move act on the range last passed to Select and first
 * require exactly one data row in it.
 */
#include "database/field_list_editor.h"

#include <utility>

#include "platform/core/text.h"
#include "platform/core/user_messages.h"

namespace zt {

const std::vector<std::string>& FieldListEditor::TypeList() const {
  static const std::vector<std::string> defineTypes = {"Text", "Memo",     "Float",    "Integer",
                                                       "Date", "Currency", "File Path"};
  static const std::vector<std::string> schemaTypes = {"Bit",    "Byte",   "Short",    "Long",     "Currency",
                                                       "Single", "Double", "DateTime", "Text",     "Memo",
                                                       "Char",   "Float",  "Integer",  "LongChar", "Date"};
  return m_defineFields ? defineTypes : schemaTypes;
}

std::vector<std::vector<std::string>> FieldListEditor::Grid() const {
  std::vector<std::vector<std::string>> grid{{"Field Name", "Type", "Width"}};
  for (const TextColumnSchema& row : m_rows) grid.push_back({row.name, row.type, row.width});
  return grid;
}

// RowCount() includes the header, so the first row added to an empty list is "Field1".
void FieldListEditor::AddFieldRow() { m_rows.push_back({Format("Field%d", RowCount()), "Text", "200"}); }

void FieldListEditor::Select(int firstRow, int lastRow, int column) {
  m_selFirst = firstRow;
  m_selLast = lastRow;
  m_selColumn = column;
}

bool FieldListEditor::OneRowSelected() const {
  // The header row is no field: selecting it is no valid selection either.
  if (m_selFirst >= 1 && m_selFirst == m_selLast && m_selFirst < RowCount()) return true;
  ShowUserMessage("Please ensure one and only one row is selected.", "Note", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool FieldListEditor::OnDeleteField() {
  if (!OneRowSelected()) return false;
  if (ShowUserMessage(Format("Confirm Delete Row %d ? ", m_selFirst), "Delete Row", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return false;
  m_rows.erase(m_rows.begin() + (m_selFirst - 1));
  // The selected row is gone, so another delete needs a new selection.
  m_selFirst = m_selLast = -1;
  return true;
}

// Does no range check: the callers make sure both rows are data rows. The selection follows the
// moved row, so repeated moves carry the same field along.
bool FieldListEditor::Move(int from, int to) {
  std::swap(m_rows[from - 1], m_rows[to - 1]);
  Select(to, to, m_selColumn);
  return true;
}

bool FieldListEditor::OnMoveFieldUp() {
  if (!OneRowSelected()) return false;
  // A row count of 2 means the header and a single field, which has nowhere to move.
  if (m_selFirst == 1 || RowCount() == 2) return false;
  return Move(m_selFirst, m_selFirst - 1);
}

bool FieldListEditor::OnMoveFieldDown() {
  if (!OneRowSelected()) return false;
  if (m_selFirst == RowCount() - 1 || RowCount() == 2) return false;
  return Move(m_selFirst, m_selFirst + 1);
}

void FieldListEditor::ReadFieldList(std::string_view folder, std::string_view fileName) {
  m_rows = ReadTextColumns(folder, fileName);
  // This count includes the header, so four columns read give 5; WriteFieldList takes the 1 off
  // again. Deleting rows leaves it unchanged, which is how the write learns how many columns the
  // file had.
  m_loadedCount = RowCount();
}

void FieldListEditor::WriteFieldList(std::string_view folder, std::string_view fileName) const {
  if (m_defineFields) return;
  WriteTextColumns(folder, fileName, m_rows, m_loadedCount > 0 ? m_loadedCount - 1 : 0);
}

}  // namespace zt
