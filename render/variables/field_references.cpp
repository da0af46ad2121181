// Label values inside a database query: bound as parameters, never written into the statement.
#include <string>
#include <vector>

#include "database/query_variables.h"
#include "model/label_object.h"
#include "model/label_view_services.h"

namespace zt {

namespace {

// The value a "[[name]]" stands for. A longer value may carry the quotes of an SQL literal itself; they are
// the literal's, not the value's.
std::string BoundValue(std::string value) {
  if (value.size() <= 2) return value;
  if (value.front() == '\'') value.erase(0, 1);
  if (!value.empty() && value.back() == '\'') value.pop_back();
  return value;
}

}  // namespace

ParameterizedQuery CLabelObject::SubstituteFieldReferences(const std::string& sql,
                                                           const LabelViewServices* view) const {
  ParameterizedQuery query;
  std::vector<std::string> names;
  query.sql = MarkFieldVariablesInSql(sql, names);
  for (const auto& name : names) query.values.push_back(BoundValue(view ? view->GetVariable(name) : std::string()));
  return query;
}

}  // namespace zt
