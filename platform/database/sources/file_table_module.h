// Tables of a file source that SQL reads straight from the file: an SQLite virtual table each, whose cursor
// walks the file's records as a statement asks for them, so that neither the file nor a copy of it is held.
#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace zt {

class FileTableSource;
struct FileTableModuleData;

// The tables of one source on one database.
class FileTableModule {
 public:
  // Registers the module on the database, which holds the source while it lives. Throws CComError.
  FileTableModule(sqlite3* db, std::shared_ptr<FileTableSource> source);
  // Creates the source's table under its name as one that is read from the file; false, with nothing created,
  // where the source reads that table only whole. Throws CComError.
  bool Create(const std::string& name);

 private:
  sqlite3* m_db;
  FileTableModuleData* m_data;  // the database's
};

}  // namespace zt
