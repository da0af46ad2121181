// Test helper: SQL run on a SQLite database file, which is made when missing.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace zt::testing {

inline void ExecSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_close(db);
}

}  // namespace zt::testing
