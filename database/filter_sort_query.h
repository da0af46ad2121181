// The filter and sort of a label's records: the statement shown to the user (Access dialect, as the label
// stores it) and the query that really runs, made of quoted names and bound values from the same settings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/label_state.h"
#include "platform/database/ado_connection.h"

namespace zt {

class CAdoRecordset;

enum class FieldTypeClass { text, numeric, date, boolean };
FieldTypeClass ClassOfFieldType(int32_t adoType);

struct RecordFields {
  std::vector<std::string> names;
  std::vector<int32_t> types;  // ADO data types, same order
};

// How names are quoted and values compared: SQLite (file sources too) or an ODBC driver.
struct SqlDialect {
  bool native = true;
  char quote = '"';
  static SqlDialect Of(const CAdoConnection& connection);
};

// The statement as the filter page writes it: backquoted names (bare with bareNames), dates between '#',
// quotes inside values doubled. It is shown and stored, never run.
std::string FilterSortStatementText(const FilterSortSettings& settings, const std::string& table, bool bareNames);

// The query of the settings' lists on the table: false, with the reason, when a condition cannot be built (a
// name that is not a field, a criteria of another kind of field, a value that is not a number, date or
// True/False where one is needed, unmatched parentheses or joins).
bool MakeFilterSortQuery(const FilterSortSettings& settings, const std::string& table, const RecordFields& fields,
                         const SqlDialect& dialect, RecordQuery& query, std::string& why);

// The records whose column begins with the value; false when the column is not a field.
bool MakeQuickSearchQuery(const std::string& table, const std::string& column, const std::string& value,
                          const RecordFields& fields, const SqlDialect& dialect, RecordQuery& query);

// The names and types of the table's fields, read without its records; false when the table does not open.
bool ReadTableFields(const std::shared_ptr<CAdoConnection>& connection, const std::string& table, RecordFields& out);

// Opens what the settings select on the recordset's connection: a custom statement as its text (only a reading
// statement runs), else the query of the lists. A query that cannot be built is reported as a statement error.
bool OpenFilterSortRecords(CAdoRecordset& recordset, const FilterSortSettings& settings, const std::string& table,
                           std::shared_ptr<CAdoConnection> connection = nullptr);

// A quick search opened the same way.
bool OpenQuickSearchRecords(CAdoRecordset& recordset, const std::string& table, const std::string& column,
                            const std::string& value);

}  // namespace zt
