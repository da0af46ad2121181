// A new, empty database file with one table whose fields the user defined in a grid.
#pragma once

#include <string>
#include <vector>

namespace zt {

// The grid's rows: row 0 is its header, every further row a field (name, type name, size as text). Shows the
// message when there is no field row. False, with no file left behind, when the file cannot be made or the
// table or any of its fields cannot be created; an existing file is never touched.
bool CreateAccessDatabase(const std::string& path, const std::string& tableName,
                          const std::vector<std::vector<std::string>>& grid, const std::string& noFieldsMessage,
                          const std::string& caption);

// The ADO type and defined size that a field row's type name and size give.
struct AccessFieldType {
  int type;
  int definedSize;
};
AccessFieldType MapAccessFieldType(const std::string& typeName, int size);

}  // namespace zt
