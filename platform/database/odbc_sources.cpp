/*
 * Asks the driver manager for its data sources one by one, on an environment handle that lives
 * only for the call.
 */
#include "platform/database/odbc_sources.h"

#include <sql.h>
#include <sqlext.h>

#include "platform/core/text.h"

namespace zt {

std::vector<OdbcDataSource> ListOdbcDataSources() {
  std::vector<OdbcDataSource> sources;
  SQLHENV env = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return sources;
  // Must precede SQLDataSources, which fails while no ODBC version is set.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
  SQLCHAR description[512];
  SQLSMALLINT nameLength = 0, descriptionLength = 0;
  SQLUSMALLINT direction = SQL_FETCH_FIRST;
  // An error ends the walk as the last source does, keeping those already read.
  while (SQL_SUCCEEDED(SQLDataSources(env, direction, name, sizeof name, &nameLength, description, sizeof description,
                                      &descriptionLength))) {
    sources.push_back(
        {(reinterpret_cast<const char*>(name)), (reinterpret_cast<const char*>(description))});
    // Otherwise each pass would fetch the first source again, without end.
    direction = SQL_FETCH_NEXT;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return sources;
}

}  // namespace zt
