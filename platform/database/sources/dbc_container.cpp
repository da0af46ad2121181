// FoxPro database containers (.dbc): the container is itself a table, one row per object it holds; the rows of
// type "Table" name its tables, whose files lie beside it.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_readers.h"

namespace zt {

namespace {

uint32_t Le(std::string_view bytes, size_t at, int count) {
  uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

struct ContainerColumn {
  size_t offset = 0, width = 0;
};

// The names in the container's rows of type "Table", in its order; deleted rows left out.
std::vector<std::string> ContainerTables(const std::string& path) {
  std::string bytes = ReadWholeFile(path);
  auto damaged = [&](const char* what) {
    return CComError(kHrFail, "'" + FromUtf8(path) + "' is not a FoxPro database container that can be read: " +
                                  what + ".");
  };
  if (bytes.size() < 32) throw damaged("it is too short to be a table");
  uint32_t records = Le(bytes, 4, 4);
  size_t headerLength = Le(bytes, 8, 2), recordLength = Le(bytes, 10, 2);
  if (headerLength < 33 || headerLength > bytes.size() || recordLength < 1) throw damaged("its header is damaged");
  std::optional<ContainerColumn> type, name;
  size_t offset = 1;  // after the deletion flag
  for (size_t at = 32; at + 32 <= headerLength && bytes[at] != '\x0D'; at += 32) {
    std::string field(bytes.data() + at, strnlen(bytes.data() + at, 11));
    ContainerColumn column{offset, static_cast<uint8_t>(bytes[at + 16])};
    offset += column.width;
    if (bytes[at + 11] != 'C') continue;
    if (EqualsNoCase(field, "OBJECTTYPE")) type = column;
    if (EqualsNoCase(field, "OBJECTNAME")) name = column;
  }
  if (!type || !name) throw damaged("it has no columns OBJECTTYPE and OBJECTNAME");
  if (offset > recordLength) throw damaged("its columns are wider than its records");
  std::vector<std::string> tables;
  for (uint32_t r = 0; r < records; ++r) {
    size_t at = headerLength + size_t{r} * recordLength;
    if (at + recordLength > bytes.size()) throw damaged("it ends before its last row");
    std::string_view record(bytes.data() + at, recordLength);
    if (record[0] == '*') continue;
    std::string objectType = Trim(record.substr(type->offset, type->width));
    std::string_view nameField = record.substr(name->offset, name->width);
    std::string objectName = Trim(nameField.substr(0, nameField.find('\0')));
    if (EqualsNoCase(objectType, "Table") && !objectName.empty()) tables.push_back(ToUtf8(objectName));
  }
  return tables;
}

class DbcContainer : public FileTableSource {
 public:
  explicit DbcContainer(const std::string& path)
      : m_named(ContainerTables(path)),
        m_folder(OpenDbfFolder(std::filesystem::path(path).parent_path().string())) {}

  // The tables whose files are there; one the container names without its file is no table.
  std::vector<std::string> TableNames() override {
    std::vector<std::string> files = m_folder->TableNames(), names;
    for (const auto& n : m_named)
      if (std::any_of(files.begin(), files.end(), [&](const std::string& f) { return EqualsNoCase(f, n); }))
        names.push_back(n);
    return names;
  }

  AdoRows ReadTable(const std::string& name) override { return m_folder->ReadTable(Named(name)); }
  void StreamTable(const std::string& name, TableSink& sink) override { m_folder->StreamTable(Named(name), sink); }

 private:
  const std::string& Named(const std::string& name) const {
    for (const auto& n : m_named)
      if (EqualsNoCase(n, name)) return n;
    throw CComError(kHrNoSuchTable, "The database container holds no table '" + FromUtf8(name) + "'.");
  }

  std::vector<std::string> m_named;
  std::unique_ptr<FileTableSource> m_folder;
};

}  // namespace

std::unique_ptr<FileTableSource> OpenDbcContainer(const std::string& path) {
  return std::make_unique<DbcContainer>(path);
}

}  // namespace zt
