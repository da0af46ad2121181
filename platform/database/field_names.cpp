/*
 * Finds a field in one pass: an exact match returns at once, the first caseless one only at the
 * end.
 */
#include "platform/database/field_names.h"

#include "platform/core/text.h"

namespace zt {

int FindFieldName(const std::vector<std::string>& fields, std::string_view name) {
  int blind = -1;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] == name) return static_cast<int>(i);
    if (blind < 0 && EqualsNoCase(fields[i], name)) blind = static_cast<int>(i);
  }
  return blind;
}

}  // namespace zt
