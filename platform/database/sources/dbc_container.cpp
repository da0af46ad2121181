// FoxPro database containers (.dbc): the container is itself a table, one row per object it holds, with its
// properties in a memo file (.dct). A row of type "Table" names a table and its properties give the table's
// file; the rows of type "Field" under it give its fields the long names that a .dbf cannot hold.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/dbf_memo.h"
#include "platform/database/sources/file_readers.h"

namespace zt {

namespace {

namespace fs = std::filesystem;

// A container lists tables, fields and their properties: far below this even for a large database.
constexpr uint64_t kMaxContainerBytes = uint64_t(64) << 20;

// The property that holds a table's file, relative to the container.
constexpr uint8_t kPathProperty = 1;
// Each property: its length (these bytes included), two bytes of kind, its number, then its value.
constexpr size_t kPropertyHeader = 7;

uint32_t Le(std::string_view bytes, size_t at, int count) {
  uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

bool EndsWithDbf(std::string_view text) {
  return text.size() > 4 && EqualsNoCase(text.substr(text.size() - 4), ".dbf");
}

struct ContainerColumn {
  size_t offset = 0, width = 0;
  char type = 0;
};

struct ContainerTable {
  int64_t id = -1;
  std::string name;  // UTF-8
  std::string path;  // as the container gives it: relative, with backslashes; empty when it gives none
  std::vector<std::string> fields;
};

std::string NoCaseKey(std::string_view name) { return MakeLower(name); }

// The names that folders hold, each folder listed once however many tables look in it: a container of many
// tables beside their files is listed in time linear in its size.
class FolderNames {
 public:
  // A file name that the folder holds, found without regard to case; empty when there is none.
  std::string Find(const fs::path& folder, const std::string& name, bool wantDirectory) {
    // a step up is taken here; the table's file is then refused where it lies outside the container's folder
    if (name == "." || name == "..") return name;
    auto listed = m_folders.find(folder.string());
    if (listed == m_folders.end()) listed = m_folders.emplace(folder.string(), List(folder)).first;
    const auto& names = wantDirectory ? listed->second.directories : listed->second.files;
    const auto found = names.find(NoCaseKey(name));
    return found == names.end() ? std::string() : found->second;
  }

 private:
  struct Listing {
    std::unordered_map<std::string, std::string> files, directories;  // by NoCaseKey, the first in the folder's order
  };

  static Listing List(const fs::path& folder) {
    Listing listing;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_directory(ec))
        listing.directories.emplace(NoCaseKey(name), name);
      else if (entry.is_regular_file(ec))
        listing.files.emplace(NoCaseKey(name), name);
    }
    return listing;
  }

