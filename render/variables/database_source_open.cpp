// Opening and closing the data source of a Database object for the length of a print or export job.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/filter_sort_query.h"
#include "database/query_variables.h"
#include "database/source_failure.h"
#include "database/source_login.h"
#include "platform/core/field_tokens.h"
#include "model/label_object.h"
#include "model/label_view_services.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_errors.h"
#include "platform/database/field_names.h"
#include "render/variables/database_source.h"

namespace zt {

namespace {

// The statement that opens a query source: label values are not known yet, so each field variable is blank.
std::string QueryToOpen(const CLabelObject& object) {
  return object.databaseOption != 0 ? BlankFieldVariablesInSql(object.connection.sqlText) : object.connection.sqlText;
}

// An empty text would make the recordset reopen its last statement, so it counts as a failure here.
bool OpenQuietly(CAdoRecordset& recordset, const std::shared_ptr<CAdoConnection>& connection, const std::string& sql) {
  if (sql.empty()) return false;
  QuietDatabaseErrors quiet;
  return recordset.OpenOnConnection(connection, sql, 1);
}

// The first field that the object takes from its open records and they do not have. Without it every label would
// print the token, or nothing, in its place.
std::optional<std::string> MissingBoundField(const CLabelObject& object) {
  const std::vector<std::string> bound = BoundFieldNames(object);
  if (bound.empty()) return std::nullopt;
  std::vector<std::string> fields;
  try {
    QuietDatabaseErrors quiet;
    const long count = object.recordset->GetFieldCount();
    for (long i = 0; i < count; ++i) {
      CAdoFieldInfo info;
      if (object.recordset->GetFieldInfoByIndex(static_cast<int>(i), &info)) fields.push_back(info.name);
    }
  } catch (const CComError&) {
    return std::nullopt;
  }
  for (const std::string& name : bound)
    if (FindFieldName(fields, name) < 0) return name;
  return std::nullopt;
}

}  // namespace

int32_t CLabelObject::OpenDatabaseSource(int32_t /*position*/) {
  if (recordset) recordset->Close();
  if (database && database->IsOpen()) database->Close();
  if (connection.connectionString.empty()) {
    // A job that would print the fields' tokens, or nothing, in their place prints nothing and says why.
    const std::vector<std::string> bound = BoundFieldNames(*this);
    if (printView && !bound.empty())
      printView->DataSourceFailed(SourceUndefined(bound.front()));
    else
      ShowUserMessage("Database undefined. Please use Database Settings to select a database.", "Note",
                      MB_OK | MB_ICONEXCLAMATION);
    return 1;
  }
  if (!database) database = std::make_unique<CAdoDatabase>();
  if (!recordset) recordset = std::make_unique<CAdoRecordset>(database.get());
  // A job walks its records forward; only the current one is held.
  recordset->SetForwardOnly(printView != nullptr);
  // A job reads the fields the object prints and no other: a large memo it does not print is neither read nor
  // judged.
  recordset->SetColumnsRead(printView ? std::optional(BoundFieldNames(*this)) : std::nullopt);

  // A job reports a source it cannot read, once, as one line: the layer keeps its own messages back then.
  std::optional<QuietDatabaseErrors> quiet;
  if (printView) quiet.emplace();
  std::string loginError;
  const bool connected = OpenSourceConnection(*database, connection, connection.connectionString, &loginError);
  if (!connected) {
    if (printView)
      printView->DataSourceFailed(
          SourceOpenFailure(connection.connectionString, loginError.empty() ? g_lastDatabaseErrorText : loginError));
    else if (!loginError.empty() && !g_quietDatabaseErrors)
      ShowUserMessage(loginError, "Note", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }

  const std::shared_ptr<CAdoConnection> link = database->GetConnection();
  bool opened = false;
  if (connection.recordSource == 0) {
    const std::string& table = connection.tableName;
    if (table.empty()) return 1;
    recordset->Close();
    if (printView && printView->CustomQueryFlag()) {
      if (const FilterSortSettings* filterSort = printView->CustomRecordQuery()) {
        QuietDatabaseErrors quiet;
        opened = OpenFilterSortRecords(*recordset, *filterSort, table, link);
      } else {
        opened = OpenQuietly(*recordset, link, printView->CustomQuerySql());
      }
      if (!opened) {
        opened = recordset->OpenOnConnection(link, table, 2);
        printView->ResetRecordSelection();
      }
    } else if (printView && printView->JobQueryFlag()) {
      opened = OpenQuietly(*recordset, link, printView->JobQuerySql());
      if (!opened) {
        opened = recordset->OpenOnConnection(link, table, 2);
        printView->ClearJobQuery();
      }
    } else {
      opened = recordset->OpenOnConnection(link, table, 2);
    }
  } else {
    if (connection.sqlText.empty()) return 1;
    recordset->Close();
    opened = recordset->OpenOnConnection(link, QueryToOpen(*this), 1);
  }

  if (!opened && printView)
    printView->DataSourceFailed(SourceReadFailure(
        connection.connectionString, connection.recordSource == 0 ? connection.tableName : std::string(),
        g_lastDatabaseErrorText));
  if (opened) {
    recordCount = static_cast<int32_t>(recordset->GetRecordCount());
    if (connection.fieldTextInUse == 1) LoadFieldNames();
    if (printView)
      if (const auto missing = MissingBoundField(*this))
        printView->DataSourceFailed(SourceFieldMissing(
            connection.connectionString, connection.recordSource == 0 ? connection.tableName : std::string(),
            *missing));
  }
  return 0;
}

int32_t CLabelObject::CloseDatabaseSource() {
  if (recordset && recordset->IsOpen()) recordset->Close();
  if (database && database->IsOpen()) database->Close();
  recordCount = 0;
  return 0;
}

int32_t CLabelObject::LoadFieldNames() {
  if (!database || !database->IsOpen()) return 0;
  connection.fieldNames.clear();
  std::string source;
  int mode = 0;
  if (connection.recordSource == 0 && !connection.tableName.empty()) {
    source = connection.tableName;
    mode = 2;
  } else if (connection.recordSource == 1 && !connection.sqlText.empty()) {
    source = QueryToOpen(*this);
    mode = 1;
  } else {
    return 0;
  }
  CAdoRecordset names(database.get());
  names.SetFieldsOnly();
  if (names.Open(source, mode)) {
    const long count = names.GetFieldCount();
    for (long i = 0; i < count; ++i) {
      CAdoFieldInfo info;
      if (names.GetFieldInfoByIndex(static_cast<int>(i), &info)) connection.fieldNames.push_back(info.name);
    }
  }
  names.Close();
  return 0;
}

int32_t CLabelObject::GetSelectedRecord(int32_t index) const {
  if (!printView || index < 0) return index;
  const auto& list = printView->SelectedRecords();
  if (static_cast<size_t>(index) >= list.size()) return index;
  return list[static_cast<size_t>(index)];
}

}  // namespace zt
