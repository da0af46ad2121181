// Test helpers: a program folder with both label-stock files, a holder installed for the commands, and
// direct SQLite access to set up and check rows.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "model/label_stock_template.h"
#include "platform/core/program_folder.h"
#include "platform/core/user_messages.h"
#include "stock/stock_database.h"
#include "testsupport/temp_folder.h"

namespace zt::testing {

// A letter sheet of 3 columns and 10 rows of 2.625 x 1 inch labels with small corners.
inline CLabelStockTemplate LetterThirtyUp() {
  CLabelStockTemplate s;
  s.PaperOrientation = 'P';
  s.PaperWidth = 8.5f, s.PaperHeight = 11.0f;
  s.NumberOfColumns = 3, s.NumberOfRows = 10;
  s.LeftMarginSpacing = 0.1875f, s.TopMarginSpacing = 0.5f;
  s.ColumnSpacing = 0.125f, s.RowSpacing = 0.0f;
  s.ShapeType = 'R';
  s.ShapeWidth = 2.625f, s.ShapeHeight = 1.0f;
  s.CornerWidth = s.CornerHeight = 0.0625f;
  s.regionCount = 0;
  return s;
}

// Runs SQL on a file and returns every row as texts ("NULL" for a null).
inline std::vector<std::vector<std::string>> SqlRows(const std::string& path, const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << path;
    sqlite3_close_v2(db);
    return rows;
  }
  sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  char* error = nullptr;
  auto collect = [](void* out, int n, char** values, char**) {
    auto* r = static_cast<std::vector<std::vector<std::string>>*>(out);
    r->emplace_back();
    for (int i = 0; i < n; ++i) r->back().push_back(values[i] ? values[i] : "NULL");
    return 0;
  };
  if (sqlite3_exec(db, sql.c_str(), collect, &rows, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
  sqlite3_free(error);
  sqlite3_close_v2(db);
  return rows;
}

inline std::vector<std::string> Column(const std::vector<std::vector<std::string>>& rows, size_t column = 0) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.at(column));
  return out;
}

// Both files in a fresh program folder; the catalogue holds nothing until a test adds rows. Messages are
// recorded rather than shown.
class StockFiles {
 public:
  StockFiles() : m_home("ZENTAGRA_HOME", m_temp.path().c_str()), m_messages(m_recorded) {
    ProgramFolder();  // seeds the folder now, so later requests only open the files
    std::string error;
    EXPECT_TRUE(CreateStockDatabaseFile(catalogue, false, &error)) << error;
    EXPECT_TRUE(CreateStockDatabaseFile(user, true, &error)) << error;
    SetCurrentStockDatabase(&holder);
  }
  ~StockFiles() {
    holder.Close();
    SetCurrentStockDatabase(nullptr);
  }
  StockFiles(const StockFiles&) = delete;
  StockFiles& operator=(const StockFiles&) = delete;

  // Adds a catalogue stock with its label shape and one Manufacturer row; families are made on demand.
  void AddCatalogueStock(const std::string& family, int familyId, const std::string& maker, const std::string& name,
                         double width, double height, int rows, int columns) {
    SqlRows(catalogue, "INSERT OR IGNORE INTO Template VALUES (" + std::to_string(familyId) + ", '" + family + "')");
    SqlRows(catalogue,
            "INSERT INTO Stock (StockName, PaperOrientation, PaperType, PaperWidth, PaperHeight, NumberOfColumns, "
            "NumberOfRows, LeftMarginSpacing, TopMarginSpacing, RowSpacing, ColumnSpacing, PaperAlignment, "
            "HasBackground, BackgroundColor, BackgroundImage, Comments) VALUES ('" +
                name + "', 'P', 'S', 8.5, 11, " + std::to_string(columns) + ", " + std::to_string(rows) +
                ", 0.2, 0.5, 0, 0.125, 'L', 0, 16777215, '', 'from the catalogue')");
    SqlRows(catalogue, "INSERT INTO Shape SELECT StockID, 1, 'R', 0, 0, " + std::to_string(width) + ", " +
                           std::to_string(height) + ", 0.06, 0.06, 'N' FROM Stock WHERE StockName = '" + name + "'");
    SqlRows(catalogue, "INSERT INTO Manufacturer SELECT '" + maker + "', " + std::to_string(familyId) +
                           ", StockID FROM Stock WHERE StockName = '" + name + "'");
  }

  TempFolder m_temp;
  ScopedEnv m_home;
  CRecordingMessages m_recorded;
  ScopedUserMessages m_messages;
  std::string catalogue = m_temp / kCatalogueFileName;
  std::string user = m_temp / kUserStockFileName;
  CStockDatabase holder;
};

}  // namespace zt::testing
