// Which road a connection string takes: the providers and drivers that name file data sources, data-link
// files and server providers are resolved here into a file source or another connection string.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/database/connection_string.h"
#include "platform/database/sources/file_source.h"

namespace zt {

struct SourceRoute {
  std::unique_ptr<FileTableSource> files;  // read into memory
  std::string reopen;                      // or opened in place of the string
};

// Nothing when the string opens as it always did (a database file, an ODBC string); throws CComError for a
// source that cannot be read, naming the provider, package or setting that is missing.
std::optional<SourceRoute> RouteConnectionString(const ConnectionAttributes& attributes, const std::string& user,
                                                 const std::string& password);

// The folders of files that Windows sets up ODBC data sources for ("dBASE Files", "Text Files"), named by that data
// source (unless the driver manager's files define one of that name) or by their driver ("Microsoft Text Driver
// (*.txt; *.csv)"): no Debian package has those drivers, so the program's own readers read the folder that DBQ or
// DefaultDir names. Null for any other ODBC string; throws CComError for one that names no folder.
std::unique_ptr<FileTableSource> OpenFileDataSource(const ConnectionAttributes& attributes);

// Refuses, in one line naming it and what it is, a path the string names as its data (a workbook, an Access or
// SQLite database, a data-link file, a text or dBASE folder or file) that is no regular file (a FIFO, a device, a
// folder where a file is read, a file of /proc), before any reader or driver opens it. Throws CComError.
void RefuseUnreadableDataPaths(const ConnectionAttributes& attributes);
// The same for one path; folder: the source reads a folder there (text and dBASE files).
void RefuseUnreadableDataPath(const std::string& programPath, bool folder = false);

// Settings (section "Database"): the ODBC string that a non-SQLite Access file's path is appended to, and the
// one an Oracle service name is appended to.
inline constexpr char kAccessConnectSetting[] = "AccessConnect";
inline constexpr char kServiceConnectSetting[] = "ServiceConnect";
inline constexpr char kDefaultAccessConnect[] = "Driver={MDBTools};DBQ=";

}  // namespace zt
