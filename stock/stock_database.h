// The holder of the two label-stock databases in the program folder: the catalogue delivered with the
// program (opened read-only) and the user's own stocks. Each connection opens on first request and stays
// open until Close; the selector says which of them the next command addresses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/database/ado_database.h"

namespace zt {

inline constexpr const char* kCatalogueFileName = "CustomStockDB.sqlite";
inline constexpr const char* kUserStockFileName = "UserStockDB.sqlite";

class CStockDatabase {
 public:
  static constexpr int32_t kCatalogue = 0;
  static constexpr int32_t kUser = 1;

  CStockDatabase() = default;
  ~CStockDatabase();
  CStockDatabase(const CStockDatabase&) = delete;
  CStockDatabase& operator=(const CStockDatabase&) = delete;

  // 0 addresses the catalogue, anything else the user database; takes effect for the next request.
  void SetActiveDatabase(int32_t selector) { m_selector = selector; }
  int32_t GetActiveDatabase() const { return m_selector; }
  // The selected database's connection, opened on first use; null (the error already shown) when it cannot
  // be opened, and the next request tries again.
  CAdoDatabase* GetConnection();
  void Close();

  // The connection string of a database in the program folder.
  static std::string BuildConnectionString(int32_t selector);

 private:
  std::unique_ptr<CAdoDatabase> m_catalogue;
  std::unique_ptr<CAdoDatabase> m_user;
  int32_t m_selector = kCatalogue;
};

// The holder that the commands use; the program-wide shared state installs its own and removes it when it
// closes. Null when none is installed (every command then finds no connection).
void SetCurrentStockDatabase(CStockDatabase* holder);
CStockDatabase* GetCurrentStockDatabase();

// Both databases share one schema. Creates the tables in a new file (native path); the user file is made
// readable by its owner only. False with the reason in error when the file exists or cannot be made.
bool CreateStockDatabaseFile(const std::string& path, bool userFile, std::string* error = nullptr);

// The schema version kept in the file's user_version; a catalogue seeded with an older one is replaced.
inline constexpr int32_t kStockSchemaVersion = 1;

// Registers the search's size comparison on a native connection (called when a connection opens).
bool RegisterStockSqlFunctions(CAdoConnection& connection);

// Both sides rounded half away from zero to hundredths; the typed text is read as a number from its start
// (nothing readable counts as 0).
bool StockSizesMatch(double stored, const std::string& typed);

}  // namespace zt
