// Data sources that are files (text files, workbooks, dBASE tables, Access files read through a driver): each
// offers its tables by name and reads one whole table when asked; the connection copies it into its temporary
// SQLite database, where SQL answers it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/bytes.h"
#include "platform/database/ado_connection.h"

struct sqlite3;

namespace zt {

// Where a table goes record by record: first its fields, then each record with one value per field.
class TableSink {
 public:
  virtual ~TableSink() = default;
  virtual void Begin(const std::vector<AdoField>& fields) = 0;
  virtual void Row(const std::vector<AdoVariant>& values) = 0;
};

// A table's records handed out one at a time, read from the file as they are asked for.
class TableRowReader {
 public:
  virtual ~TableRowReader() = default;
  // Moves to the next record (the first at the start); false after the last. Throws CComError.
  virtual bool Next() = 0;
  // A field's value in the current record, read when asked for.
  virtual AdoVariant Value(size_t field) = 0;
};

class FileTableSource {
 public:
  virtual ~FileTableSource() = default;
  // UTF-8 names, as the tables schema offers them.
  virtual std::vector<std::string> TableNames() = 0;
  // The named table (found without regard to case): fields typed with ADO types, values as variants; throws
  // CComError.
  virtual AdoRows ReadTable(const std::string& name) = 0;
  // The same handed over record by record, so that a large file need not be held twice; by default it is
  // read whole first.
  virtual void StreamTable(const std::string& name, TableSink& sink);
  // The named table's fields and a reader of its records from the first, where the file can be read as it is
  // walked; null where the table is only read whole.
  virtual std::unique_ptr<TableRowReader> OpenRows(const std::string& /*name*/, std::vector<AdoField>& /*fields*/) {
    return nullptr;
  }
  // How many records OpenRows' reader gives, where the source knows without reading them again; -1 where not.
  virtual int64_t KnownRecordCount(const std::string& /*name*/) { return -1; }
};

// A source whose every table is read from its file as it is walked: read whole and handed over through the walk.
class WalkedTableSource : public FileTableSource {
 public:
  AdoRows ReadTable(const std::string& name) override;
  void StreamTable(const std::string& name, TableSink& sink) override;
  std::unique_ptr<TableRowReader> OpenRows(const std::string& name, std::vector<AdoField>& fields) override = 0;
};

// Creates the table in the database under the name and copies the rows, with declared types that read back as
// the fields' ADO types.
void CopyRowsIntoSqlite(sqlite3* db, const std::string& name, const AdoRows& rows);
void CopyTableIntoSqlite(sqlite3* db, const std::string& name, FileTableSource& source);

// The declared type that reads back as the ADO type ("VARCHAR(40)", "DATETIME", ...).
std::string DeclaredTypeFor(int16_t adoType, int32_t definedSize, int32_t numericScale = 0);

// Names of columns without one: F1, F2, ... by position.
std::string DefaultColumnName(size_t index);
// The column names a table of these fields gets in the database: an empty name is numbered by its place, a
// repeated one (without regard to case) gets a number. A table wider than the database takes is refused at once.
std::vector<std::string> TableColumnNames(sqlite3* db, const std::vector<AdoField>& fields);

// The bytes of a file that a data source names, of at most maxBytes; throws CComError with one line naming the
// file when it cannot be read (a folder, a FIFO or a device among them). Path in UTF-8.
Bytes ReadSourceFile(const std::string& path, uint64_t maxBytes);
// Throws the same when path names no regular file that may be read: checked before a reader streams it.
void RequireRegularFile(const std::string& path);

// "C:\data\x" or "/data/x" in program text as a path of this system (UTF-8).
std::string SystemPath(const std::string& programPath);

}  // namespace zt
