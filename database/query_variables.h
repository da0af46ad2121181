// Which tables of a source are offered, and label variables ("[[name]]") inside queries.
#pragma once

#include <string>
#include <vector>

namespace zt {

bool IsSystemTableName(std::string name);
// Each "[[name]]" becomes '' so the query opens without label values; an unclosed "[[" leaves the rest as it is.
std::string BlankFieldVariablesInSql(std::string sql);
// Each "[[name]]" becomes a "?" marker; names receives the variable names in order, for binding their values.
std::string MarkFieldVariablesInSql(const std::string& sql, std::vector<std::string>& names);
// True when a row of the tables schema (TABLE_NAME, upper-cased TABLE_TYPE) is a candidate table.
bool IsCandidateTable(const std::string& name, const std::string& upperType);

}  // namespace zt
