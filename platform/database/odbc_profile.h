// What the ODBC driver manager's own files (odbc.ini, odbcinst.ini) say of a data source and its driver, read from
// them each time: the driver manager's own reading keeps what it read once.
#pragma once

#include <string>

#include "platform/database/connection_string.h"

namespace zt {

// A value of a data source's section in the user's odbc.ini, else the system's (driver false), or of a driver's
// section in odbcinst.ini (driver true); empty where none is given.
std::string OdbcProfileValue(const std::string& section, const char* key, bool driver);

// Whether the files define the data source (a section of that name with a driver).
bool OdbcDataSourceDefined(const std::string& dsn);

// The file name of the library of the connection's driver, in lower case ("psqlodbcw.so"): the driver the string
// or its data source names, a driver's name standing for the library its section gives.
std::string OdbcDriverLibrary(const ConnectionAttributes& attrs);

}  // namespace zt
