#include "database/source_notice.h"

#include <set>
#include <utility>

#include "database/query_variables.h"
#include "database/source_failure.h"
#include "model/connection_record.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"

namespace zt {

namespace {

// The sources whose missing file the user has been told of (user-interface thread only).
std::set<std::string>& Told() {
  static std::set<std::string> told;
  return told;
}

std::string SourceKey(const CConnectionRecord& record, const std::string& source) {
  return record.connectionString + '\n' + source;
}

struct SourceRead {
  const CConnectionRecord* record;
  std::string source;
  int mode;
};

// The table (mode 2) or query (mode 1) that a Database object reads; nothing for another object.
void CollectTextFolderSources(const std::vector<std::unique_ptr<CLabelObject>>& objects,
                              std::vector<SourceRead>& reads) {
  for (const auto& object : objects) {
    if (!object) continue;
    if (object->kind == kindGroup) {
      CollectTextFolderSources(object->children, reads);
      continue;
    }
    const CConnectionRecord& c = object->connection;
    if (object->dataSource != sourceDatabase || c.kind != connectionText || c.connectionString.empty()) continue;
    if (c.recordSource == 0 && !c.tableName.empty())
      reads.push_back({&c, c.tableName, 2});
    else if (c.recordSource == 1 && !c.sqlText.empty())
      reads.push_back({&c, object->databaseOption != 0 ? BlankFieldVariablesInSql(c.sqlText) : c.sqlText, 1});
  }
}

}  // namespace

std::string MissingSourceFiles(const std::vector<std::unique_ptr<CLabelObject>>& objects) {
  std::vector<SourceRead> reads;
  CollectTextFolderSources(objects, reads);
  std::set<std::string> looked;
  std::string lines;
  for (const SourceRead& read : reads) {
    const std::string key = SourceKey(*read.record, read.source);
    if (!looked.insert(key).second) continue;
    QuietDatabaseErrors quiet;
    CAdoDatabase database;
    // A folder that does not open is left to the sheets and the print, which say why.
    if (!database.Open(read.record->connectionString)) continue;
    CAdoRecordset names(&database);
    names.SetFieldsOnly();  // whether it opens, not what it holds
    const bool opened = names.Open(read.source, read.mode);
    names.Close();
    database.Close();
    if (opened) {
      Told().erase(key);
      continue;
    }
    if (!SourceFileMissing(g_lastDatabaseErrorText)) continue;
    const std::string line = SourceReadFailure(read.record->connectionString,
                                               read.mode == 2 ? read.source : std::string(), g_lastDatabaseErrorText);
    // Two sources may read the same file.
    if (lines.find(line) == std::string::npos) lines += (lines.empty() ? "" : "\n") + line;
    Told().insert(key);
  }
  return lines;
}

void TellMissingSourceFile(const CConnectionRecord& record, const std::string& source, int mode,
                           const std::string& reason) {
  if (!Told().insert(SourceKey(record, source)).second) return;
  ShowUserMessage(SourceReadFailure(record.connectionString, mode == 2 ? source : std::string(), reason), "Zentagra",
                  MB_OK | MB_ICONEXCLAMATION);
}

void SourceFileFound(const CConnectionRecord& record, const std::string& source) {
  Told().erase(SourceKey(record, source));
}

}  // namespace zt
