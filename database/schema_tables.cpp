/*
 * Walks the tables schema of a source on the caller's recordset, drops the rows that are no
 * candidates and collects display names for the rest.
 */
#include "database/schema_tables.h"

#include "database/database_settings.h"
#include "database/query_variables.h"
#include "platform/core/text.h"
#include "platform/database/ado_recordset.h"

namespace zt {

bool ListCandidateTables(CAdoRecordset& schema, std::string_view connectionString, std::vector<std::string>* names) {
  if (!schema.OpenSchema(adSchemaTables)) return false;
  names->clear();
  for (schema.MoveFirst(); !schema.IsEof(); schema.MoveNext()) {
    std::string name, type;
    schema.GetFieldText("TABLE_TYPE", type);
    schema.GetFieldText("TABLE_NAME", name);
    type = MakeUpper(type);
    if (!IsCandidateTable(name, type)) continue;
    std::string shown = MakeTableDisplayName(connectionString, name, type);
    // A table whose display name comes back empty is left out.
    if (!shown.empty()) names->push_back(std::move(shown));
  }
  // Leaves the recordset free, so the caller can open one of the tables on it next.
  schema.Close();
  return true;
}

}  // namespace zt
