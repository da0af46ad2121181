/*
 * Filters and sorts records held in memory by handing the comparisons to SQLite. Each call copies
 * the rows into a private in-memory table, runs one SELECT over it and returns row indexes,
 * leaving the caller's records untouched. Field names become column names made from their
 * positions and criteria values become bound markers, so the caller's own names and values never
 * enter the SQL. Criteria or sort text that cannot be used is refused with kHrBadArguments, while
 * a failure of SQLite itself is thrown with kHrFail.
 */
#include "platform/database/record_criteria.h"

#include <sqlite3.h>

#include <cctype>
#include <memory>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"

namespace zt {

namespace {

constexpr int32_t kHrBadArguments = static_cast<int32_t>(0x800A0BB9);

// Being noreturn lets ColumnOf end in a call to it without a return value.
[[noreturn]] void Refuse(const std::string& why) {
  throw CComError(kHrBadArguments,
                  "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one "
                  "another. " +
                      why);
}

// A value bound to the statement: text (UTF-8), a number or null.
struct Bound {
  // TranslateCriteria fills this struct by position, so the order of the members matters.
  enum { text, number, null } kind = null;
  std::string textValue;
  double numberValue = 0;
};

// The statement over the rows: table r with column i (the row index) and c0.. (the fields).
class RowTable {
 public:
  // The field columns have no declared type, so SQLite keeps each value as the type it was bound
  // with; a number and a text never compare equal, and numbers sort before texts.
  explicit RowTable(const AdoRows& rows) {
    if (sqlite3_open(":memory:", &m_db) != SQLITE_OK) Fail();
    std::string create = "CREATE TABLE r (i INTEGER";
    std::string insert = "INSERT INTO r VALUES (?";
    for (size_t f = 0; f < rows.fields.size(); ++f) {
      // strings compare without case, as the provider's Find and Filter do
      create += ", c" + std::to_string(f) + " COLLATE NOCASE";
      insert += ", ?";
    }
    Exec(create + ")");
    // One transaction around all the inserts spares SQLite a commit for each row.
    Exec("BEGIN");
    sqlite3_stmt* st = Prepare(insert + ")");
    for (size_t r = 0; r < rows.rows.size(); ++r) {
      sqlite3_reset(st);
      // The row index takes marker 1, so field f goes to marker f + 2. Select later reads this
      // index back as its result.
      sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(r));
      for (size_t f = 0; f < rows.fields.size() && f < rows.rows[r].size(); ++f)
        BindVariant(st, static_cast<int>(f + 2), rows.rows[r][f]);
      if (sqlite3_step(st) != SQLITE_DONE) {
        sqlite3_finalize(st);
        Fail();
      }
    }
    sqlite3_finalize(st);
    Exec("COMMIT");
  }
  // sqlite3_close refuses to close while a statement is unfinalized, so users of Prepare must
  // finalize what they get, also before they throw.
  ~RowTable() { sqlite3_close(m_db); }
  RowTable(const RowTable&) = delete;
  RowTable& operator=(const RowTable&) = delete;

  std::vector<size_t> Select(const std::string& sql, const std::vector<Bound>& values) {
    sqlite3_stmt* st = Prepare(sql);
    for (size_t k = 0; k < values.size(); ++k) {
      int at = static_cast<int>(k + 1);
      if (values[k].kind == Bound::text)
        sqlite3_bind_text(st, at, values[k].textValue.c_str(), -1, SQLITE_TRANSIENT);
      else if (values[k].kind == Bound::number)
        sqlite3_bind_double(st, at, values[k].numberValue);
      else
        sqlite3_bind_null(st, at);
    }
    std::vector<size_t> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) out.push_back(static_cast<size_t>(sqlite3_column_int64(st, 0)));
    sqlite3_finalize(st);
    // The loop ends on any code but SQLITE_ROW. Without this check an error halfway would pass for
    // a shorter list of matches.
    if (rc != SQLITE_DONE) Fail();
    return out;
  }

