#include "database/query_variables.h"

namespace zt {

bool IsSystemTableName(std::string name) {
  for (const char* marker : {"MTS_PROXY_INFO", "MD$DICTVER", "CS_SRS", "OGIS_SPATIAL_REFERENCE_SYSTEMS"})
    if (name.find(marker) != std::string::npos) return true;
  return false;
}

bool IsCandidateTable(const std::string& name, const std::string& upperType) {
  return !IsSystemTableName(name) && name.compare(0, 4, "MSys") != 0 &&
         (upperType == "TABLE" || upperType == "SYSTEM TABLE");
}

std::string BlankFieldVariablesInSql(std::string sql) {
  size_t pos = 0;
  while ((pos = sql.find("[[", pos)) != std::string::npos) {
    size_t close = sql.find("]]", pos + 2);
    if (close == std::string::npos) break;
    sql.replace(pos, close + 2 - pos, "''");
  }
  return sql;
}

std::string MarkFieldVariablesInSql(const std::string& sql, std::vector<std::string>& names) {
  names.clear();
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t open = sql.find("[[", pos);
    size_t close = open == std::string::npos ? std::string::npos : sql.find("]]", open + 2);
    if (close == std::string::npos) {
      out += sql.substr(pos);
      return out;
    }
    out += sql.substr(pos, open - pos) + "?";
    names.push_back(sql.substr(open + 2, close - open - 2));
    pos = close + 2;
  }
}

}  // namespace zt
