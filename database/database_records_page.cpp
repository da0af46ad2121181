/*
 * Lets the user choose what a label object reads from its data source: one table, an SQL query or,
 * in multi-table mode, a set of tables for a database link. SetObject comes first, because the
 * later steps work on the object it stores; OnInitDialog then loads the controls, and OnSetActive
 * opens the connection and lists the tables. SaveToObject carries the choices into the object's
 * connection record. The connection stays open after the listing, so that ValidateRecordSource can
 * try a query and OnWizardFinish can read field names, until OnClose releases it.
 */
#include "database/database_records_page.h"

#include <algorithm>

#include "database/database_settings.h"
#include "database/query_variables.h"
#include "database/schema_tables.h"
#include "database/source_login.h"
#include "database/source_probe.h"
#include "database/view_data.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_errors.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/system_version.h"

namespace zt {

namespace {

const int32_t kMultiTableControls[] = {kIdcDrAvailable, kIdcDrToUse,  kIdcDrAdd,
                                       kIdcDrAddAll,    kIdcDrRemove, kIdcDrRemoveAll};
const int32_t kSingleTableControls[] = {kIdcDrInsertVariable, kIdcDrFromTable, kIdcDrFromQuery,
                                        kIdcDrTableList,      kIdcDrSqlText,   kIdcDrSelectRow};

void Note(const char* text) { ShowUserMessage(text, "Note", MB_OK | MB_ICONEXCLAMATION); }

// The drop-down list sorts as the system's list does: without regard to case.
bool SortsBefore(const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; }

}  // namespace

// Keeps the pointer and no copy, so the object must outlive the page's use of it.
int CDatabaseRecordsPS::SetObject(CLabelObject* object, const std::string& otherText, const std::string& presetTable,
                                  VariableChooser chooseVariable) {
  m_object = object;
  m_otherText = otherText;
  m_presetTable = presetTable;
  m_chooseVariable = std::move(chooseVariable);
  return 0;
}

void CDatabaseRecordsPS::OnInitDialog() {
  // OnFromTable and OnFromQuery return at once while this is set, so they can't disturb the states
  // being loaded here.
  m_initialising = true;
  CConnectionRecord& r = m_object->connection;
  bool oldSystem = GetWindowsMajorVersion() <= 4;
  // On major version 4 or lower, an object with a text kind option is forced to read-only. The
  // record is changed along with the box, because OnSetActive sets the box again from the record.
  if (m_object->textKindOption != 0 && oldSystem) {
    r.readOnly = 1;
    Ctl(kIdcDrReadOnly).checked = true;
    Ctl(kIdcDrReadOnly).enabled = false;
  }
  bool query = r.recordSource != 0;
  Ctl(kIdcDrFromQuery).checked = query;
  Ctl(kIdcDrFromTable).checked = !query;
  Ctl(kIdcDrTableList).enabled = !query;
  Ctl(kIdcDrSqlText).enabled = query;
  Ctl(kIdcDrInsertVariable).enabled = query && m_chooseVariable;
  Ctl(kIdcDrSqlText).text = r.sqlText;
  Ctl(kIdcDrSelectRow).checked = m_object->databaseOption != 0;
  m_initialising = false;
}

bool CDatabaseRecordsPS::OnSetActive() {
  CConnectionRecord& r = m_object->connection;
  bool query = r.recordSource != 0;
  Ctl(kIdcDrSelectRow).enabled = query;
  Ctl(kIdcDrInsertVariable).enabled = query && m_object->databaseOption != 0 && m_chooseVariable;
  Ctl(kIdcDrReadOnly).checked = r.readOnly != 0;

  // Each arrival starts afresh, since the connection string may have changed in the meantime. The
  // recordset closes before the connection it works on.
  m_recordset.Close();
  m_connection.Close();
  if (!OpenSourceConnection(m_connection, r, r.connectionString)) return false;

  m_recordset = CAdoRecordset(&m_connection);
  std::vector<std::string> names;
  bool listed = false;
  try {
    listed = ListCandidateTables(m_recordset, r.connectionString, &names);
  } catch (const CComError& e) {
    // An error while listing still counts as listed, so the tables of an earlier source are
    // dropped and the lists hold whatever names were gathered before it.
    listed = true;
    ReportRecordsetError(e);
  }
  if (listed) {
    m_tables.clear();
    m_available.clear();
    m_toUse.clear();
    for (const std::string& shown : names) {
      if (!r.impliedTable.empty() && shown != r.impliedTable) continue;
      if (m_multiTable) m_available.push_back({shown, false});
      // Inserting at the upper bound keeps the list sorted as it grows: T, beta, alpha ends as
      // alpha, beta, T. The available list above keeps the order of the listing instead.
      m_tables.insert(std::upper_bound(m_tables.begin(), m_tables.end(), shown, SortsBefore), shown);
    }
    m_recordset.Close();
    if (!m_tables.empty()) {
      // The first table is the fallback when the record names none or one that is not listed. The
      // match ignores case, so BETA finds beta.
      int at = 0;
      for (size_t i = 0; !r.tableName.empty() && i < m_tables.size(); ++i)
        if (EqualsNoCase(m_tables[i], r.tableName)) {
          at = static_cast<int>(i);
          break;
        }
      Sel(kIdcDrTableList) = at;
    } else {
      Sel(kIdcDrTableList) = -1;
    }
  }

  for (int32_t id : kMultiTableControls) Ctl(id).visible = m_multiTable != 0;
  for (int32_t id : kSingleTableControls) Ctl(id).visible = m_multiTable == 0;
  Ctl(kIdcDrGroup).text =
      m_multiTable ? "Select tables for use with the database connection" : "Specifiy Record Source";
  if (m_noView) Ctl(kIdcDrSelectRow).enabled = false;
  return true;
}

void CDatabaseRecordsPS::OnFromTable() {
  if (m_initialising) return;
  Ctl(kIdcDrFromTable).checked = true;
  Ctl(kIdcDrFromQuery).checked = false;
  Ctl(kIdcDrTableList).enabled = true;
  Ctl(kIdcDrSqlText).enabled = false;
  Ctl(kIdcDrSelectRow).enabled = false;
  Ctl(kIdcDrInsertVariable).enabled = false;
  // The tick has to go as well: SaveToObject reads it even for a table source and would then pass
  // over the preset table.
  Ctl(kIdcDrSelectRow).checked = false;
}

void CDatabaseRecordsPS::OnFromQuery() {
  if (m_initialising) return;
  Ctl(kIdcDrFromQuery).checked = true;
  Ctl(kIdcDrFromTable).checked = false;
  Ctl(kIdcDrTableList).enabled = false;
  Ctl(kIdcDrSqlText).enabled = true;
  Ctl(kIdcDrSelectRow).enabled = true;
  // OnFromTable clears the tick and nothing here brings it back, so the variable button follows
  // the tick as it stands now.
  OnSelectRow();
  if (m_noView) Ctl(kIdcDrSelectRow).enabled = false;
}

void CDatabaseRecordsPS::OnSelectRow() {
  Ctl(kIdcDrInsertVariable).enabled = Ctl(kIdcDrSelectRow).checked && m_chooseVariable;
}

void CDatabaseRecordsPS::OnInsertVariable() {
  std::string name;
  if (!m_chooseVariable || !m_chooseVariable(name) || name.empty()) return;
  std::string token = " [[" + name + "]] ";
  std::string& text = Ctl(kIdcDrSqlText).text;
  // The token replaces the selection, and both ends move to the returned position, which leaves a
  // caret. Serial makes a token of 12 characters with its brackets and spaces, so replacing
  // characters 26 to 27 at the end of a text puts the caret at 26 + 12 = 38.
  m_sqlSelStart = m_sqlSelEnd = static_cast<size_t>(
      ReplaceCharacters(text, static_cast<int>(m_sqlSelStart), static_cast<int>(m_sqlSelEnd), token));
  m_focusSql = true;
}

void CDatabaseRecordsPS::SaveToObject() {
  CConnectionRecord& r = m_object->connection;
  r.recordSource = Ctl(kIdcDrFromTable).checked ? 0 : 1;
  m_object->databaseOption = Ctl(kIdcDrSelectRow).checked ? 1 : 0;
  int at = Sel(kIdcDrTableList);
  // The preset table wins over the list as long as row selection is off. When it does not apply
  // and the list has no valid selection, the record keeps the table name it had.
  if (!Ctl(kIdcDrSelectRow).checked && !m_presetTable.empty())
    r.tableName = m_presetTable;
  else if (at >= 0 && at < static_cast<int>(m_tables.size()))
    r.tableName = m_tables[at];
  r.sqlText = Ctl(kIdcDrSqlText).text;
  r.readOnly = Ctl(kIdcDrReadOnly).checked ? 1 : 0;
}

bool CDatabaseRecordsPS::CheckTablesPresent() {
  if (!m_tables.empty()) return true;
  ShowUserMessage("Database does not contain any valid table. Please select another database.", "Zentagra", MB_OK);
  return false;
}

bool CDatabaseRecordsPS::ValidateRecordSource() {
  if (!Ctl(kIdcDrFromQuery).checked) return true;
  std::string text = Trim(Ctl(kIdcDrSqlText).text);
  if (text.empty()) {
    Note("Invalid or Empty Query");
    return false;
  }
  // The word may stand anywhere in the text, so UPDATE T SET A=(SELECT 1) gets past this test and
  // is turned down by the trial open below.
  if (MakeUpper(text).find("SELECT") == std::string::npos) {
    Note("Invalid Query! No Select Statement Found.");
    return false;
  }
  // Without an open connection the text checks are all that can be done, and the query is
  // accepted.
  if (!m_connection.IsOpen()) return true;
  // Only the local copy is blanked; the edit keeps its variables, such as [[Code]], as typed.
  if (Ctl(kIdcDrSelectRow).checked) text = BlankFieldVariablesInSql(text);
  // The layer opens only statements that read: one that would change data does not open here.
  CAdoRecordset trial(&m_connection);
  trial.SetFieldsOnly();
  if (!trial.Open(text, 1)) {
    Note("Invalid Query!");
    return false;
  }
  long count = trial.GetFieldCount();
  trial.Close();
  if (count == 0) {
    Note("Invalid Query!  Field Count is zero.");
    return false;
  }
  return true;
}

// Mode 2 goes with a table name and mode 1 with SQL text. Without a tables list the names are
// replaced; with one they are appended and text is pushed as the table of each, so that several
// calls can fill one pair of lists. A text that does not open leaves the lists as they were.
void CDatabaseRecordsPS::ReadFieldNames(const std::string& text, int mode, std::vector<std::string>& names,
                                        std::vector<std::string>* tables) {
  CAdoRecordset records(&m_connection);
  records.SetFieldsOnly();
  if (!records.Open(text, mode)) return;
  if (!tables) names.clear();
  for (long i = 0; i < records.GetFieldCount(); ++i) {
    CAdoFieldInfo info;
    if (!records.GetFieldInfoByIndex(static_cast<int>(i), &info)) continue;
    names.push_back(info.name);
    if (tables) tables->push_back(text);
  }
  records.Close();
}

bool CDatabaseRecordsPS::OnWizardFinish() {
  // Saving comes first because the reads below take their source from the record. The choices
  // therefore stay saved even when the page refuses to finish.
  SaveToObject();
  if (m_multiTable && m_toUse.empty()) {
    ShowUserMessage("No tables selected.", "Error", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  CConnectionRecord& r = m_object->connection;
  if (m_connection.IsOpen()) {
    if (r.recordSource == 0 && !r.tableName.empty()) {
      ReadFieldNames(r.tableName, 2, r.fieldNames);
    } else if (r.recordSource == 1 && !r.sqlText.empty()) {
      ReadFieldNames(m_object->databaseOption ? BlankFieldVariablesInSql(r.sqlText) : r.sqlText, 1, r.fieldNames);
    }
  }
  if (m_multiTable) {
    m_link.record.CopyFrom(r);
    // The names must start empty: any copied from the record would shift them against the link's
    // field tables, which are matched by position.
    m_link.record.fieldNames.clear();
    m_link.tableList.clear();
    m_link.fieldTableList.clear();
    for (const ListEntry& entry : m_toUse) {
      // A table is listed even if it does not open; it then simply has no fields in the link.
      m_link.tableList.push_back(entry.text);
      if (m_connection.IsOpen()) ReadFieldNames(entry.text, 2, m_link.record.fieldNames, &m_link.fieldTableList);
    }
  }
  return true;
}

void CDatabaseRecordsPS::MoveSelected(std::vector<ListEntry>& from, std::vector<ListEntry>& to) {
  for (auto it = from.begin(); it != from.end();) {
    if (!it->selected) {
      ++it;
      continue;
    }
    to.push_back({it->text, false});
    // erase returns the entry after the removed one, so the iterator must not be advanced again.
    // Moved entries keep their order and arrive unselected.
    it = from.erase(it);
  }
}

void CDatabaseRecordsPS::MoveAll(std::vector<ListEntry>& from, std::vector<ListEntry>& to) {
  while (!from.empty()) {
    // Taking entries from the back reverses them: a, b, c arrives as c, b, a, and moving them all
    // back restores the first order.
    to.push_back({from.back().text, false});
    from.pop_back();
  }
}

void CDatabaseRecordsPS::OnAdd() { MoveSelected(m_available, m_toUse); }
void CDatabaseRecordsPS::OnAddAll() { MoveAll(m_available, m_toUse); }
void CDatabaseRecordsPS::OnRemove() { MoveSelected(m_toUse, m_available); }
void CDatabaseRecordsPS::OnRemoveAll() { MoveAll(m_toUse, m_available); }

void CDatabaseRecordsPS::OnViewData() {
  CConnectionRecord& r = m_object->connection;
  // The read-only box is the one control written back before the viewer runs; the others wait for
  // SaveToObject.
  r.readOnly = Ctl(kIdcDrReadOnly).checked ? 1 : 0;
  if (!ProbeSource(r, r.connectionString)) return;
  CViewData viewer;
  viewer.SetSource(&r, m_object->textKindOption, r.connectionString, r.impliedTable, m_fontNames);
  RunDialog(viewer);
}

void CDatabaseRecordsPS::OnClose() {
  m_recordset.Close();
  m_connection.Close();
}

}  // namespace zt
