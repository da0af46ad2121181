// Changing the records of a table: every change is one statement that finds its row by key, with all values
// bound, and the records read keep the row as the source then holds it.
#include <algorithm>

#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/database/ado_recordset.h"
#include "platform/database/sql_text.h"

namespace zt {

namespace {

const char kReadOnly[] =
    "The records cannot be changed: only a table whose rows can be found again (by row id or by primary key) "
    "takes changes.";
const char kFileReadOnly[] = "The records cannot be changed: records opened from a file are read-only.";
const char kNoCurrentRecord[] = "Either BOF or EOF is True, or the current record has been deleted.";

// The type tag counts as well as the content: an integer 7 and a text "7" are different values
// here. Keys are matched with this, so both sides must hold a key in the type the source gave it.
bool SameValue(const AdoVariant& a, const AdoVariant& b) {
  return a.vt == b.vt && a.integer == b.integer && a.real == b.real && a.decimal == b.decimal && a.text == b.text &&
         a.bytes == b.bytes;
}

}  // namespace

AdoVariant CAdoRecordset::TextVariant(const std::string& programText) { return AdoVariant::Text(programText); }

// Besides returning the rows, this leaves in the state what a later change needs: source, quoted
// table name and key columns. The returns that come before these are set give a recordset that can
// be read but not changed. Rows that can be changed are longer than the field list: with 3 fields
// and a two-column key each row has 5 values, the key last.
AdoRows CAdoRecordset::ReadTable(const std::shared_ptr<CAdoConnection>& connection, const std::string& name) {
  State& s = *m_state;
  if (connection->IsFileSource()) return connection->Table(name);
  const std::string quoted = QuoteTableName(name, connection->IdentifierQuote());
  std::string bare = name;
  // The catalog lookup and the primary key lookup take the plain name, "[Orders]" as "Orders"; SQL
  // text uses the quoted form instead.
  if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
  bool table = true;
  if (connection->IsNative()) {
    // a view answers to a row id too, but its rows cannot be found by one
    AdoRows kind = connection->Query("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE", {bare});
    table = kind.rows.size() == 1 && kind.rows[0].size() == 1 && kind.rows[0][0].text == "table";
  }
  if (connection->IsNative() && table) {
    // A column may carry one of the row id's names; the first name no column takes reaches the row id.
    for (const char* rowid : {"rowid", "_rowid_", "oid"}) {
      AdoRows rows;
      try {
        // The row id is asked for last, so that its value ends up right behind the fields, where
        // KeyCondition looks for the key.
        rows = connection->Query("SELECT *, " + std::string(rowid) + " FROM " + quoted);
      } catch (const CComError&) {
        break;  // a view, or a table without row ids
      }
      if (rows.fields.empty()) break;
      // In SQLite a real column called "rowid" hides the row id, and its values need not be
      // unique. The last field is left out of the search because it is the one this SELECT added,
      // which would match itself.
      bool taken = std::any_of(rows.fields.begin(), rows.fields.end() - 1,
                               [&](const AdoField& f) { return EqualsNoCase(f.name, rowid); });
      if (taken) continue;
      // Only the field goes; every row keeps the value. With 4 fields left, the row id is at
      // row[4], beyond what a field index can reach.
      rows.fields.pop_back();
      s.source = connection;
      s.table = quoted;
      s.keyColumns = {rowid};
      s.rowidKey = true;
      return rows;
    }
  }
  // Views, tables whose row id cannot be reached and sources other than SQLite are read here.
  AdoRows rows = connection->Table(name);
  if (!table) return rows;
  std::vector<std::string> key;
  try {
    key = connection->PrimaryKey(bare);
  } catch (const CComError&) {
    // A source that cannot tell its primary key still gives its records; they just take no
    // changes.
    return rows;
  }
  std::vector<size_t> at;
  for (const std::string& column : key) {
    auto it = std::find_if(rows.fields.begin(), rows.fields.end(),
                           [&](const AdoField& f) { return EqualsNoCase(f.name, column); });
    if (it == rows.fields.end()) return rows;
    at.push_back(static_cast<size_t>(it - rows.fields.begin()));
  }
  if (key.empty()) return rows;
  // Copies the key values behind the fields. With key columns 0 and 2 among 4 fields, values 4 and
  // 5 are the copies. Their order is that of keyColumns, which KeyCondition relies on.
  for (auto& row : rows.rows)
    for (size_t i : at) row.push_back(row[i]);
  // Set only once every key column was found and copied, since CanUpdate takes a source and key
  // columns to mean that the rows carry their key.
  s.source = connection;
  s.table = quoted;
  s.keyColumns = key;
  s.rowidKey = false;
  return rows;
}

bool CAdoRecordset::CanUpdate() const { return IsOpen() && m_state->source && !m_state->keyColumns.empty(); }

// The common way out of a refused change: keeps the text for GetLastEditError, reports it and
// returns false for the caller to pass on. It leaves the pending change alone, so a PutField with
// an unknown name does not lose the fields already put.
bool CAdoRecordset::RefuseEdit(const CComError& error) {
  m_lastEditError = error.Description();
  // a statement the source refused is shown too
  ReportRecordsetError(error.Error() == kHrStatementError ? CComError(kHrFail, error.Description()) : error);
  return false;
}

std::string CAdoRecordset::QuoteName(const std::string& name) const {
  return QuoteTableName(name, m_state->source->IdentifierQuote());
}

// Appends the key to values, so the values of markers earlier in the statement must be there
// already. The row must have its key behind its fields. A null key value finds nothing, as "= ?"
// is not true for null in SQL.
std::string CAdoRecordset::KeyCondition(const std::vector<AdoVariant>& row, std::vector<AdoVariant>& values) const {
  const State& s = *m_state;
  std::string where;
  for (size_t k = 0; k < s.keyColumns.size(); ++k) {
    where += (k ? " AND " : " WHERE ") + (s.rowidKey ? s.keyColumns[k] : QuoteName(s.keyColumns[k])) + " = ?";
    values.push_back(row[s.data.fields.size() + k]);
  }
  return where;
}

std::vector<AdoVariant> CAdoRecordset::ReadRow(const std::vector<AdoVariant>& key) {
  State& s = *m_state;
  // KeyCondition expects a whole row, so blanks stand in for the fields: with 3 fields and key 7
  // the probe is three empty values, then 7.
  std::vector<AdoVariant> probe(s.data.fields.size());
  probe.insert(probe.end(), key.begin(), key.end());
  std::vector<AdoVariant> values;
  std::string where = KeyCondition(probe, values);
  std::string columns = s.rowidKey ? "*, " + s.keyColumns[0] : "*";
  AdoRows rows = s.source->QueryValues("SELECT " + columns + " FROM " + s.table + where, values);
  if (rows.rows.size() != 1) return {};
  std::vector<AdoVariant> row = std::move(rows.rows[0]);
  if (row.size() < s.data.fields.size()) return {};
  // the key as the source typed it, not as it was asked for
  if (!s.rowidKey)
    for (const std::string& column : s.keyColumns) row.push_back(row[FieldIndex(column)]);
  // The table may have gained a column since it was opened; a row of another length would put the
  // key in the wrong place, so it counts as not found.
  if (row.size() != s.data.fields.size() + s.keyColumns.size()) return {};
  return row;
}

void CAdoRecordset::ReplaceRow(const std::vector<AdoVariant>& oldRow, const std::vector<AdoVariant>* newRow) {
  State& s = *m_state;
  const size_t fields = s.data.fields.size();
  auto sameKey = [&](const std::vector<AdoVariant>& row) {
    // The lengths are compared first because this form of std::equal does not check where the
    // second range ends.
    return row.size() == oldRow.size() && std::equal(row.begin() + static_cast<long>(fields), row.end(),
                                                     oldRow.begin() + static_cast<long>(fields), SameValue);
  };
  auto apply = [&](std::vector<std::vector<AdoVariant>>& rows, size_t at) {
    if (newRow)
      rows[at] = *newRow;
    else
      rows.erase(rows.begin() + static_cast<long>(at));
  };
  // Under a filter or a sort the record is held twice, at different indexes: in the records as
  // read it has to be found by key, among those shown it is the current one.
  if (s.rearranged) {
    for (size_t i = 0; i < s.read.size(); ++i)
      if (sameKey(s.read[i])) {
        apply(s.read, i);
        break;
      }
  }
  // The position stays as it is. After erasing record 1 of 0 to 2 it points at the former record
  // 2; after erasing the last one it equals the row count, which is EOF.
  apply(s.data.rows, s.position);
}

size_t CAdoRecordset::FieldAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_state->data.fields.size())
    throw CComError(kHrNoSuchField,
                    "Item cannot be found in the collection corresponding to the requested name or ordinal.");
  return static_cast<size_t>(index);
}