  std::unordered_map<std::string, Listing> m_folders;
};

// The table's file: the path its properties give, each part found without regard to case, or else a file of its
// name beside the container. Empty when neither is there.
fs::path TableFile(const fs::path& folder, const ContainerTable& table, FolderNames& names) {
  if (!table.path.empty()) {
    std::string relative = table.path;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // a drive or a root is where the maker kept it, not here: the file is looked for beside the container
    const bool rooted = relative.front() == '/' || (relative.size() > 1 && relative[1] == ':');
    std::vector<std::string> parts;
    for (size_t at = 0; at <= relative.size();) {
      const size_t end = std::min(relative.find('/', at), relative.size());
      if (end > at) parts.push_back(relative.substr(at, end - at));
      at = end + 1;
    }
    if (rooted && !parts.empty()) parts.erase(parts.begin(), parts.end() - 1);
    fs::path at = folder;
    bool found = !parts.empty();
    for (size_t i = 0; found && i < parts.size(); ++i) {
      // The maker's own folder names: "..\\data\\items.dbf" is a table in a folder beside the container's.
      if (parts[i] == "." || parts[i] == "..") {
        at /= parts[i];
        continue;
      }
      const std::string part = names.Find(at, parts[i], i + 1 < parts.size());
      found = !part.empty();
      at /= part;
    }
    if (found) return at;
  }
  const std::string own = names.Find(folder, table.name + ".dbf", false);
  return own.empty() ? fs::path() : folder / own;
}

// The path property of a table row; where the properties cannot be walked, the first text in them that names a
// .dbf file.
std::string PathProperty(std::string_view memo) {
  for (size_t at = 0; memo.size() - at >= kPropertyHeader;) {
    const uint32_t length = Le(memo, at, 4);
    if (length < kPropertyHeader || length > memo.size() - at) break;
    std::string_view value = memo.substr(at + kPropertyHeader, length - kPropertyHeader);
    value = value.substr(0, value.find('\0'));
    if (static_cast<uint8_t>(memo[at + 6]) == kPathProperty && EndsWithDbf(value)) return std::string(value);
    at += length;
  }
  size_t start = 0;
  for (size_t i = 0; i <= memo.size(); ++i) {
    if (i < memo.size() && static_cast<uint8_t>(memo[i]) >= 0x20) continue;
    if (EndsWithDbf(memo.substr(start, i - start))) return std::string(memo.substr(start, i - start));
    start = i + 1;
  }
  return {};
}

// The memo file beside the container: its name with .dct, found without regard to case.
std::unique_ptr<DbfMemoFile> OpenContainerMemo(const fs::path& path) {
  const std::string stem = path.stem().string();
  FolderNames names;
  const std::string found = names.Find(path.parent_path(), stem + ".dct", false);
  if (found.empty()) return nullptr;
  auto memo = std::make_unique<DbfMemoFile>((path.parent_path() / found).string(), DbfMemoFile::Kind::kFoxPro);
  return memo->IsOpen() ? std::move(memo) : nullptr;
}

// The container's tables in its order, each with its fields' long names; deleted rows left out.
std::vector<ContainerTable> ContainerTables(const std::string& path) {
  // A binary file: its bytes are parsed as they lie, never decoded as text.
  const Bytes raw = ReadSourceFile(path, kMaxContainerBytes);
  const std::string bytes(CharsOf(raw));
  auto damaged = [&](const char* what) {
    return CComError(kHrFail, "'" + path + "' is not a FoxPro database container that can be read: " +
                                  what + ".");
  };
  if (bytes.size() < 32) throw damaged("it is too short to be a table");
  uint32_t records = Le(bytes, 4, 4);
  size_t headerLength = Le(bytes, 8, 2), recordLength = Le(bytes, 10, 2);
  if (headerLength < 33 || headerLength > bytes.size() || recordLength < 1) throw damaged("its header is damaged");
  std::optional<ContainerColumn> id, parent, type, name, property;
  size_t offset = 1;  // after the deletion flag
  for (size_t at = 32; at + 32 <= headerLength && bytes[at] != '\x0D'; at += 32) {
    std::string field(bytes.data() + at, strnlen(bytes.data() + at, 11));
    ContainerColumn column{offset, static_cast<uint8_t>(bytes[at + 16]), bytes[at + 11]};
    offset += column.width;
    if (column.type == 'C' && EqualsNoCase(field, "OBJECTTYPE")) type = column;
    if (column.type == 'C' && EqualsNoCase(field, "OBJECTNAME")) name = column;
    if (column.type == 'I' && column.width == 4 && EqualsNoCase(field, "OBJECTID")) id = column;
    if (column.type == 'I' && column.width == 4 && EqualsNoCase(field, "PARENTID")) parent = column;
    if (column.type == 'M' && (column.width == 4 || column.width == 10) && EqualsNoCase(field, "PROPERTY"))
      property = column;
  }
  if (!type || !name) throw damaged("it has no columns OBJECTTYPE and OBJECTNAME");
  if (offset > recordLength) throw damaged("its columns are wider than its records");
  if (records > (bytes.size() - headerLength) / recordLength) throw damaged("it ends before its last row");
  std::unique_ptr<DbfMemoFile> memo = property ? OpenContainerMemo(path) : nullptr;

  std::vector<ContainerTable> tables;
  std::unordered_map<int64_t, size_t> tableOfId;
  for (uint32_t r = 0; r < records; ++r) {
    std::string_view record(bytes.data() + headerLength + size_t{r} * recordLength, recordLength);
    if (record[0] == '*') continue;
    std::string objectType = Trim(record.substr(type->offset, type->width));
    std::string_view nameField = record.substr(name->offset, name->width);
    std::string objectName = Trim(nameField.substr(0, nameField.find('\0')));
    if (objectName.empty()) continue;
    if (EqualsNoCase(objectType, "Table")) {
      ContainerTable table;
      table.id = id ? static_cast<int32_t>(Le(record, id->offset, 4)) : -1;
      table.name = Cp1252ToUtf8(objectName);
      if (memo) {
        uint64_t block = 0;
        if (property->width == 4) {
          block = Le(record, property->offset, 4);
        } else {
          std::string digits = Trim(record.substr(property->offset, property->width));
          if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; }))
            block = std::stoull(digits);
        }
        if (auto properties = block ? memo->Read(block) : std::nullopt) table.path = PathProperty(*properties);
      }
      tableOfId[table.id] = tables.size();  // the latest of an id, as the fields follow their table
      tables.push_back(std::move(table));
    } else if (EqualsNoCase(objectType, "Field") && id && parent) {
      // a table's fields follow it; the parent says whose they are
      const int64_t owner = static_cast<int32_t>(Le(record, parent->offset, 4));
      if (const auto t = tableOfId.find(owner); t != tableOfId.end())
        tables[t->second].fields.push_back(Cp1252ToUtf8(objectName));
    }
  }
  return tables;
}

