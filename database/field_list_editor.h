// The column list of a text file, or the fields of a new database, as rows of a grid under a header row.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/database/text_schema.h"

namespace zt {

class FieldListEditor {
 public:
  // In define-fields mode the list collects the fields of a new table and is never written to schema.ini.
  explicit FieldListEditor(bool defineFields = false) : m_defineFields(defineFields) {}

  bool DefineFields() const { return m_defineFields; }
  const std::vector<std::string>& TypeList() const;

  // Grid rows as the grid counts them: row 0 is the header, data row r is Rows()[r - 1].
  int RowCount() const { return static_cast<int>(m_rows.size()) + 1; }
  std::vector<TextColumnSchema>& Rows() { return m_rows; }
  const std::vector<TextColumnSchema>& Rows() const { return m_rows; }
  // The header row and the data rows, as the database creation reads a grid.
  std::vector<std::vector<std::string>> Grid() const;

  void Clear() { m_rows.clear(); }
  // A row "Field<n>", Text, 200 at the end.
  void AddFieldRow();
  // The grid's selected range of rows; -1 when nothing is selected.
  void Select(int firstRow, int lastRow, int column = 0);
  int SelectedFirst() const { return m_selFirst; }
  int SelectedLast() const { return m_selLast; }

  // Each shows its message when the selection is not one data row; false when nothing changed.
  bool OnDeleteField();
  bool OnMoveFieldUp();
  bool OnMoveFieldDown();

  // The columns of the file's section; the loaded count then remembers how many rows were read.
  void ReadFieldList(std::string_view folder, std::string_view fileName);
  // Nothing in define-fields mode; otherwise the rows, and columns deleted since loading written empty.
  void WriteFieldList(std::string_view folder, std::string_view fileName) const;
  int LoadedCount() const { return m_loadedCount; }
  void SetLoadedCount(int count) { m_loadedCount = count; }

 private:
  bool OneRowSelected() const;
  bool Move(int from, int to);

  bool m_defineFields;
  std::vector<TextColumnSchema> m_rows;
  int m_selFirst = -1;
  int m_selLast = -1;
  int m_selColumn = 0;
  int m_loadedCount = 0;
};

}  // namespace zt