bool CAdoRecordset::Edit() {
  try {
    if (!IsOpen()) throw CComError(kHrFail, "The recordset is closed.");
    if (!CanUpdate()) throw CComError(kHrFail, m_state->detached ? kFileReadOnly : kReadOnly);
    State& s = *m_state;
    if (s.position >= s.data.rows.size()) throw CComError(kHrNoCurrentRecord, kNoCurrentRecord);
    s.editStatus = 2;
    const auto& row = s.data.rows[s.position];
    // Only the fields are copied. The key stays in the row as it was read, so the row can still be
    // found when a key column itself is edited.
    s.edit.assign(row.begin(), row.begin() + static_cast<long>(s.data.fields.size()));
    s.edited.assign(s.data.fields.size(), false);
    return true;
  } catch (const CComError& e) {
    return RefuseEdit(e);
  }
}

bool CAdoRecordset::AddNew() {
  // Done before the checks, so a refused AddNew leaves no earlier change pending either.
  CancelUpdate();
  try {
    if (!IsOpen()) throw CComError(kHrFail, "The recordset is closed.");
    if (!CanUpdate()) throw CComError(kHrFail, m_state->detached ? kFileReadOnly : kReadOnly);
    State& s = *m_state;
    s.editStatus = 1;
    // The nulls are not marked as edited, so Update leaves these columns out of the INSERT and the
    // source applies its own defaults.
    s.edit.assign(s.data.fields.size(), AdoVariant::Null());
    s.edited.assign(s.data.fields.size(), false);
    return true;
  } catch (const CComError& e) {
    return RefuseEdit(e);
  }
}

