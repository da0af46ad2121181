// The data viewer: a source's tables with their fields, the records of the selected table, and a description
// of its fields; records are edited in place where the source can be written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/connection_record.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"

namespace zt {

struct ViewDataTable {
  std::string name;  // as offered ([Sheet1$] for a worksheet)
  std::vector<std::string> fields;
};

struct ViewDataFieldRow {
  std::string name;
  std::string type;
  std::string width;
  bool highlighted = false;
};

class CViewData {
 public:
  CViewData() = default;
  CViewData(const CViewData&) = delete;
  CViewData& operator=(const CViewData&) = delete;

  // restriction: when not empty only this table shows and the tree is hidden. fontNames (may be null): the
  // installed faces, for the grid of international text.
  int SetSource(const CConnectionRecord* record, int32_t internationalText, const std::string& connectionString,
                const std::string& restriction, const std::vector<std::string>* fontNames);

  int32_t m_addRecords = 0;

  // False when the source did not open (its error was shown); the dialog still shows, empty.
  bool OnInitDialog();
  // A table (field -1) or one of its fields was selected.
  void OnTreeSelChanged(int table, int field = -1);
  void OnClose();

  const std::string& Title() const { return m_title; }
  bool TreeShown() const { return m_restriction.empty(); }
  const std::vector<ViewDataTable>& Tables() const { return m_tables; }
  int SelectedTable() const { return m_selectedTable; }
  const std::string& TabText() const { return m_tabText; }
  bool FieldsGridShown() const { return m_fieldsGridShown; }
  const std::vector<ViewDataFieldRow>& FieldRows() const { return m_fieldRows; }
  const std::string& TableLabel() const { return m_tableLabel; }
  const std::string& CountLabel() const { return m_countLabel; }
  const std::string& ReadOnlyLabel() const { return m_readOnlyLabel; }
  const std::string& GridCaption() const { return m_caption; }
  // The face of the record grid (international text), empty for the default one.
  const std::string& GridFace() const { return m_gridFace; }
  CAdoRecordset& Records() { return m_recordset; }

  // Whether the open table takes new, changed and deleted records: never when the record says read-only,
  // otherwise when the recordset can write its rows back (CAdoRecordset::CanUpdate).
  bool CanEdit() const { return m_editable; }
  // Row indexes are those of Records(); values are program text, one per field, an empty one writes null.
  // Changes go through the recordset's own editing, which reports a refusal; false then, with its text.
  bool AddRecord(const std::vector<std::string>& values, std::string* error = nullptr);
  bool UpdateValue(int row, int field, const std::string& value, std::string* error = nullptr);
  bool DeleteRecord(int row, std::string* error = nullptr);

 private:
  bool OpenTable(const std::string& name);
  bool Changed(bool written, std::string* error);

  const CConnectionRecord* m_record = nullptr;
  int32_t m_internationalText = 0;
  std::string m_connectionString;
  std::string m_restriction;
  const std::vector<std::string>* m_fontNames = nullptr;

  CAdoDatabase m_database;
  CAdoRecordset m_recordset;
  std::vector<ViewDataTable> m_tables;
  int m_selectedTable = -1;
  bool m_editable = false;

  std::string m_title = "View Data";
  std::string m_tabText = "Records";
  bool m_fieldsGridShown = false;
  std::vector<ViewDataFieldRow> m_fieldRows;
  std::string m_tableLabel = "Table :";
  std::string m_countLabel = "Number of Records : ";
  std::string m_readOnlyLabel = "Read Only";
  std::string m_caption;
  std::string m_gridFace;
};

}  // namespace zt
