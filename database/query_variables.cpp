/*
 * Tells user tables from system tables and replaces the field variables in a query's text.
 */
#include "database/query_variables.h"

#include "platform/core/field_tokens.h"

namespace zt {

bool IsSystemTableName(std::string name) {
  for (const char* marker : {"MTS_PROXY_INFO", "MD$DICTVER", "CS_SRS", "OGIS_SPATIAL_REFERENCE_SYSTEMS"})
    if (name.find(marker) != std::string::npos) return true;
  return false;
}

// The type must already be in upper case, and the MSys prefix is matched with its case.
bool IsCandidateTable(const std::string& name, const std::string& upperType) {
  return !IsSystemTableName(name) && name.compare(0, 4, "MSys") != 0 &&
         (upperType == "TABLE" || upperType == "SYSTEM TABLE");
}

std::string BlankFieldVariablesInSql(std::string sql) {
  return ReplaceFieldTokens(sql, false, [](const std::string&) { return std::string("''"); });
}

// Each "?" adds one name, repeats included, so there are as many names as markers.
std::string MarkFieldVariablesInSql(const std::string& sql, std::vector<std::string>& names) {
  names.clear();
  return ReplaceFieldTokens(sql, false, [&](const std::string& name) {
    names.push_back(name);
    return std::string("?");
  });
}

}  // namespace zt
