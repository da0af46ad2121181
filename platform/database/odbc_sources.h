// The data source names that the ODBC driver manager knows (user and system), for a picker to offer.
#pragma once

#include <string>
#include <vector>

namespace zt {

struct OdbcDataSource {
  std::string name;
  std::string description;  // the driver's name or description
};

// Empty when the driver manager cannot be reached.
std::vector<OdbcDataSource> ListOdbcDataSources();

}  // namespace zt