// The long names in place of the file's: by position where the container names every field, else each file
// name that is the start of exactly one long name.
void GiveLongNames(std::vector<AdoField>& fields, const std::vector<std::string>& longNames) {
  if (longNames.empty()) return;
  if (longNames.size() == fields.size()) {
    for (size_t i = 0; i < longNames.size(); ++i) fields[i].name = longNames[i];
    return;
  }
  for (AdoField& f : fields) {
    const std::string* only = nullptr;
    int matches = 0;
    for (const auto& n : longNames)
      if (n.size() >= f.name.size() && EqualsNoCase(std::string_view(n).substr(0, f.name.size()), f.name))
        only = &n, ++matches;
    if (matches == 1) f.name = *only;
  }
}

class DbcContainer : public WalkedTableSource {
 public:
  explicit DbcContainer(const std::string& path)
      : m_folder(fs::path(path).parent_path()), m_tables(ContainerTables(path)) {
    // the first of a name wins, as the container's order gives them
    for (size_t i = 0; i < m_tables.size(); ++i) m_byName.emplace(NoCaseKey(m_tables[i].name), i);
  }

  // The tables whose files are there; one the container names without its file is no table.
  std::vector<std::string> TableNames() override {
    std::vector<std::string> names;
    for (const auto& t : m_tables)
      if (!TableFile(m_folder, t, m_names).empty()) names.push_back(t.name);
    return names;
  }

  std::unique_ptr<TableRowReader> OpenRows(const std::string& name, std::vector<AdoField>& fields) override {
    const ContainerTable& table = Named(name);
    const fs::path file = FileOf(table);
    auto rows = OpenDbfRows(file.parent_path().string(), file.filename().string(), fields);
    GiveLongNames(fields, table.fields);
    return rows;
  }

  int64_t KnownRecordCount(const std::string& name) override {
    const fs::path file = FileOf(Named(name));
    return CountDbfRecords(file.parent_path().string(), file.filename().string());
  }

 private:
  fs::path FileOf(const ContainerTable& table) {
    const fs::path file = TableFile(m_folder, table, m_names);
    // The container names its tables where its maker kept them, in its folder or another: a label's own data
    // source may name any folder, so one its container names is read as well.
    if (file.empty())
      throw CComError(kHrNoSuchTable, "The file of the table '" + table.name + "' cannot be found.");
    return file;
  }

  const ContainerTable& Named(const std::string& name) const {
    const auto found = m_byName.find(NoCaseKey(name));
    if (found != m_byName.end()) return m_tables[found->second];
    throw CComError(kHrNoSuchTable, "The database container holds no table '" + name + "'.");
  }

  fs::path m_folder;
  std::vector<ContainerTable> m_tables;
  std::unordered_map<std::string, size_t> m_byName;
  FolderNames m_names;
};

}  // namespace

std::unique_ptr<FileTableSource> OpenDbcContainer(const std::string& path) {
  return std::make_unique<DbcContainer>(path);
}

}  // namespace zt
