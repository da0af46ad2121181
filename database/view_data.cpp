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
  bool readOnly = m_record && m_record->readOnly;
  m_readOnlyLabel = readOnly ? "Read Only : ON" : "Read Only : OFF";
  if (m_internationalText) m_gridFace = RecordGridFace(m_fontNames ? *m_fontNames : std::vector<std::string>{});
  CConnectionRecord none;
  std::string error;
  if (!OpenSourceConnection(m_database, m_record ? *m_record : none, m_connectionString, &error)) {
    ShowUserMessage(error.empty() ? m_database.GetLastErrorText() : error, "Zentagra", MB_OK);
    return false;
  }
  m_tables.clear();
  int first = -1, restricted = -1;
  try {
    CAdoRecordset schema(&m_database);
    std::vector<std::string> names;
    if (ListCandidateTables(schema, m_connectionString, &names)) {
      for (const std::string& shown : names) {
        ViewDataTable table{shown, {}};
        if (m_restriction.empty()) {
          CAdoRecordset fields(&m_database);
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
  } catch (const CComError&) {
    // the tree keeps what it found
  }
  // A text file's table is named by the file ("orders#csv") even where the schema lists it otherwise.
  if (!m_restriction.empty() && restricted < 0) {
    m_tables.push_back({m_restriction, {}});
    restricted = static_cast<int>(m_tables.size()) - 1;
  }
  int select = restricted >= 0 ? restricted : first;
  if (select >= 0) OnTreeSelChanged(select);
  return true;
}

bool CViewData::OpenTable(const std::string& name) {
  m_recordset.Close();
  m_recordset = CAdoRecordset(&m_database);
  m_rowKeys.clear();
  m_keyColumns.clear();
  m_editable = false;
  std::shared_ptr<CAdoConnection> connection = m_database.GetConnection();
  bool readOnly = m_record && m_record->readOnly;
  if (readOnly || !connection || connection->IsFileSource()) return m_recordset.Open(name, 2);
  try {
    if (connection->IsNative()) {
      // Rows keep their place by row id, so an edited row is found again whatever its values.
      AdoRows ids = connection->Query("SELECT rowid FROM " + Quote(name) + " ORDER BY rowid");
      for (const auto& row : ids.rows) {
        double id = 0;
        if (row.empty() || !VariantToDouble(row[0], id)) throw CComError(kHrFail, "no row id");
        m_rowKeys.push_back({std::to_string(static_cast<long long>(id))});
      }
      if (m_recordset.Open(RecordQuery{"SELECT * FROM " + Quote(name) + " ORDER BY rowid", {}, 0}) &&
          m_recordset.GetRecordCount() == m_rowKeys.size()) {
        m_keyColumns = {"rowid"};
        m_editable = true;
        return true;
      }
    } else {
      // A server table is edited through the primary key it reports; one without a key stays read-only.
      std::vector<std::string> key = connection->PrimaryKey(name);
      if (m_recordset.Open(name, 2)) {
        if (!key.empty()) {
          for (m_recordset.MoveFirst(); !m_recordset.IsEof(); m_recordset.MoveNext()) {
            std::vector<std::string> values;
            for (const std::string& column : key) {
              std::string value;
              if (!m_recordset.GetFieldText(column, value)) throw CComError(kHrFail, "no key value");
              values.push_back(value);
            }
            m_rowKeys.push_back(std::move(values));
          }
          m_keyColumns = key;
          m_editable = true;
        }
        return true;
      }
    }
  } catch (const CComError&) {
  }
  m_rowKeys.clear();
  m_keyColumns.clear();
  m_editable = false;
  m_recordset.Close();
  m_recordset = CAdoRecordset(&m_database);
  return m_recordset.Open(name, 2);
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
    if (field < static_cast<int>(m_tables[table].fields.size())) selectedField = m_tables[table].fields[field];
    m_fieldsGridShown = true;
  }
  if (Trim(text).empty()) return;
  try {
    if (OpenTable(text)) {
      m_openTable = text;
      m_tableLabel = "Table : " + text;
      m_caption = text;
      m_countLabel = Format("Number of Records : %d", static_cast<int>(m_recordset.GetRecordCount()));
    }
    if (m_recordset.IsOpen()) {
      m_fieldRows.clear();
      for (long i = 0; i < m_recordset.GetFieldCount(); ++i) {
        CAdoFieldInfo info;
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

std::string CViewData::Quote(const std::string& name) const {
  std::shared_ptr<CAdoConnection> connection = m_database.GetConnection();
  const char q = connection && !connection->IsNative() ? connection->IdentifierQuote() : '"';
  if (q == ' ') return name;
  return q + Replace(name, std::string(1, q), std::string(2, q)) + q;
}

std::string CViewData::QuotedField(int field) const {
  CAdoFieldInfo info;
  return m_recordset.GetFieldInfoByIndex(field, &info) ? Quote(info.name) : std::string();
}

std::string CViewData::KeyCondition(int row, std::vector<std::string>& values) const {
  std::string where;
  for (size_t k = 0; k < m_keyColumns.size(); ++k) {
    where += (k ? " AND " : " WHERE ") +
             (m_keyColumns[k] == "rowid" && m_keyColumns.size() == 1 ? std::string("rowid") : Quote(m_keyColumns[k])) +
             " = ?";
    values.push_back(m_rowKeys[row][k]);
  }
  return where;
}

bool CViewData::Change(const std::string& sql, const std::vector<std::string>& values, std::string* error) {
  try {
    m_database.GetConnection()->Execute(sql, values);
  } catch (const CComError& e) {
    if (error) *error = e.Description();
    return false;
  }
  OpenTable(m_openTable);
  m_countLabel = Format("Number of Records : %d", static_cast<int>(m_recordset.GetRecordCount()));
  return true;
}

bool CViewData::AddRecord(const std::vector<std::string>& values, std::string* error) {
  if (!m_editable) return false;
  std::string names, marks;
  std::vector<std::string> bound;
  for (size_t i = 0; i < values.size() && static_cast<long>(i) < m_recordset.GetFieldCount(); ++i) {
    if (values[i].empty()) continue;
    names += (names.empty() ? "" : ", ") + QuotedField(static_cast<int>(i));
    marks += marks.empty() ? "?" : ", ?";
    bound.push_back(values[i]);
  }
  std::string sql = names.empty() ? "INSERT INTO " + Quote(m_openTable) + " DEFAULT VALUES"
                                  : "INSERT INTO " + Quote(m_openTable) + " (" + names + ") VALUES (" + marks + ")";
  return Change(sql, bound, error);
}

bool CViewData::UpdateValue(int row, int field, const std::string& value, std::string* error) {
  if (!m_editable || row < 0 || row >= static_cast<int>(m_rowKeys.size()) || field < 0 ||
      field >= m_recordset.GetFieldCount())
    return false;
  std::vector<std::string> values{value};
  std::string where = KeyCondition(row, values);
  return Change("UPDATE " + Quote(m_openTable) + " SET " + QuotedField(field) + " = ?" + where, values, error);
}

bool CViewData::DeleteRecord(int row, std::string* error) {
  if (!m_editable || row < 0 || row >= static_cast<int>(m_rowKeys.size())) return false;
  std::vector<std::string> values;
  std::string where = KeyCondition(row, values);
  return Change("DELETE FROM " + Quote(m_openTable) + where, values, error);
}

}  // namespace zt
