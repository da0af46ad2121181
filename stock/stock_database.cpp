/*
 * Opens the two label-stock databases on demand, builds a new one from the schema they share, and
 * gives SQLite the function that compares stored sizes with typed ones. GetConnection picks a
 * field by the selector, opens it, switches foreign keys on and registers the function, and only
 * then keeps the connection, which lives until Close. CreateStockDatabaseFile needs no holder: it
 * works straight on SQLite in a side file that is put in place once the schema is complete. The
 * current holder is a borrowed pointer shared by the whole program.
 */
#include "stock/stock_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/c_callback.h"
#include "platform/core/durable_file.h"
#include "platform/core/program_folder.h"
#include "platform/database/connection_string.h"

namespace zt {

namespace {

// The user_version at the end is written as a literal and has to change together with
// kStockSchemaVersion, since catalogues are replaced by comparing that number. NOCASE makes
// "Letter" and "LETTER" the same name for the UNIQUE rule. The cascades work only on a connection
// that has foreign_keys switched on, as GetConnection does.
constexpr const char* kSchema = R"(
CREATE TABLE Stock (
  StockID INTEGER PRIMARY KEY AUTOINCREMENT,
  StockName VARCHAR(255) NOT NULL UNIQUE COLLATE NOCASE,
  PaperOrientation VARCHAR(1), PaperType VARCHAR(1),
  PaperWidth DOUBLE, PaperHeight DOUBLE,
  NumberOfColumns INTEGER, NumberOfRows INTEGER,
  LeftMarginSpacing DOUBLE, TopMarginSpacing DOUBLE, RowSpacing DOUBLE, ColumnSpacing DOUBLE,
  PaperAlignment VARCHAR(1), HasBackground INTEGER, BackgroundColor INTEGER,
  BackgroundImage VARCHAR(255), Comments VARCHAR(255));
CREATE TABLE Shape (
  StockID INTEGER NOT NULL REFERENCES Stock(StockID) ON DELETE CASCADE,
  ShapeIndex INTEGER, ShapeType VARCHAR(1),
  ShiftX DOUBLE, ShiftY DOUBLE, ShapeWidth DOUBLE, ShapeHeight DOUBLE, CornerWidth DOUBLE, CornerHeight DOUBLE,
  Operation VARCHAR(1));
CREATE INDEX ShapeOfStock ON Shape(StockID, ShapeIndex);
CREATE TABLE Template (
  TemplateID INTEGER PRIMARY KEY,
  TemplateName VARCHAR(255) NOT NULL COLLATE NOCASE);
CREATE TABLE Manufacturer (
  ManufacturerName VARCHAR(255) NOT NULL COLLATE NOCASE,
  TemplateID INTEGER NOT NULL REFERENCES Template(TemplateID),
  StockID INTEGER NOT NULL REFERENCES Stock(StockID) ON DELETE CASCADE);
CREATE INDEX ManufacturerOfStock ON Manufacturer(StockID);
PRAGMA user_version = 1;
)";

// The typed number as the search reads it: leading blanks skipped, then as much of a number as there is.
double LeadingNumber(const std::string& text) {
  size_t at = text.find_first_not_of(" \t");
  if (at == std::string::npos) return 0;
  // from_chars accepts a minus sign but no plus, so a typed "+2.5" would otherwise read as 0.
  if (text[at] == '+') ++at;
  double value = 0;
  // Stops at the first character that does not fit, so "1.004in" gives 1.004, and leaves value at
  // 0 when nothing can be read. The decimal sign is a point whatever the locale.
  std::from_chars(text.data() + at, text.data() + text.size(), value);
  return value;
}

// Hundredths rounded half away from zero; micro-units first, so 2.675 stored as 2.67499.. still rounds up.
long long Hundredths(double value) {
  // Keeps llround within range: 1e12 in micro-units is 1e18, which still fits a long long. Larger
  // or infinite values of one sign share one result and so equal each other; NaN takes the
  // positive one.
  if (!std::isfinite(value) || std::fabs(value) > 1e12) return value < 0 ? -(1LL << 62) : (1LL << 62);
  long long micro = std::llround(value * 1e6);
  // The division cuts toward zero, so the half is added away from zero on either side: 2675000 +
  // 5000 gives 268, and -125000 - 5000 gives -13.
  return micro >= 0 ? (micro + 5000) / 10000 : (micro - 5000) / 10000;
}

// The SQL side of StockSizesMatch: the stored size comes first, the typed text second, and a NULL
// in either matches nothing. A C++ exception must not unwind through SQLite's C frames, so the
// comparison runs inside RunCallback and a recorded fault becomes an SQL error.
void SizeMatchFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_int(context, 0);
    return;
  }
  const unsigned char* typed = sqlite3_value_text(argv[1]);
  CallbackFault fault;
  const int matches = RunCallback(fault, -1, [&] {
    return StockSizesMatch(sqlite3_value_double(argv[0]), typed ? reinterpret_cast<const char*>(typed) : "") ? 1 : 0;
  });
  if (fault.Failed())
    sqlite3_result_error(context, fault.What().c_str(), static_cast<int>(fault.What().size()));
  else
    sqlite3_result_int(context, matches);
}

