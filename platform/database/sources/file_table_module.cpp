/*
 * Lets SQL read a file source's tables through an SQLite virtual table module.
 * FileTableModule::Create leaves a table's fields and column names in the shared module data, then
 * runs CREATE VIRTUAL TABLE, inside which SQLite calls the Create callback that declares the
 * columns from them. A statement opens a cursor, Filter starts a fresh reader and steps to the
 * first record, and Next, Eof and Column walk on from there. Virtual tables get no type conversion
 * from SQLite, so values are converted here as a stored column would convert them. Exceptions are
 * turned into SQLite errors before they reach its C code.
 */
#include "platform/database/sources/file_table_module.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/c_callback.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/sources/file_source.h"

namespace zt {

// Freed by SQLite through the destructor given at registration; each Table keeps a plain pointer
// to it.
struct FileTableModuleData {
  std::shared_ptr<FileTableSource> source;
  // handed from Create to the table's creation, so that the file's shape is read once
  std::vector<AdoField> pendingFields;
  std::vector<std::string> pendingColumns;
};

namespace {

constexpr const char* kModule = "zentagra_file_table";

using ModuleData = FileTableModuleData;

// How a column of the copy would convert what is stored in it (SQLite's type affinity).
enum class Affinity { kText, kNumeric, kInteger, kReal, kBlob };

// Follows SQLite's own rules, so the order of the tests matters: "VARCHAR(40)" gives kText, while
// "DATETIME" matches none of the parts and falls through to kNumeric.
Affinity AffinityOf(std::string declared) {
  declared = MakeUpper(declared);
  auto has = [&](const char* part) { return declared.find(part) != std::string::npos; };
  if (has("INT")) return Affinity::kInteger;
  if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::kText;
  if (has("BLOB") || declared.empty()) return Affinity::kBlob;
  if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::kReal;
  return Affinity::kNumeric;
}

// SQLite sees only the base part, which has no virtual destructor, so a pointer must be cast back
// to Table before it is deleted.
struct Table : sqlite3_vtab {
  ModuleData* module = nullptr;
  std::string name;
  std::vector<Affinity> affinity;
};

struct Cursor : sqlite3_vtab_cursor {
  std::unique_ptr<TableRowReader> reader;
  sqlite3_int64 rowid = 0;
  // True until Filter has found a record, so a cursor not yet started reads as finished.
  bool eof = true;
};

// Doubles inner quotes, so a"b becomes "a""b" and stays one identifier.
std::string QuoteName(const std::string& name) { return "\"" + Replace(name, "\"", "\"\"") + "\""; }

// The body of a call from SQLite: what it throws becomes the statement's error, its text the message.
template <typename F>
int Guarded(sqlite3_vtab* table, F&& body) noexcept {
  CallbackFault fault;
  const int rc = RunCallback(fault, SQLITE_ERROR, std::forward<F>(body));
  if (fault.Failed() && table) {
    // SQLite owns this text and frees it with sqlite3_free, so an earlier message is released
    // first and the new one comes from sqlite3_mprintf.
    sqlite3_free(table->zErrMsg);
    table->zErrMsg = sqlite3_mprintf("%s", fault.What().c_str());
  }
  return rc;
}

// The columns as the copy of the table would declare them: a repeated name numbered, types that read back as
// the fields' types.
std::string Declaration(const std::vector<AdoField>& fields, const std::vector<std::string>& columns,
                        std::vector<Affinity>& affinity) {
  std::string create = "CREATE TABLE x (";
  for (size_t c = 0; c < fields.size(); ++c) {
    const std::string type = DeclaredTypeFor(fields[c].type, fields[c].definedSize, fields[c].numericScale);
    create += (c ? ", " : "") + QuoteName(columns[c]) + " " + type;
    affinity.push_back(AffinityOf(type));
  }
  // SQLite refuses a table without columns, so one without fields gets a single text column, F1,
  // and an affinity to match.
  if (fields.empty()) {
    create += QuoteName(DefaultColumnName(0)) + " TEXT";
    affinity.push_back(Affinity::kText);
  }
  return create + ")";
}

// Serves as both xCreate and xConnect. The pending fields must be set before it runs, as it takes
// the table's shape from them.
int Create(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out, char** error) {
  CallbackFault fault;
  const int rc = RunCallback(fault, SQLITE_ERROR, [&] {
    auto* module = static_cast<ModuleData*>(aux);
    if (argc < 3) return SQLITE_ERROR;
    std::vector<Affinity> affinity;
    const int declared =
        sqlite3_declare_vtab(db, Declaration(module->pendingFields, module->pendingColumns, affinity).c_str());
    if (declared != SQLITE_OK) {
      *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
      return declared;
    }
    // The parentheses make_unique uses zero the SQLite base, so zErrMsg starts null and Guarded
    // may free it.
    auto table = std::make_unique<Table>();
    table->module = module;
    // The third argument is the table's name, which Filter later hands to OpenRows.
    table->name = argv[2];
    table->affinity = std::move(affinity);
    *out = table.release();
    return SQLITE_OK;
  });
  if (fault.Failed()) *error = sqlite3_mprintf("%s", fault.What().c_str());
  return rc;
}

// No constraint is claimed, so SQLite passes Filter no values and checks each condition itself.
int BestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
  // every record in file order: the statement filters and sorts them itself
  info->estimatedCost = 1e9;
  info->estimatedRows = 1000000;
  return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* table) {
  delete static_cast<Table*>(table);
  return SQLITE_OK;
}

// Only allocates the cursor; SQLite fills in its pVtab after this returns, and the file is not
// opened until Filter.
int Open(sqlite3_vtab* table, sqlite3_vtab_cursor** out) {
  return Guarded(table, [&] {
    *out = new Cursor();
    return SQLITE_OK;
  });
}

int Close(sqlite3_vtab_cursor* cursor) {
  delete static_cast<Cursor*>(cursor);
  return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* base) {
  auto* cursor = static_cast<Cursor*>(base);
  // Set before the read, so a reader that throws leaves the cursor at its end.
  cursor->eof = true;
  return Guarded(base->pVtab, [&] {
    cursor->eof = !cursor->reader || !cursor->reader->Next();
    ++cursor->rowid;
    return SQLITE_OK;
  });
}

// SQLite may call this repeatedly on one cursor, as for the inner table of a join; each call drops
// the old reader and starts again from the first record.
int Filter(sqlite3_vtab_cursor* base, int, const char*, int, sqlite3_value**) {
  auto* cursor = static_cast<Cursor*>(base);
  auto* table = static_cast<Table*>(base->pVtab);
  cursor->eof = true;
  const int rc = Guarded(base->pVtab, [&] {
    cursor->reader.reset();
    std::vector<AdoField> fields;
    cursor->reader = table->module->source->OpenRows(table->name, fields);
    if (!cursor->reader) throw CComError(kHrFail, "The table '" + table->name + "' cannot be read.");
    return SQLITE_OK;
  });
  if (rc != SQLITE_OK) return rc;
  cursor->rowid = 0;
  // A new reader stands before its first record; this step moves onto it and makes its rowid 1.
  return Next(base);
}

int Eof(sqlite3_vtab_cursor* cursor) { return static_cast<Cursor*>(cursor)->eof ? 1 : 0; }

// A number as the column of the copy would hold it.
void ResultNumber(sqlite3_context* context, Affinity affinity, double real, bool isReal, int64_t integer) {
  // The range is tested first because converting a double beyond int64 is undefined; 9.2e18 lies
  // just under that limit, and NaN fails the comparisons.
  const bool integral = isReal && real >= -9.2e18 && real <= 9.2e18 && real == static_cast<double>(int64_t(real));
  switch (affinity) {
    case Affinity::kInteger:
    case Affinity::kNumeric:
      // A whole real becomes an integer, as SQLite stores it under these affinities: 18.0 gives
      // 18, while 18.5 stays a double.
      if (!isReal || integral) return sqlite3_result_int64(context, isReal ? int64_t(real) : integer);
      return sqlite3_result_double(context, real);
    case Affinity::kReal:
      return sqlite3_result_double(context, isReal ? real : static_cast<double>(integer));
    case Affinity::kText: {
      // The "!" keeps a decimal point, so 5.0 becomes "5.0", as SQLite writes a real as text.
      char* text = isReal ? sqlite3_mprintf("%!.15g", real) : sqlite3_mprintf("%lld", static_cast<long long>(integer));
      return sqlite3_result_text(context, text, -1, sqlite3_free);
    }
    case Affinity::kBlob:
      if (isReal) return sqlite3_result_double(context, real);
      return sqlite3_result_int64(context, integer);
  }
}

// Each value as the copy of the table stores it.
void ResultValue(sqlite3_context* context, Affinity affinity, const AdoVariant& v) {
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
      sqlite3_result_null(context);
      break;
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
      ResultNumber(context, affinity, 0, false, v.integer);
      break;
    case VT_BOOL:
      // Any nonzero value becomes 1, so the -1 that Windows uses for true compares equal to 1.
      ResultNumber(context, affinity, 0, false, v.integer != 0 ? 1 : 0);
      break;
    case VT_R4:
    case VT_R8:
      ResultNumber(context, affinity, v.real, true, 0);
      break;
    case VT_CY:
      // Currency counts ten-thousandths: 185000 becomes 18.5.
      ResultNumber(context, affinity, static_cast<double>(v.integer) / 10000.0, true, 0);
      break;
    case VT_DECIMAL: {
      // A double keeps 15 digits: a longer number crosses as its text, so no digit of it changes
      const std::string text = v.decimal.ToText();
      // Digits are counted from the first nonzero one to the last, so "0.001200" has two; zero has
      // none and goes as a number.
      const size_t first = text.find_first_of("123456789");
      const size_t last = text.find_last_of("123456789");
      size_t digits = 0;
      if (first != std::string::npos)
        for (size_t i = first; i <= last; ++i) digits += text[i] != '.';
      if (digits > 15)
        sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      else
        ResultNumber(context, affinity, v.decimal.ToDouble(), true, 0);
      break;
    }
    case VT_DATE: {
      // ISO text: it reads back as a date and compares with the literals statements hold
      const std::string text = FormatVariantDate(v.real, "%Y-%m-%d %H:%M:%S");
      sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case VT_ARRAY | VT_UI1:
      sqlite3_result_blob(context, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
      break;
    default:
      // The value is a temporary of Column's, so SQLite must take its own copy.
      sqlite3_result_text(context, v.text.c_str(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
      break;
  }
}

int Column(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
  const auto* cursor = static_cast<Cursor*>(base);
  const auto* table = static_cast<const Table*>(base->pVtab);
  if (column < 0 || static_cast<size_t>(column) >= table->affinity.size() || !cursor->reader) {
    sqlite3_result_null(context);
    return SQLITE_OK;
  }
  CallbackFault fault;
  const int rc = RunCallback(fault, SQLITE_ERROR, [&] {
    // Value is called just for the column SQLite asks for, so fields a statement doesn't use are
    // not fetched here.
    ResultValue(context, table->affinity[static_cast<size_t>(column)],
                cursor->reader->Value(static_cast<size_t>(column)));
    return SQLITE_OK;
  });
  // Errors of a column are reported through its context, not through the table's zErrMsg that
  // Guarded fills.
  if (fault.Failed()) sqlite3_result_error(context, fault.What().c_str(), static_cast<int>(fault.What().size()));
  return rc;
}

int Rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* rowid) {
  *rowid = static_cast<Cursor*>(cursor)->rowid;
  return SQLITE_OK;
}

// Entries not set stay null; without xUpdate SQLite treats the tables as read-only.
sqlite3_module MakeModule() {
  sqlite3_module m{};
  m.xCreate = Create;
  m.xConnect = Create;
  m.xBestIndex = BestIndex;
  m.xDisconnect = Disconnect;
  m.xDestroy = Disconnect;
  m.xOpen = Open;
  m.xClose = Close;
  m.xFilter = Filter;
  m.xNext = Next;
  m.xEof = Eof;
  m.xColumn = Column;
  m.xRowid = Rowid;
  return m;
}

// SQLite keeps this pointer, so the structure must outlive the databases it is registered on.
const sqlite3_module kFileTableModule = MakeModule();

}  // namespace

FileTableModule::FileTableModule(sqlite3* db, std::shared_ptr<FileTableSource> source)
    : m_db(db), m_data(new FileTableModuleData{std::move(source), {}, {}}) {
  // SQLite runs the destructor even when registration fails, so deleting m_data before the throw
  // would free it twice.
  if (sqlite3_create_module_v2(db, kModule, &kFileTableModule, m_data,
                               [](void* p) { delete static_cast<FileTableModuleData*>(p); }) != SQLITE_OK)
    throw CComError(kHrFail, sqlite3_errmsg(db));
}

bool FileTableModule::Create(const std::string& name) {
  std::vector<AdoField> fields;
  // Opened only to learn the fields; the reader is dropped at once, and Filter opens its own.
  if (!m_data->source->OpenRows(name, fields)) return false;
  // Named (and a table too wide refused) here, where an exception may pass, not inside the database's call.
  m_data->pendingColumns = TableColumnNames(m_db, fields);
  m_data->pendingFields = std::move(fields);
  const std::string sql = "CREATE VIRTUAL TABLE " + QuoteName(name) + " USING " + kModule;
  const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
  // Cleared on success and failure alike, so that no later table takes over this one's shape.
  m_data->pendingFields.clear();
  m_data->pendingColumns.clear();
  if (rc != SQLITE_OK) throw CComError(kHrFail, sqlite3_errmsg(m_db));
  return true;
}

}  // namespace zt
