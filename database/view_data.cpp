/*
 * Shows the tables of one data source and lets the records of the selected table be edited in
 * place. SetSource stores what to open; OnInitDialog then opens the database, lists the tables and
 * selects one, and OnTreeSelChanged opens that table into the single recordset that the edit
 * methods share. The edit methods depend on m_editable, which OpenTable sets anew for each table,
 * and end in Changed once they have tried to write. OnClose closes the recordset before the
 * database it runs on.
 */
#include "database/view_data.h"

#include "database/database_settings.h"
#include "database/field_type_names.h"
#include "database/query_variables.h"
#include "database/record_grid_face.h"
#include "database/schema_tables.h"
#include "database/source_login.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_errors.h"

namespace zt {

int CViewData::SetSource(const CConnectionRecord* record, int32_t internationalText,
                         const std::string& connectionString, const std::string& restriction,
                         const std::vector<std::string>* fontNames) {
  // The record and the font names are kept as pointers, so both must outlive their use: the names
  // are read in OnInitDialog, the record again each time a table is opened.
  m_record = record;
  m_internationalText = internationalText;
  m_connectionString = connectionString;
  m_restriction = restriction;
  m_fontNames = fontNames;
  return 0;
}

bool CViewData::OnInitDialog() {
  if (m_addRecords) m_title = "Add Records";
  m_tabText = "Records";
  m_fieldsGridShown = false;
  // A null record counts as writable here and is replaced by an empty one for the connection
  // below.
  bool readOnly = m_record && m_record->readOnly;
  m_readOnlyLabel = readOnly ? "Read Only : ON" : "Read Only : OFF";
  if (m_internationalText) m_gridFace = RecordGridFace(m_fontNames ? *m_fontNames : std::vector<std::string>{});
  CConnectionRecord none;
  std::string error;
  // the one place where the user changes a source's records: only there is it opened to write
  m_database.SetAccess(readOnly ? SourceAccess::kRead : SourceAccess::kReadWrite);
  // When the call fails without a text of its own, the database's last error is shown instead.
  if (!OpenSourceConnection(m_database, m_record ? *m_record : none, m_connectionString, &error)) {
    ShowUserMessage(error.empty() ? m_database.GetLastErrorText() : error, "Zentagra", MB_OK);
    return false;
  }
  m_tables.clear();
  // Indexes into m_tables, -1 while nothing is found. The first becomes 0 with the first table
  // listed, the second marks the table whose name equals the restriction exactly.
  int first = -1, restricted = -1;
  try {
    CAdoRecordset schema(&m_database);
    std::vector<std::string> names;
    if (ListCandidateTables(schema, m_connectionString, &names)) {
      for (const std::string& shown : names) {
        ViewDataTable table{shown, {}};
        // Field names serve the tree, which is hidden under a restriction, so the extra open per
        // table is skipped then.
        if (m_restriction.empty()) {
          CAdoRecordset fields(&m_database);
          fields.SetFieldsOnly();
          // A table for which Open returns false is still listed, without fields. An exception
          // ends the listing instead, and the table in hand is not added.
          if (fields.Open(shown, 2)) {
            for (long i = 0; i < fields.GetFieldCount(); ++i) {
              CAdoFieldInfo info;
              if (fields.GetFieldInfoByIndex(static_cast<int>(i), &info)) table.fields.push_back(info.name);
            }
            fields.Close();
          }
        }
        m_tables.push_back(std::move(table));
        if (first < 0) first = 0;
        if (restricted < 0 && shown == m_restriction) restricted = static_cast<int>(m_tables.size()) - 1;
      }
    }
  } catch (const CComError& error) {
    // The tree keeps what it found; a source whose tables could not be listed at all, and that names none
    // itself, has nothing to show.
    if (m_tables.empty() && m_restriction.empty()) {
      ReportRecordsetError(error);
      return false;
    }
  }
  // A text file's table is named by the file ("orders#csv") even where the schema lists it otherwise.
  if (!m_restriction.empty() && restricted < 0) {
    m_tables.push_back({m_restriction, {}});
    restricted = static_cast<int>(m_tables.size()) - 1;
  }
  // A restriction wins over the first table. With no table at all nothing is selected, and the
  // dialog still returns true.
  int select = restricted >= 0 ? restricted : first;
  if (select >= 0) OnTreeSelChanged(select);
  // The label's own table that does not open (its error told already) leaves nothing to show: no empty window.
  if (restricted >= 0 && !m_recordset.IsOpen()) {
    OnClose();
    return false;
  }
  return true;
}

bool CViewData::OpenTable(const std::string& name) {
  // Starting from a new recordset keeps the settings of the previous table from carrying over.
  m_recordset.Close();
  m_recordset = CAdoRecordset(&m_database);
  // the record's read-only flag holds whatever the source would take; records that are only shown are walked as
  // the grid shows them, a table of any size never held whole
  const bool readOnly = m_record && m_record->readOnly;
  m_recordset.SetForwardOnly(readOnly);
  bool opened = m_recordset.Open(name, 2);
  // A failed open also clears the flag, so the state of the previous table cannot let an edit
  // through.
  m_editable = opened && !readOnly && m_recordset.CanUpdate();
  return opened;
}

void CViewData::OnTreeSelChanged(int table, int field) {
  if (!m_database.IsOpen() || table < 0 || table >= static_cast<int>(m_tables.size())) return;
  m_selectedTable = table;
  std::string text = m_tables[table].name;
  std::string selectedField;
  if (field < 0) {
    m_tabText = "Records";
    m_fieldsGridShown = false;
  } else {
    m_tabText = "Fields";
    // A field index past the end still switches to the fields grid but marks no row.
    if (field < static_cast<int>(m_tables[table].fields.size())) selectedField = m_tables[table].fields[field];
    m_fieldsGridShown = true;
  }
  if (Trim(text).empty()) return;
  try {
    // The table is opened anew even when only another field of the same table was picked.
    if (OpenTable(text)) {
      m_tableLabel = "Table : " + text;
      m_caption = text;
      m_countLabel = Format("Number of Records : %d", static_cast<int>(m_recordset.GetRecordCount()));
    }
    if (m_recordset.IsOpen()) {
      m_fieldRows.clear();
      for (long i = 0; i < m_recordset.GetFieldCount(); ++i) {
        CAdoFieldInfo info;
        // A field that cannot be described gets no row, so row and field numbers may differ; the
        // mark goes by name.
        if (!m_recordset.GetFieldInfoByIndex(static_cast<int>(i), &info)) continue;
        m_fieldRows.push_back({info.name, GetFieldTypeName(info.type), Format("%d", static_cast<int>(info.definedSize)),
                               !selectedField.empty() && info.name == selectedField});
      }
    }
  } catch (const CComError&) {
    // the labels and the fields grid keep what they showed
  }
}

void CViewData::OnClose() {
  if (m_recordset.IsOpen()) m_recordset.Close();
  if (m_database.IsOpen()) m_database.Close();
}

// Common end of the edit methods: hands the result through, fetches the error text only on failure
// and refreshes the count either way.
bool CViewData::Changed(bool written, std::string* error) {
  if (!written && error) *error = m_recordset.GetLastEditError();
  m_countLabel = Format("Number of Records : %d", static_cast<int>(m_recordset.GetRecordCount()));
  return written;
}

bool CViewData::AddRecord(const std::vector<std::string>& values, std::string* error) {
  if (!m_editable || !m_recordset.AddNew()) return Changed(false, error);
  // Values go to fields by position and surplus ones are ignored. An empty value is not set at
  // all: {"3", ""} writes field 0 only.
  for (size_t i = 0; i < values.size() && static_cast<long>(i) < m_recordset.GetFieldCount(); ++i)
    if (!values[i].empty() && !m_recordset.SetField(static_cast<int>(i), values[i])) {
      // One refused value drops the whole new record, so none is stored half filled.
      m_recordset.CancelUpdate();
      return Changed(false, error);
    }
  return Changed(m_recordset.Update(), error);
}

bool CViewData::UpdateValue(int row, int field, const std::string& value, std::string* error) {
  // These checks return false without touching the error text.
  if (!m_editable || row < 0 || row >= static_cast<int>(m_recordset.GetRecordCount()) || field < 0 ||
      field >= m_recordset.GetFieldCount())
    return false;
  // Rows count from 0, recordset positions from 1: row 0 is position 1.
  m_recordset.SetAbsolutePosition(row + 1);
  if (!m_recordset.Edit() || !m_recordset.SetField(field, value)) {
    m_recordset.CancelUpdate();
    return Changed(false, error);
  }
  return Changed(m_recordset.Update(), error);
}

bool CViewData::DeleteRecord(int row, std::string* error) {
  if (!m_editable || row < 0 || row >= static_cast<int>(m_recordset.GetRecordCount())) return false;
  m_recordset.SetAbsolutePosition(row + 1);
  return Changed(m_recordset.Delete(), error);
}

}  // namespace zt
