/*
 * Opens an object's data source, settles which table or query it uses, and stores the field names
 * of that table or query in the object's connection record. The table or query is opened for its
 * fields alone. Names are gathered in a local list and moved into the record at the end, so a read
 * broken off by an error does not leave half a list there.
 */
#include "database/object_field_names.h"

#include <string>
#include <vector>

#include "database/database_settings.h"
#include "database/query_variables.h"
#include "database/schema_tables.h"
#include "database/source_failure.h"
#include "database/source_login.h"
#include "database/source_notice.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"

namespace zt {

namespace {

// The last table of the schema wins, as the dialogs have always chosen it.
std::string LastSchemaTable(CAdoDatabase& database, const std::string& connectionString) {
  CAdoRecordset schema(&database);
  std::vector<std::string> names;
  if (!ListCandidateTables(schema, connectionString, &names) || names.empty()) return {};
  return names.back();
}

void ReadFieldNames(CAdoDatabase& database, const std::string& source, int mode, CConnectionRecord& record,
                    UnopenedFields unopened) {
  if (unopened == UnopenedFields::cleared) record.fieldNames.clear();
  CAdoRecordset fields(&database);
  fields.SetFieldsOnly();
  bool opened = false;
  int32_t code = 0;
  std::string reason;
  {
    // Errors are silenced during the open so that the failure is told once, below, in words that
    // fit its cause. The code and text are copied straight after the open, before another database
    // call can change them.
    QuietDatabaseErrors quiet;
    opened = fields.Open(source, mode);
    code = g_lastDatabaseErrorCode;
    reason = g_lastDatabaseErrorText;
  }
  if (!opened) {
    // A file not there is said once, in the words a print uses; anything else as the layer reports it.
    if (SourceFileMissing(reason))
      TellMissingSourceFile(record, source, mode, reason);
    else if (code != 0)
      ReportRecordsetError(CComError(code, reason));
    return;
  }
  SourceFileFound(record, source);
  std::vector<std::string> names;
  for (long i = 0; i < fields.GetFieldCount(); ++i) {
    CAdoFieldInfo info;
    if (fields.GetFieldInfoByIndex(static_cast<int>(i), &info)) names.push_back(info.name);
  }
  fields.Close();
  record.fieldNames = std::move(names);
}

}  // namespace

void RefreshObjectFieldNames(CLabelObject& object, UnopenedFields unopened) {
  CConnectionRecord& record = object.connection;
  CAdoDatabase database;
  if (!OpenSourceConnection(database, record, record.connectionString)) return;
  try {
    if (record.recordSource == 0) {
      // A name found here stays in the record, even when that table then fails to open.
      if (record.tableName.empty())
        record.tableName =
            !record.impliedTable.empty() ? record.impliedTable : LastSchemaTable(database, record.connectionString);
      if (!record.tableName.empty()) ReadFieldNames(database, record.tableName, 2, record, unopened);
    } else if (record.recordSource == 1 && !record.sqlText.empty()) {
      // Blanked variables leave a statement that can be opened for its fields without any label
      // values.
      std::string query = object.databaseOption != 0 ? BlankFieldVariablesInSql(record.sqlText) : record.sqlText;
      ReadFieldNames(database, query, 1, record, unopened);
    }
  } catch (const CComError&) {
    // a schema walk that fails leaves what was read so far
  }
  database.Close();
}

}  // namespace zt