 private:
  static void BindVariant(sqlite3_stmt* st, int at, const AdoVariant& v) {
    switch (v.vt) {
      case VT_BSTR:
        sqlite3_bind_text(st, at, v.text.c_str(), -1, SQLITE_TRANSIENT);
        break;
      case VT_R4:
      case VT_R8:
      case VT_DATE:
        sqlite3_bind_double(st, at, v.real);
        break;
      case VT_CY:
        // Currency is held as a count of ten-thousandths: 12500 is bound as 1.25, so it compares
        // with a number written in the criteria.
        sqlite3_bind_double(st, at, static_cast<double>(v.integer) / 10000.0);
        break;
      case VT_DECIMAL:
        sqlite3_bind_double(st, at, v.decimal.ToDouble());
        break;
      case VT_ARRAY | VT_UI1:
        sqlite3_bind_blob(st, at, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_TRANSIENT);
        break;
      case VT_EMPTY:
      case VT_NULL:
        sqlite3_bind_null(st, at);
        break;
      // Types not named above are taken to keep their value in integer; one that does not needs a
      // case of its own.
      default:
        sqlite3_bind_int64(st, at, static_cast<sqlite3_int64>(v.integer));
        break;
    }
  }
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    // TranslateCriteria checks tokens but not their arrangement. Something like "qty = = 4" gets
    // this far, and SQLite's syntax error is reported as a bad argument.
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Refuse(sqlite3_errmsg(m_db));
    return st;
  }
  void Exec(const std::string& sql) {
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
  }
  // The handle is null when SQLite could not allocate it, and then there is no message to ask for.
  [[noreturn]] void Fail() { throw CComError(kHrFail, m_db ? sqlite3_errmsg(m_db) : "Out of memory."); }

  sqlite3* m_db = nullptr;
};

// Where two fields share a name, the first one is used.
std::string ColumnOf(const AdoRows& rows, const std::string& name) {
  for (size_t f = 0; f < rows.fields.size(); ++f)
    if (EqualsNoCase(rows.fields[f].name, name)) return "c" + std::to_string(f);
  Refuse("The field '" + name + "' is not in the records.");
}

// Bytes from 0x80 up count as word characters, so a field name with UTF-8 letters needs no
// brackets.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }

// The criteria as an expression over the columns, its values as markers.
std::string TranslateCriteria(const AdoRows& rows, const std::string& text, std::vector<Bound>& values) {
  std::string sql;
  std::string last;  // the last token written, upper-cased
  // Every token gets exactly one blank before it; the NULL handling below relies on that when it
  // cuts an operator off again.
  auto emit = [&](const std::string& token) {
    sql += " " + token;
    last = MakeUpper(token);
  };
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '[') {
      size_t close = text.find(']', i + 1);
      if (close == std::string::npos) Refuse("A field name is not closed.");
      // Between brackets anything up to the first "]" is a field name, so names with blanks or
      // names like AND can be used.
      emit(ColumnOf(rows, text.substr(i + 1, close - i - 1)));
      i = close + 1;
    } else if (c == '\'' || c == '#') {
      std::string value;
      size_t j = i + 1;
      for (;; ++j) {
        if (j >= text.size()) Refuse("A value is not closed.");
        if (text[j] == c) {
          // A doubled quote stands for one: 'Washer''s' gives Washer's. Values between # signs
          // have no such escape.
          if (c == '\'' && j + 1 < text.size() && text[j + 1] == '\'') {
            value += c;
            ++j;
            continue;
          }
          break;
        }
        value += text[j];
      }
      // the provider's wildcards
      if (last == "LIKE")
        for (char& ch : value)
          if (ch == '*') ch = '%';
      values.push_back({Bound::text, value, 0});
      emit("?");
      i = j + 1;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || ((c == '-' || c == '.') && i + 1 < text.size() &&
                                                               std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
      size_t j = i + 1;
      while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
      Bound b{Bound::number, {}, 0};
      try {
        b.numberValue = std::stod(text.substr(i, j - i));
      } catch (...) {
        // stod throws for a run of digits too large for a double; it leaves here as a refusal like
        // the others.
        Refuse("'" + text.substr(i, j - i) + "' is not a number.");
      }
      values.push_back(b);
      emit("?");
      i = j;
    } else if (IsWordChar(c)) {
      size_t j = i;
      while (j < text.size() && IsWordChar(text[j])) ++j;
      std::string word = text.substr(i, j - i), upper = MakeUpper(word);
      if (upper == "NULL") {
        if (last == "=") {
          // In SQL a comparison with NULL is never true, so it is rewritten: " c0 =" loses its
          // last two characters, the blank and the operator, and becomes " c0 IS NULL". For "<>"
          // three are cut.
          sql.resize(sql.size() - 2);
          emit("IS");
        } else if (last == "<>") {
          sql.resize(sql.size() - 3);
          emit("IS NOT");
        }
        emit("NULL");
      } else if (upper == "AND" || upper == "OR" || upper == "NOT" || upper == "LIKE" || upper == "IS") {
        emit(upper);
      } else {
        // Any other word must be a field, so a function name or another SQL keyword is refused
        // here.
        emit(ColumnOf(rows, word));
      }
      i = j;
    } else {
      // The two-character operators come first; otherwise "<=" would be split into "<" and "=",
      // which SQLite rejects.
      static const char* const kOperators[] = {"<>", "<=", ">=", "=", "<", ">", "(", ")"};
      bool matched = false;
      for (const char* op : kOperators) {
        size_t n = std::char_traits<char>::length(op);
        if (text.compare(i, n, op) == 0) {
          emit(op);
          i += n;
          matched = true;
          break;
        }
      }
      if (!matched) Refuse(std::string("'") + c + "' cannot stand in a criteria.");
    }
  }
  if (Trim(sql).empty()) Refuse("The criteria is empty.");
  return sql;
}

}  // namespace

std::vector<size_t> MatchingRows(const AdoRows& rows, const std::string& criteria) {
  std::vector<Bound> values;
  // Translation comes before the copy, so refused criteria cost no table. It adds the values in
  // the order of their markers, as Select binds them.
  std::string where = TranslateCriteria(rows, criteria, values);
  RowTable table(rows);
  return table.Select("SELECT i FROM r WHERE" + where + " ORDER BY i", values);
}

std::vector<size_t> SortedRowOrder(const AdoRows& rows, const std::string& sort) {
  std::string order;
  // The "<=" gives the text after a last comma a turn as well: "name," yields an empty second item
  // and is refused, as is an empty sort.
  for (size_t start = 0; start <= sort.size();) {
    size_t comma = sort.find(',', start);
    if (comma == std::string::npos) comma = sort.size();
    std::string item = Trim(sort.substr(start, comma - start));
    start = comma + 1;
    if (item.empty()) Refuse("A sort entry is empty.");
    std::string direction = "ASC";
    size_t space = item.find_last_of(" \t");
    if (space != std::string::npos) {
      std::string word = MakeUpper(Trim(item.substr(space + 1)));
      // Only a last word of ASC or DESC is taken off as the direction; in "Unit price" both words
      // stay in the name.
      if (word == "ASC" || word == "DESC") {
        direction = word;
        item = Trim(item.substr(0, space));
      }
    }
    if (item.size() >= 2 && item.front() == '[' && item.back() == ']') item = item.substr(1, item.size() - 2);
    order += ColumnOf(rows, item) + " " + direction + ", ";
  }
  RowTable table(rows);
  // The row index as last key keeps equal records in their existing order: "[name] desc, qty" may
  // become "c0 DESC, c1 ASC, i".
  return table.Select("SELECT i FROM r ORDER BY " + order + "i", {});
}

}  // namespace zt
