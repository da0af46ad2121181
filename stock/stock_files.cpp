/*
 * Reads the schema version of a stock file and brings both files into a folder. The version
 * decides whether the installed catalogue is copied over the present one, while the user file is
 * made only where none exists. A failure with the catalogue does not keep the user file from being
 * made.
 */
#include "stock/stock_files.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/durable_file.h"
#include "platform/core/program_folder.h"
#include "stock/stock_database.h"

namespace zt {

int ReadStockFileVersion(const std::string& path) {
  if (access(path.c_str(), R_OK) != 0) return -1;
  sqlite3* db = nullptr;
  int version = -1;
  // SQLite reads the file only when the statement runs, so a file that is no database opens here,
  // fails at the step and still yields -1.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close_v2(db);
  return version;
}

std::string InstalledStockCatalogue() {
#ifdef ZENTAGRA_BUILT_CATALOGUE
  return InstalledDataFile(kCatalogueFileName, ZENTAGRA_BUILT_CATALOGUE);
#else
  return InstalledDataFile(kCatalogueFileName, nullptr);
#endif
}

bool PrepareStockFiles(const std::string& folder, const std::string& installed, std::string* error) {
  bool ok = true;
  const std::string catalogue = folder + "/" + kCatalogueFileName;
  // A copy or a creation a kill cut short left its side file.
  RemoveStaleSaveFile(catalogue);
  const int have = ReadStockFileVersion(catalogue);
  const int offered = ReadStockFileVersion(installed);
  // With 1 here and 1 installed nothing is copied; with -1 here, for a missing or unreadable file,
  // it is. An unreadable installed catalogue leaves the present one alone and does not count as a
  // failure.
  if (offered >= 0 && (have < 0 || have < offered)) {
    // Put in place whole (durable_file.h), so a failed copy never leaves half a catalogue.
    ReplaceOptions options;
    options.mode = 0644;
    if (!CopyFileDurably(installed, catalogue, options)) {
      if (error) *error = "'" + catalogue + "' cannot be made: " + std::strerror(errno);
      ok = false;
    }
  }
  const std::string user = folder + "/" + kUserStockFileName;
  RemoveStaleSaveFile(user);
  // An existing user file is left as it is, whatever its version. When both files fail, error
  // holds the reason for this one.
  if (access(user.c_str(), F_OK) != 0 && !CreateStockDatabaseFile(user, true, error)) ok = false;
  return ok;
}

}  // namespace zt
