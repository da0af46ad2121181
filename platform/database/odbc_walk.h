// A walk over the records of an ODBC source, as a job walks them: a forward-only cursor on a connection of its
// own, under the options that make its driver hand rows over as they are fetched, so that only the current record
// is held however large the table; the count is asked of the source.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/database/ado_connection.h"

namespace zt {

// How a walk reaches its source: a connection string that opens it to read only, with the options under which its
// driver streams (psqlODBC's UseDeclareFetch, the SQLite driver's StepAPI), and what the driver is.
struct OdbcWalkSource {
  std::string connect;
  // values typed as SQLite stores them (ValueTypesStatement)
  bool sqliteDriver = false;
  // the driver streams only outside a transaction; its source is opened so that nothing can be written
  bool autocommit = false;
};

// The records of one statement, its "?" markers taking the values.
std::unique_ptr<AdoRowCursor> OpenOdbcQueryWalk(const OdbcWalkSource& source, const std::string& sql,
                                                const std::vector<std::string>& values);
// The records of a table; read: where given, only the columns it names are read, the others walk as null.
std::unique_ptr<AdoRowCursor> OpenOdbcTableWalk(const OdbcWalkSource& source, const std::string& table,
                                                const std::vector<std::string>* read);

}  // namespace zt