// Not owned. The holder's destructor does not clear it, so null has to be installed before an
// installed holder is destroyed.
CStockDatabase* g_currentStockDatabase = nullptr;

}  // namespace

void SetCurrentStockDatabase(CStockDatabase* holder) { g_currentStockDatabase = holder; }
CStockDatabase* GetCurrentStockDatabase() { return g_currentStockDatabase; }

bool StockSizesMatch(double stored, const std::string& typed) {
  return Hundredths(stored) == Hundredths(LeadingNumber(typed));
}

// A function belongs to the one connection it was created on, so each newly opened database needs
// this call before a query can name StockSizeMatches.
bool RegisterStockSqlFunctions(CAdoConnection& connection) {
  sqlite3* db = connection.NativeHandle();
  if (!db) return false;
  return sqlite3_create_function_v2(db, "StockSizeMatches", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                    SizeMatchFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

CStockDatabase::~CStockDatabase() { Close(); }

std::string CStockDatabase::BuildConnectionString(int32_t selector) {
  std::string path = ProgramFolderPath(selector == kCatalogue ? std::string("\\") + kCatalogueFileName
                                                              : std::string("\\") + kUserStockFileName);
  std::string text = "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + QuoteConnectionValue(path) + ";";
  if (selector == kCatalogue) text += "Mode=Read;";
  return text;
}

CAdoDatabase* CStockDatabase::GetConnection() {
  // A reference to the field itself, so the store at the end fills whichever one the selector
  // chose.
  std::unique_ptr<CAdoDatabase>& field = m_selector == kCatalogue ? m_catalogue : m_user;
  if (field) return field.get();
  auto database = std::make_unique<CAdoDatabase>();
  database->SetConnectionString(BuildConnectionString(m_selector));
  // the program's own stores: the catalogue stays read by its connection string, user stocks are written
  database->SetAccess(SourceAccess::kReadWrite);
  if (!database->Open({}, {}, {})) return nullptr;
  // a store's Shape rows go with their stock
  if (!database->Execute("PRAGMA foreign_keys = ON")) return nullptr;
  if (auto connection = database->GetConnection()) RegisterStockSqlFunctions(*connection);
  field = std::move(database);
  return field.get();
}

// Ends the life of the pointers GetConnection handed out. The emptied fields make a second call
// harmless and let the next request open again; the selector stays as it was.
void CStockDatabase::Close() {
  for (std::unique_ptr<CAdoDatabase>* field : {&m_catalogue, &m_user}) {
    if (*field) {
      (*field)->Close();
      field->reset();
    }
  }
}

bool CreateStockDatabaseFile(const std::string& path, bool userFile, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Built aside and put in place whole, where nothing is yet (durable_file.h); a user file is never readable by
  // others, not even for a moment.
  ReplaceOptions options;
  options.ownerOnly = userFile;
  options.mode = 0644;
  options.noReplace = true;
  FileReplacement replacement;
  struct stat there {};
  // lstat also finds a symbolic link whose target is missing, so such a name counts as taken too.
  if (lstat(path.c_str(), &there) == 0) return fail("'" + path + "' cannot be made: " + std::strerror(EEXIST));
  if (!replacement.Begin(path, options)) return fail("'" + path + "' cannot be made: " + std::strerror(errno));
  sqlite3* db = nullptr;
  // Without the CREATE flag SQLite opens only a file that exists, so Begin has to come first; an
  // empty file is a valid empty database.
  if (sqlite3_open_v2(replacement.TempPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // A failed open usually still returns a handle that holds the message and must be closed. It
    // is null only when there was no memory for it, and closing null does nothing.
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    return fail("'" + path + "' cannot be made: " + why);
  }
  char* message = nullptr;
  int rc = sqlite3_exec(db, kSchema, nullptr, nullptr, &message);
  std::string why = message ? message : "";
  sqlite3_free(message);
  // Closed before Commit, so SQLite is done with the side file when it takes its final name.
  sqlite3_close_v2(db);
  if (rc != SQLITE_OK) return fail("'" + path + "' cannot be made: " + why);
  if (!replacement.Commit()) return fail("'" + path + "' cannot be made: " + std::strerror(errno));
  return true;
}

}  // namespace zt
