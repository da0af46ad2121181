/*
 * Turns a grid of field definitions into a new database file holding one empty table.
 * CreateAccessDatabase makes the file through a catalog, builds the table field by field with the
 * types and sizes MapAccessFieldType gives, and adds the table to the catalog last. The first step
 * that fails ends the work, and the file just made is removed.
 */
#include "database/access_database_creation.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_connection.h"
#include "platform/database/adox_catalog.h"
#include "platform/database/sources/file_source.h"

namespace zt {

// Names match in exact case. An unlisted name becomes adWChar with its size unlimited: "Numeric"
// with 5000 keeps 5000, while "Text" with 300 gets 255.
AccessFieldType MapAccessFieldType(const std::string& typeName, int size) {
  struct Entry {
    const char* name;
    int type;
    int size;  // -1: the row's size limited to 1..255
  };
  static const Entry kTypes[] = {
      {"Bit", adInteger, 0},          {"Byte", adUnsignedTinyInt, 0},  {"Short", adInteger, 0},
      {"Long", adInteger, 0},         {"Currency", adCurrency, 0},     {"Single", adSingle, 0},
      {"Double", adDouble, 0},        {"DateTime", adDate, 0},         {"Text", adVarWChar, -1},
      {"Memo", adLongVarWChar, 0},    {"Char", adVarWChar, -1},        {"Float", adDouble, 0},
      {"Integer", adInteger, 0},      {"LongChar", adLongVarWChar, 0}, {"Date", adDate, 0},
      {"File Path", adVarWChar, 255},
  };
  for (const auto& e : kTypes)
    if (typeName == e.name) return {e.type, e.size >= 0 ? e.size : std::clamp(size, 1, 255)};
  return {adWChar, size};
}

bool CreateAccessDatabase(const std::string& path, const std::string& tableName,
                          const std::vector<std::vector<std::string>>& grid, const std::string& noFieldsMessage,
                          const std::string& caption) {
  int n = static_cast<int>(grid.size()) - 1;
  // An empty grid gives -1 and a header alone 0, so neither gets as far as making a file.
  if (n <= 0) {
    ShowUserMessage(noFieldsMessage, caption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  auto catalog = std::make_unique<CAdoxCatalog>();
  // Returning here skips the removal below, so a file that already stood at the path survives.
  if (!catalog->CreateDatabase(
          Format("Provider=Microsoft.JET.OLEDB.4.0;Data source = %s;Jet OLEDB:Engine Type=5;", path.c_str())))
    return false;
  bool ok = true;
  {
    CAdoxTable table(*catalog);
    ok = table.Create(tableName);
    for (int i = 1; ok && i <= n; ++i) {
      const auto& row = grid[static_cast<size_t>(i)];
      auto cell = [&](size_t c) { return c < row.size() ? row[c] : std::string(); };
      std::string name = cell(0);
      if (name.empty()) name = Format("Field_%d", i);
      int size = 0;
      // "abc", "0" and "100000" all become 200; "300" passes and is limited later, by type.
      if (std::sscanf(cell(2).c_str(), "%d", &size) != 1 || size < 1 || size > 99999) size = 200;
      AccessFieldType t = MapAccessFieldType(cell(1), size);
      ok = table.AddField(name, t.type, t.definedSize);
    }
    ok = ok && catalog->AddTable(table);
  }
  // The table's scope has ended, and the catalog is released before the file is removed.
  catalog.reset();
  if (!ok) {
    // a half-made database would pass for a finished one
    std::error_code ec;
    std::filesystem::remove(SystemPath(path), ec);
  }
  return ok;
}

}  // namespace zt