// With the buffers emptied, editStatus 0 is what keeps PutField and AppendChunk from indexing into
// them.
void CAdoRecordset::CancelUpdate() {
  m_state->editStatus = 0;
  m_state->edit.clear();
  m_state->edited.clear();
}

bool CAdoRecordset::PutFieldAt(size_t field, const AdoVariant& value, bool append) {
  State& s = *m_state;
  AdoVariant& target = s.edit[field];
  // Chunks of 3 and then 2 bytes give 5 bytes: the first finds the field not yet edited and
  // replaces the value read. A chunk after a text was put replaces that text.
  if (append && s.edited[field] && target.vt == (VT_ARRAY | VT_UI1))
    target.bytes.insert(target.bytes.end(), value.bytes.begin(), value.bytes.end());
  else
    target = value;
  s.edited[field] = true;
  return true;
}

bool CAdoRecordset::PutField(const std::string& name, const AdoVariant& value) {
  if (m_state->editStatus == 0) return false;
  try {
    return PutFieldAt(FieldIndex(name), value, false);
  } catch (const CComError& e) {
    return RefuseEdit(e);
  }
}

bool CAdoRecordset::PutField(int index, const AdoVariant& value) {
  if (m_state->editStatus == 0) return false;
  try {
    return PutFieldAt(FieldAt(index), value, false);
  } catch (const CComError& e) {
    return RefuseEdit(e);
  }
}

