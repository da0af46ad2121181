/*
 * Turns filter and sort settings into two different statements. FilterSortStatementText writes the
 * one shown to the user, in Access style with values inside the text and without checks.
 * MakeFilterSortQuery writes the one that runs: names are checked against the table's fields and
 * quoted for the connection, values are bound to question marks. OpenFilterSortRecords first reads
 * the fields, then builds and opens that query, unless the settings hold a typed statement, which
 * it runs as it stands. The quick search takes the same route with a single condition.
 */
#include "database/filter_sort_query.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"
#include "platform/database/ado_variant.h"
#include "platform/database/sql_text.h"
#include "resources/strings.h"

namespace zt {

namespace {

// The settings keep rows in flat lists. A condition is opening parentheses, field, criteria,
// value, closing parentheses and link; a sort entry is field, direction and link.
constexpr size_t kFilterColumns = 6;
constexpr size_t kSortColumns = 3;

// The criteria of the date and text classes, in string-table order (355 to 368).
constexpr uint32_t kFirstDateCriteria = 355;
constexpr uint32_t kFirstTextCriteria = 361;
// Indexed by the criterion's position in the string table, so the order must match it. The spaces
// are for the shown text; the running query trims them.
constexpr const char* kDateOperators[] = {" < ", " > ", " = ", " >= ", " <= ", " <> "};
// Statement text: operator, text before and after the value.
struct TextForm {
  const char* op;
  const char* before;
  const char* after;
};
// Also in string-table order: starts with, contains, matches, ends with, then the four negations.
// MakeFilterSortQuery relies on this when it divides the index by 4.
constexpr TextForm kTextForms[] = {
    {"LIKE ", " '", "%' "},     {"LIKE ", " '%", "%' "},     {"= ", " '", "' "},        {"LIKE ", " '%", "' "},
    {"NOT LIKE ", " '", "%' "}, {"NOT LIKE ", " '%", "%' "}, {"NOT LIKE ", " '", "' "}, {"NOT LIKE ", " '%", "' "},
};

// Gives the position counted from first, or -1. The comparison is exact, so the stored criteria
// must equal the program strings letter for letter.
int CriteriaIndex(const std::string& criteria, uint32_t first, int count) {
  for (int i = 0; i < count; ++i)
    if (criteria == LoadProgramString(first + static_cast<uint32_t>(i))) return i;
  return -1;
}

// Doubles the quote character inside the name, so with a double quote a"b becomes "a""b". A blank
// or zero quote means the connection has none, and the name goes in unchanged.
std::string QuoteName(const std::string& name, const SqlDialect& dialect) {
  if (dialect.quote == ' ' || dialect.quote == 0) return name;
  const std::string quote(1, dialect.quote);
  return quote + Replace(name, quote, quote + quote) + quote;
}

std::string QuoteTable(const std::string& table, const SqlDialect& dialect) {
  return QuoteTableName(table, dialect.quote);
}

// Makes the LIKE wildcards literal, so 50% becomes 50\%. It works only together with ESCAPE '\' in
// the statement, and the backslash itself must be escaped as well.
std::string EscapeLike(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

// An exact, case-sensitive search; -1 when the name is not a field.
int FieldIndex(const RecordFields& fields, const std::string& name) {
  for (size_t i = 0; i < fields.names.size(); ++i)
    if (fields.names[i] == name) return static_cast<int>(i);
  return -1;
}

// The whole text must be consumed, so "12a" fails. The finite test drops "inf", "nan" and
// overflows such as 1e999; the letter test drops hexadecimal forms that strtod would accept.
bool IsNumber(const std::string& text) {
  if (text.empty()) return false;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(value) && text.find_first_of("xXpP") == std::string::npos;
}

// An empty cell passes; otherwise up to five of the one character.
bool Parentheses(const std::string& cell, char c) {
  return cell.size() <= 5 && cell.find_first_not_of(c) == std::string::npos;
}

// For the shown text, [Parts] becomes Parts, which then gets its own quotes. The running query
// passes the table name to QuoteTable unchanged.
std::string StripBrackets(const std::string& table) {
  if (table.size() > 3 && table.front() == '[' && table.back() == ']') return table.substr(1, table.size() - 2);
  return table;
}

}  // namespace

// Types not listed count as text, so their fields accept the text criteria and no others.
FieldTypeClass ClassOfFieldType(int32_t type) {
  switch (type) {
    case 11:
      return FieldTypeClass::boolean;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 14:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 131:
      return FieldTypeClass::numeric;
    case 7:
    case 133:
    case 134:
      return FieldTypeClass::date;
    default:
      return FieldTypeClass::text;
  }
}

SqlDialect SqlDialect::Of(const CAdoConnection& connection) {
  return SqlDialect{connection.IsNative(), connection.IdentifierQuote()};
}

// Checks nothing, so incomplete rows still give a text to show. The condition Price > 2 with empty
// parentheses becomes two spaces, `Price`, two spaces, >, two spaces, 2 and two spaces.
std::string FilterSortStatementText(const FilterSortSettings& s, const std::string& table, bool bareNames) {
  std::string name = StripBrackets(table);
  std::string restriction = s.restriction == 1 ? "DISTINCT" : s.restriction == 2 ? Format("TOP %d", s.rowCount) : "";
  std::string head = bareNames ? Format("SELECT %s * FROM  %s ", restriction.c_str(), name.c_str())
                               : Format("SELECT %s * FROM `%s` ", restriction.c_str(), name.c_str());
  auto fieldText = [&](const std::string& field) {
    if (field.empty()) return std::string();
    return bareNames ? " " + field + " " : " `" + field + "` ";
  };
  std::string conditions;
  if (s.filterOn) {
    // Steps by whole rows; a remainder of fewer than six cells is ignored.
    for (size_t row = 0; row + kFilterColumns <= s.filterCells.size(); row += kFilterColumns) {
      const std::string* cell = &s.filterCells[row];
      int date = CriteriaIndex(cell[2], kFirstDateCriteria, 6);
      // Text criteria are looked up only when no date criterion matched. If neither does, as with
      // ">", the criteria and value are written as they stand.
      int text = date < 0 ? CriteriaIndex(cell[2], kFirstTextCriteria, 8) : -1;
      // Doubles apostrophes, because text criteria put the value between single quotes: O'Brien
      // becomes O''Brien.
      std::string value = Replace(cell[3], "'", "''");
      conditions += " " + cell[0];
      conditions += fieldText(cell[1]);
      if (date >= 0) {
        conditions += kDateOperators[date];
        conditions += " #" + value + "# ";
      } else if (text >= 0) {
        conditions += kTextForms[text].op;
        conditions += kTextForms[text].before + value + kTextForms[text].after;
      } else {
        if (!cell[2].empty()) conditions += " " + cell[2] + " ";
        if (!value.empty()) conditions += " " + value + " ";
      }
      conditions += cell[4] + " ";
      // "END" marks the last condition and is not part of the statement.
      if (cell[5] != "END") conditions += " " + cell[5] + " ";
    }
  }
  std::string order;
  if (s.sortOn) {
    for (size_t i = 0; i + kSortColumns <= s.sortList.size(); i += kSortColumns) {
      if (!order.empty()) order += ", ";
      order += fieldText(s.sortList[i]);
      const std::string& direction = s.sortList[i + 1];
      // A direction that is neither of the two words is appended unchanged; an empty one adds
      // nothing.
      order += direction == "DESCENDING" ? " DESC " : direction == "ASCENDING" ? " ASC " : direction;
    }
  }
  std::string out = head;
  if (!conditions.empty()) out += " WHERE " + conditions;
  if (!order.empty()) out += " ORDER BY " + order;
  return out;
}

// Stops at the first fault, with its reason in why, and returns false with an empty query. Each
// value is added in the same order as its question mark, since binding goes by position.
bool MakeFilterSortQuery(const FilterSortSettings& s, const std::string& table, const RecordFields& fields,
                         const SqlDialect& dialect, RecordQuery& query, std::string& why) {
  query = RecordQuery{};
  std::string sql = "SELECT ";
  if (s.restriction == 1) sql += "DISTINCT ";
  sql += "* FROM " + QuoteTable(table, dialect);
  std::vector<std::string> values;
  if (s.filterOn && s.filterCells.size() >= kFilterColumns) {
    std::string conditions;
    int depth = 0;
    // With fewer than six cells there is no WHERE at all; beyond that, a partial last row is
    // dropped by the division.
    const size_t rows = s.filterCells.size() / kFilterColumns;
    for (size_t r = 0; r < rows; ++r) {
      const std::string* cell = &s.filterCells[r * kFilterColumns];
      const int rowNumber = static_cast<int>(r) + 1;
      auto fail = [&](const std::string& reason) {
        why = Format("Condition %d: ", rowNumber) + reason;
        return false;
      };
      const std::string begin = Trim(cell[0]), field = Trim(cell[1]), criteria = Trim(cell[2]), value = Trim(cell[3]),
                        end = Trim(cell[4]), join = Trim(cell[5]);
      if (!Parentheses(begin, '(') || !Parentheses(end, ')')) return fail("the parentheses are not ( or ).");
      depth += static_cast<int>(begin.size());
      depth -= static_cast<int>(end.size());
      // Checked in each row, not just at the end: ")" in one row and "(" in the next would add up
      // to zero but is still refused.
      if (depth < 0) return fail("a parenthesis closes that was not opened.");
      // A name cannot be bound like a value, so it enters the statement only if it is a field of
      // the table.
      int index = FieldIndex(fields, field);
      if (index < 0) return fail("\"" + field + "\" is not a field of the table.");
      // A field without a type entry is treated as text.
      FieldTypeClass kind =
          index < static_cast<int>(fields.types.size()) ? ClassOfFieldType(fields.types[index]) : FieldTypeClass::text;
      const std::string name = QuoteName(field, dialect);
      std::string condition;
      switch (kind) {
        case FieldTypeClass::text: {
          int text = CriteriaIndex(criteria, kFirstTextCriteria, 8);
          if (text < 0) return fail("\"" + criteria + "\" does not compare text.");
          // Index 2, plain matching, becomes an equality, so wildcards in the value need no
          // escaping here.
          if (text == 2) {
            condition = name + " = ?";
            values.push_back(value);
          } else {
            // Index 5 with the value 50% gives negate and form 1, so the pattern is %50\%% under
            // NOT LIKE. The value is escaped before the wildcards are added; otherwise they would
            // be escaped too. Index 6 gets no wildcards and so negates the whole match.
            bool negate = text >= 4;
            int form = text % 4;  // starts, contains, matches, ends
            std::string pattern = EscapeLike(value);
            if (form == 0) pattern += "%";
            if (form == 1) pattern = "%" + pattern + "%";
            if (form == 3) pattern = "%" + pattern;
            condition = name + (negate ? " NOT LIKE ? ESCAPE '\\'" : " LIKE ? ESCAPE '\\'");
            values.push_back(pattern);
          }
          break;
        }
        case FieldTypeClass::date: {
          int date = CriteriaIndex(criteria, kFirstDateCriteria, 6);
          if (date < 0) return fail("\"" + criteria + "\" does not compare dates.");
          std::string iso;
          // The typed date must convert to ISO form and that form must parse as well; the ISO text
          // is what gets bound.
          if (!ReadAccessDate(value, iso) || !ParseVariantDate(iso)) return fail("\"" + value + "\" is not a date.");
          const std::string op = Trim(kDateOperators[date]);
          // SQLite's julianday turns both sides into numbers, so a date stored with a time of
          // midnight equals the same date stored without one, which a text comparison would miss.
          condition = dialect.native ? "julianday(" + name + ") " + op + " julianday(?)"
                                     : name + " " + op + " CAST(? AS TIMESTAMP)";
          values.push_back(iso);
          break;
        }
        case FieldTypeClass::numeric: {
          static const char* const kOps[] = {">", "<", ">=", "<=", "=", "<>"};
          bool known = false;
          // The operator goes into the statement as text, so it must be one of these six.
          for (const char* op : kOps) known = known || criteria == op;
          if (!known) return fail("\"" + criteria + "\" does not compare numbers.");
          if (!IsNumber(value)) return fail("\"" + value + "\" is not a number.");
          // The value is bound as text; the cast makes the comparison numeric, as "10" would sort
          // before "9" as text.
          condition = name + " " + criteria + (dialect.native ? " CAST(? AS NUMERIC)" : " CAST(? AS DOUBLE PRECISION)");
          values.push_back(value);
          break;
        }
        case FieldTypeClass::boolean: {
          if (criteria != "=" && criteria != "<>") return fail("\"" + criteria + "\" does not compare True/False.");
          bool truth = EqualsNoCase(value, "True");
          if (!truth && !EqualsNoCase(value, "False")) return fail("\"" + value + "\" is not True or False.");
          // On a native connection any nonzero number counts as true: a stored -1 gives (-1 <> 0),
          // which is 1 and equals the bound "1".
          condition = dialect.native ? "(" + name + " <> 0) " + criteria + " CAST(? AS INTEGER)"
                                     : name + " " + criteria + " CAST(? AS BOOLEAN)";
          values.push_back(truth ? "1" : "0");
          break;
        }
      }
      conditions += begin + condition + end;
      const bool last = r + 1 == rows;
      // "END" or nothing closes the last row, while rows before it need AND or OR; an "END" in the
      // middle is refused.
      if (last) {
        if (!join.empty() && join != "END") return fail("the last condition joins no other.");
      } else if (join == "AND" || join == "OR") {
        conditions += " " + join + " ";
      } else {
        return fail("\"" + join + "\" does not join two conditions.");
      }
    }
    // Above zero here means a parenthesis was left open, since closing too many was caught in its
    // row.
    if (depth != 0) {
      why = "The parentheses of the conditions do not match.";
      return false;
    }
    sql += " WHERE " + conditions;
  }
  if (s.sortOn && s.sortList.size() >= kSortColumns) {
    std::string order;
    for (size_t i = 0; i + kSortColumns <= s.sortList.size(); i += kSortColumns) {
      const std::string field = Trim(s.sortList[i]);
      if (FieldIndex(fields, field) < 0) {
        why = "Sort: \"" + field + "\" is not a field of the table.";
        return false;
      }
      // Unlike the field, the direction is not trimmed and must be one of the two words; an empty
      // one is refused. The third cell is not read.
      const std::string& direction = s.sortList[i + 1];
      if (direction != "ASCENDING" && direction != "DESCENDING") {
        why = "Sort: \"" + direction + "\" is not a direction.";
        return false;
      }
      if (!order.empty()) order += ", ";
      order += QuoteName(field, dialect) + (direction == "DESCENDING" ? " DESC" : " ASC");
    }
    sql += " ORDER BY " + order;
  }
  if (s.restriction == 2) {
    // Raised to at least 1 before the conversion, because -1 as an unsigned number would be
    // 4294967295. The limit goes into maxRows for both dialects and into the text for native ones.
    uint32_t rows = static_cast<uint32_t>(std::max(1, s.rowCount));
    if (dialect.native) sql += Format(" LIMIT %u", rows);
    query.maxRows = rows;
  }
  query.sql = sql;
  query.values = std::move(values);
  return true;
}

// Finds values that begin with the given text; an empty text gives the pattern %, which matches
// any value except NULL. For an unknown column it returns false and leaves the query as it was.
bool MakeQuickSearchQuery(const std::string& table, const std::string& column, const std::string& value,
                          const RecordFields& fields, const SqlDialect& dialect, RecordQuery& query) {
  if (FieldIndex(fields, column) < 0) return false;
  query = RecordQuery{};
  query.sql =
      "SELECT * FROM " + QuoteTable(table, dialect) + " WHERE " + QuoteName(column, dialect) + " LIKE ? ESCAPE '\\'";
  query.values = {EscapeLike(value) + "%"};
  return true;
}

// Learns names and types from the result of a SELECT on the table. An absent or closed connection
// and a failing statement all give false with empty lists.
bool ReadTableFields(const std::shared_ptr<CAdoConnection>& connection, const std::string& table, RecordFields& out) {
  out = RecordFields{};
  if (!connection || !connection->IsOpen()) return false;
  try {
    const SqlDialect dialect = SqlDialect::Of(*connection);
    AdoRows rows = dialect.native ? connection->Query("SELECT * FROM " + QuoteTable(table, dialect) + " LIMIT 0")
                                  : connection->Query("SELECT * FROM " + QuoteTable(table, dialect), {}, 1);
    for (const AdoField& field : rows.fields) {
      out.names.push_back(field.name);
      out.types.push_back(field.type);
    }
    return true;
  } catch (const CComError&) {
    return false;
  }
}

bool OpenFilterSortRecords(CAdoRecordset& recordset, const FilterSortSettings& settings, const std::string& table,
                           std::shared_ptr<CAdoConnection> connection) {
  if (!connection) connection = recordset.GetConnection();
  // A typed statement goes to the connection as written; the lists and the restriction are not
  // consulted.
  if (settings.useCustom) return recordset.OpenOnConnection(connection, settings.statement, 1);
  RecordFields fields;
  RecordQuery query;
  // Reported when the fields cannot be read. If building the query fails instead,
  // MakeFilterSortQuery has replaced it with its own reason.
  std::string why = "The table \"" + table + "\" cannot be read.";
  // The order matters: ReadTableFields returns false for a null connection, so the dereference
  // after it is not reached.
  if (!ReadTableFields(connection, table, fields) ||
      !MakeFilterSortQuery(settings, table, fields, SqlDialect::Of(*connection), query, why)) {
    recordset.Close();
    ReportRecordsetError(CComError(kHrStatementError, why));
    return false;
  }
  return recordset.OpenOnConnection(connection, query);
}

bool OpenQuickSearchRecords(CAdoRecordset& recordset, const std::string& table, const std::string& column,
                            const std::string& value) {
  const auto& connection = recordset.GetConnection();
  RecordFields fields;
  RecordQuery query;
  // As above, the fields are read first, which also covers a null connection. Both failures share
  // one message, so an unreadable table is reported as a missing field too.
  if (!ReadTableFields(connection, table, fields) ||
      !MakeQuickSearchQuery(table, column, value, fields, SqlDialect::Of(*connection), query)) {
    recordset.Close();
    ReportRecordsetError(CComError(kHrStatementError, "\"" + column + "\" is not a field of \"" + table + "\"."));
    return false;
  }
  return recordset.Open(query);
}

}  // namespace zt