bool CAdoRecordset::AppendChunk(const std::string& name, const uint8_t* bytes, size_t count) {
  // A null pointer with a count of 0 is accepted: it makes an empty chunk, which still marks the
  // field as edited.
  if (m_state->editStatus == 0 || (!bytes && count)) return false;
  AdoVariant chunk{VT_ARRAY | VT_UI1};
  chunk.bytes.assign(bytes, bytes + count);
  try {
    return PutFieldAt(FieldIndex(name), chunk, true);
  } catch (const CComError& e) {
    return RefuseEdit(e);
  }
}

bool CAdoRecordset::AppendChunk(int index, const uint8_t* bytes, size_t count) {
  if (m_state->editStatus == 0 || (!bytes && count)) return false;
  AdoVariant chunk{VT_ARRAY | VT_UI1};
  chunk.bytes.assign(bytes, bytes + count);
  try {
    return PutFieldAt(FieldAt(index), chunk, true);
  } catch (const CComError& e) {
    return RefuseEdit(e);
  }
}

bool CAdoRecordset::Update() {
  State& s = *m_state;
  // Checked before the binding is looked at: without Edit or AddNew, changed bound members are not
  // written.
  if (s.editStatus == 0) return true;
  if (m_binding) WriteBinding(*m_binding, false);
  bool ok = true;
  try {
    if (!IsOpen()) throw CComError(kHrFail, "The recordset is closed.");
    if (!CanUpdate()) throw CComError(kHrFail, m_state->detached ? kFileReadOnly : kReadOnly);
    CAdoConnection& source = *s.source;
    const size_t fields = s.data.fields.size();
    std::vector<AdoVariant> values;
    std::string names, marks, sets;
    // One pass builds the text for both statements. With a and c edited, names is "a, c", marks
    // "?, ?" and sets "a = ?, c = ?", each name quoted; values follows the same order.
    for (size_t f = 0; f < fields; ++f) {
      if (!s.edited[f]) continue;
      std::string name = QuoteName(s.data.fields[f].name);
      names += (names.empty() ? "" : ", ") + name;
      marks += marks.empty() ? "?" : ", ?";
      sets += (sets.empty() ? "" : ", ") + name + " = ?";
      values.push_back(s.edit[f]);
    }
    if (s.editStatus == 1) {
      source.ExecuteValues(names.empty() ? "INSERT INTO " + s.table + " DEFAULT VALUES"
                                         : "INSERT INTO " + s.table + " (" + names + ") VALUES (" + marks + ")",
                           values);
      std::vector<AdoVariant> key;
      if (s.rowidKey) {
        // SQLite keeps this id per connection, so it is asked for on the same connection, before
        // another insert can change it.
        AdoRows id = source.Query("SELECT last_insert_rowid()");
        if (id.rows.size() == 1 && id.rows[0].size() == 1) key = id.rows[0];
      } else {
        for (const std::string& column : s.keyColumns) {
          size_t f = FieldIndex(column);
          // A key column left out or null is filled by the source. Part of a key cannot find the
          // row, so what was collected is dropped.
          if (!s.edited[f] || s.edit[f].vt == VT_NULL) {
            key.clear();
            break;
          }
          key.push_back(s.edit[f]);
        }
      }
      std::vector<AdoVariant> row = key.empty() ? std::vector<AdoVariant>{} : ReadRow(key);
      if (row.empty()) {
        // The source made the key itself: the new row is the one whose key was not read before.
        const auto& known = s.rearranged ? s.read : s.data.rows;
        AdoRows now = source.QueryValues("SELECT * FROM " + s.table, {});
        std::vector<size_t> at;
        for (const std::string& column : s.keyColumns) at.push_back(FieldIndex(column));
        for (auto& candidate : now.rows) {
          if (candidate.size() != fields) continue;
          for (size_t i : at) candidate.push_back(candidate[i]);
          // Compared with the records as read, not those shown; otherwise a record hidden by a
          // filter would pass for the new one.
          bool seen = std::any_of(known.begin(), known.end(), [&](const std::vector<AdoVariant>& old) {
            return std::equal(old.begin() + static_cast<long>(fields), old.end(),
                              candidate.begin() + static_cast<long>(fields), SameValue);
          });
          if (!seen) {
            row = std::move(candidate);
            break;
          }
        }
      }
      // The INSERT has already succeeded here, so this refusal concerns only the records held in
      // memory.
      if (row.empty()) throw CComError(kHrFail, "The new record was written but cannot be read back.");
      // Copied first, as the next line moves the row away. The new record goes last even under a
      // filter or a sort.
      if (s.rearranged) s.read.push_back(row);
      s.data.rows.push_back(std::move(row));
      s.position = s.data.rows.size() - 1;
      s.bof = false;
    } else if (!values.empty()) {
      if (s.position >= s.data.rows.size()) throw CComError(kHrNoCurrentRecord, kNoCurrentRecord);
      const std::vector<AdoVariant> old = s.data.rows[s.position];
      // Uses the key as read, and its values go after those of SET: changing id 7 to 9 binds 9,
      // then 7.
      std::string where = KeyCondition(old, values);
      if (source.ExecuteValues("UPDATE " + s.table + " SET " + sets + where, values) == 0)
        throw CComError(kHrFail,
                        "The record cannot be found to change it: it was changed or deleted since it was read.");
      std::vector<AdoVariant> key(old.begin() + static_cast<long>(fields), old.end());
      if (!s.rowidKey)
        for (size_t k = 0; k < s.keyColumns.size(); ++k) {
          size_t f = FieldIndex(s.keyColumns[k]);
          // The row now answers to its new key, 9 in that example, so it is read back by that one.
          if (s.edited[f]) key[k] = s.edit[f];
        }
      std::vector<AdoVariant> row = ReadRow(key);
      if (row.empty()) {
        // When the row is not found under that key, the record shows the values as they were sent.
        row = s.edit;
        row.insert(row.end(), key.begin(), key.end());
      }
      ReplaceRow(old, &row);
    }
  } catch (const CComError& e) {
    ok = RefuseEdit(e);
  }
  // The change is dropped whether or not it was written; trying again takes a new Edit or AddNew.
  CancelUpdate();
  if (ok) {
    m_lastEditError.clear();
    ReadBinding();
  }
  return ok;
}

bool CAdoRecordset::Delete() {
  try {
    if (!IsOpen()) throw CComError(kHrFail, "The recordset is closed.");
    if (!CanUpdate()) throw CComError(kHrFail, m_state->detached ? kFileReadOnly : kReadOnly);
    State& s = *m_state;
    if (s.position >= s.data.rows.size()) throw CComError(kHrNoCurrentRecord, kNoCurrentRecord);
    const std::vector<AdoVariant> old = s.data.rows[s.position];
    std::vector<AdoVariant> values;
    std::string where = KeyCondition(old, values);
    if (s.source->ExecuteValues("DELETE FROM " + s.table + where, values) == 0)
      throw CComError(kHrFail, "The record cannot be found to delete it: it was changed or deleted since it was read.");
    ReplaceRow(old, nullptr);
    // Deleting the only record leaves the recordset at BOF and EOF at once, as ADO has it for an
    // empty one.
    s.bof = s.data.rows.empty();
    CancelUpdate();
    m_lastEditError.clear();
    ReadBinding();
    return true;
  } catch (const CComError& e) {
    return RefuseEdit(e);
  }
}

}  // namespace zt
