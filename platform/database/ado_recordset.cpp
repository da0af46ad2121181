/*
 * Opens records from a statement, a table, a procedure or the list of tables, and reads their
 * fields. The rows lie in memory, or a cursor walks them while a window of recent ones is kept;
 * RowCount and CurrentRow hide the difference. Position, rows and window live in m_state, which
 * several wrappers may share. A getter goes through Get, Value and CurrentRow to a converter.
 * Opens and getters report a CComError and return false, whereas the moves and the state queries
 * throw it.
 */
#include "platform/database/ado_recordset.h"
#include "platform/database/field_names.h"

#include <algorithm>
#include <cstring>

#include "platform/core/text.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_errors.h"

namespace zt {

// The types listed are converted by value. For the others the eight raw bytes are taken as a
// double unchanged, so the bits 0x3FF0000000000000 give 1.0. The result is true in every case.
bool VariantToDouble(const AdoVariant& v, double& out) {
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: out = 0.0; break;
    case VT_I2:
    case VT_UI1:
    case VT_I4:
    case VT_INT: out = static_cast<double>(v.integer); break;
    case VT_R4:
    case VT_R8: out = v.real; break;
    case VT_DECIMAL: out = v.decimal.ToDouble(); break;
    default: {
      uint64_t bits = v.RawBits();
      std::memcpy(&out, &bits, 8);
    }
  }
  return true;
}

bool VariantToBool(const AdoVariant& v, bool& out) {
  if (v.vt == VT_EMPTY || v.vt == VT_NULL) {
    out = false;
    return true;
  }
  // Numbers are not taken as truth values: another type is refused and out stays untouched. Of the
  // booleans, only VARIANT_TRUE, which is -1, counts as true.
  if (v.vt != VT_BOOL) return false;
  out = v.integer == VARIANT_TRUE;
  return true;
}

bool VariantToInt(const AdoVariant& v, int& out) {
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: out = 0; break;
    case VT_BOOL: out = v.integer == VARIANT_TRUE ? -1 : 0; break;
    case VT_I2:
    case VT_UI1:
    case VT_INT: out = static_cast<int>(v.integer); break;
    // The low 16 bits are taken with their sign, and VT_I4 comes here too: 70000 gives 4464 and
    // 0xFFFF gives -1. GetFieldLong keeps 32 bits.
    default: out = static_cast<int16_t>(v.RawBits() & 0xFFFF); break;
  }
  return true;
}

CAdoRecordset::CAdoRecordset() : m_state(std::make_shared<State>()) {}

// Without a database the connection stays empty, and Open then reports an error and returns false.
CAdoRecordset::CAdoRecordset(CAdoDatabase* database) : CAdoRecordset() {
  if (database) m_connection = database->GetConnection();
}

CAdoRecordset::~CAdoRecordset() {
  // the records stay while another wrapper shares them
  if (m_state.use_count() == 1) Close();
}

// Modes 0 and 1 run the text as a statement, 2 reads it as a table and 3 as a procedure; another
// mode returns false without a report. An empty text runs the kept query again.
bool CAdoRecordset::OpenOnConnection(const std::shared_ptr<CAdoConnection>& connection, const std::string& text,
                                     int mode, const std::vector<std::string>& values) {
  Close();
  if (!text.empty()) m_query = text;
  // A connection already held is not replaced, although the records are read from the one passed
  // in. IsOpen looks at the one held.
  if (!m_connection) m_connection = connection;
  m_mode = mode;
  m_values = values;
  // Remembers the limit of this read, since the overload that takes a RecordQuery sets m_maxRows
  // back to 0 afterwards.
  m_readMaxRows = m_maxRows;
  m_query = TrimLeft(m_query);
  // Close returns early when the recordset does not count as open, for instance after its
  // connection was closed, so what it would have cleared is cleared here as well.
  m_state->source.reset();
  m_state->table.clear();
  m_state->keyColumns.clear();
  m_state->rowidKey = false;
  m_state->cursor.reset();
  ForgetKeptRecords();
  m_state->readFailure.clear();
  m_state->names.clear();
  try {
    if (!connection) throw CComError(kHrFail, "The recordset has no connection.");
    if (m_forward && mode >= 0 && mode <= 2) {
      std::unique_ptr<AdoRowCursor> cursor =
          mode == 2 ? connection->TableCursor(m_query, m_columnsRead ? &*m_columnsRead : nullptr)
                    : connection->QueryCursor(m_query, values);
      // A null cursor is no error: the records are then read whole below.
      if (cursor) {
        StartWalk(std::move(cursor));
        return true;
      }
    }
    AdoRows rows;
    switch (mode) {
      case 0:
      case 1:
        rows = connection->Query(m_query, values, m_maxRows);
        break;
      case 2:
        rows = ReadTable(connection, m_query);
        break;
      case 3:
        rows = connection->Procedure(m_query);
        break;
      default:
        return false;
    }
    m_state->data = std::move(rows);
    m_state->position = 0;
    // With no records both ends are true at once, as ADO has it; otherwise the first record is
    // current.
    m_state->bof = m_state->data.rows.empty();
    m_state->open = true;
    return true;
  } catch (const CComError& e) {
    ReportRecordsetError(e);
    return false;
  }
}

// Takes over the cursor and opens the recordset without reading a record; CurrentRow fetches them
// on demand. With a limit of 100, a cursor of 500 records counts as 100, and a limit of 0 means
// none.
void CAdoRecordset::StartWalk(std::unique_ptr<AdoRowCursor> cursor) {
  State& s = *m_state;
  s.count = cursor->Count();
  if (m_maxRows > 0 && s.count > m_maxRows) s.count = m_maxRows;
  s.data.fields = cursor->Fields();
  s.data.rows.clear();
  // The count and the fields have to be taken before this move, which leaves the parameter empty.
  s.cursor = std::move(cursor);
  ForgetKeptRecords();
  s.position = 0;
  s.bof = s.count == 0;
  s.open = true;
}

size_t CAdoRecordset::RowCount() const { return m_state->cursor ? m_state->count : m_state->data.rows.size(); }

// In a walk the reference points into the window, so it holds only until reading another record
// pushes this one out.
const std::vector<AdoVariant>& CAdoRecordset::CurrentRow() const {
  State& s = *m_state;
  if (s.position >= RowCount())
    throw CComError(kHrNoCurrentRecord, "Either BOF or EOF is True, or the current record has been deleted.");
  if (!s.cursor) return s.data.rows[s.position];
  // With keptFirst 20 and five records kept, positions 20 to 24 are answered without the cursor.
  if (s.position >= s.keptFirst && s.position - s.keptFirst < s.kept.size()) return s.kept[s.position - s.keptFirst];
  size_t next = s.keptFirst + s.kept.size();  // the record the cursor reads next
  // The cursor only goes forward, so a record before the window means starting again from the
  // first. An empty window does the same, because then nothing tells where the cursor stands.
  if (s.kept.empty() || s.position < s.keptFirst) {
    s.cursor->Rewind();
    ForgetKeptRecords();
    next = 0;
  }
  try {
    // those far before the one asked for are passed unread
    const size_t first = s.position >= kKeptRecords ? s.position + 1 - kKeptRecords : 0;
    // The window must hold consecutive records, so it is emptied before a gap. If kKeptRecords
    // were 4, asking for position 9 from a new start would skip 0 to 5 and keep 6 to 9.
    if (next < first) ForgetKeptRecords();
    for (; next < first; ++next)
      if (!s.cursor->Skip()) throw CComError(kHrFail, "The records changed while they were read.");
    for (; next <= s.position; ++next) KeepNextRecord(next);
  } catch (const CComError& e) {
    // where the cursor stands is not known: the next record asked for starts the walk again
    ForgetKeptRecords();
    // Only the first failure is kept, until the next open on a connection clears it.
    if (s.readFailure.empty()) s.readFailure = e.Description();
    throw;
  }
  // The loop ended with the record asked for, so it is the last one in the window.
  return s.kept.back();
}

// Makes room first and reads afterwards, so the newest record is kept however large it is, and the
// window can pass kKeptBytes by that one record.
void CAdoRecordset::KeepNextRecord(size_t position) const {
  State& s = *m_state;
  const auto bytes = [](const std::vector<AdoVariant>& row) {
    size_t total = 0;
    for (const AdoVariant& v : row) total += sizeof v + v.text.size() + v.bytes.size();
    return total;
  };
  std::vector<AdoVariant> row;
  while (!s.kept.empty() && (s.kept.size() >= kKeptRecords || s.keptBytes > kKeptBytes)) {
    // The record pushed out serves as the buffer for the next one. Its size must be subtracted
    // before Next overwrites it, or keptBytes would drift.
    row = std::move(s.kept.front());
    s.keptBytes -= bytes(row);
    s.kept.pop_front();
    ++s.keptFirst;
  }
  // Looked at after the removal above, which may have emptied the window; its start then has to be
  // set anew.
  if (s.kept.empty()) s.keptFirst = position;
  // The count was taken when the walk began, so running out early means that the data changed
  // since.
  if (!s.cursor->Next(row)) throw CComError(kHrFail, "The records changed while they were read.");
  s.keptBytes += bytes(row);
  s.kept.push_back(std::move(row));
}

// Leaves the cursor where it stands; the empty window makes CurrentRow rewind before it reads
// again.
void CAdoRecordset::ForgetKeptRecords() const {
  m_state->kept.clear();
  m_state->keptFirst = 0;
  m_state->keptBytes = 0;
}

// Turns a walk into rows in memory. The position is not touched, since the same index names the
// same record in both forms, and the count limits the rows so that a capped walk stays capped.
void CAdoRecordset::ReadWhole() {
  State& s = *m_state;
  if (!s.cursor) return;
  std::vector<std::vector<AdoVariant>> rows;
  std::vector<AdoVariant> row;
  s.cursor->Rewind();
  while (rows.size() < s.count && s.cursor->Next(row)) rows.push_back(row);
  // RowCount and CurrentRow choose by the cursor, so it has to go before the rows in memory are
  // used.
  s.cursor.reset();
  ForgetKeptRecords();
  s.data.rows = std::move(rows);
}

bool CAdoRecordset::Open(const std::string& text, int mode, const std::vector<std::string>& values) {
  return OpenOnConnection(m_connection, text, mode, values);
}

bool CAdoRecordset::Open(const RecordQuery& query) { return OpenOnConnection(m_connection, query); }

// The limit holds for this one open and is then set back to 0, so a later Open with plain text
// reads without it.
bool CAdoRecordset::OpenOnConnection(const std::shared_ptr<CAdoConnection>& connection, const RecordQuery& query) {
  m_maxRows = query.maxRows;
  bool opened = OpenOnConnection(connection, query.sql, 1, query.values);
  m_maxRows = 0;
  return opened;
}

bool CAdoRecordset::OpenSchema(int schema, const std::string&) {
  Close();
  m_mode = kSchemaMode;
  // A cursor left from an earlier walk would make RowCount count its records and not the list of
  // tables.
  m_state->cursor.reset();
  m_state->names.clear();
  try {
    if (!m_connection) throw CComError(kHrFail, "The recordset has no connection.");
    if (schema != adSchemaTables) throw CComError(kHrFail, "The schema is not supported by this data source.");
    m_state->data = m_connection->Tables();
    m_state->position = 0;
    m_state->bof = m_state->data.rows.empty();
    m_state->open = true;
    return true;
  } catch (const CComError& e) {
    ReportRecordsetError(e);
    return false;
  }
}

// Does nothing when the recordset does not count as open. The connection and the query stay, so
// Open without a text can read again. Nothing is written here, so an unfinished edit is dropped.
void CAdoRecordset::Close() {
  if (!IsOpen()) return;
  m_state->open = false;
  m_state->data = AdoRows{};
  m_state->position = 0;
  m_state->read.clear();
  m_state->rearranged = false;
  m_state->source.reset();
  m_state->table.clear();
  m_state->keyColumns.clear();
  m_state->rowidKey = false;
  m_state->detached = false;
  m_state->editStatus = 0;
  m_state->edit.clear();
  m_state->edited.clear();
  m_state->cursor.reset();
  ForgetKeptRecords();
  m_state->names.clear();
}

bool CAdoRecordset::IsConnectionOpen() const { return m_connection && m_connection->IsOpen(); }
// Detached records need no connection; others count as closed as soon as their connection is, even
// while m_state->open is still set.
bool CAdoRecordset::IsOpen() const { return m_state && m_state->open && (m_state->detached || IsConnectionOpen()); }

void CAdoRecordset::MoveFirst() {
  if (!m_state->open) throw CComError(kHrFail, "The recordset is closed.");
  m_state->position = 0;
  m_state->bof = RowCount() == 0;
  ReadBinding();
}

// Stepping past the last record is allowed and reaches EOF; another step throws. With three
// records the position goes 0, 1, 2, 3, and the next call fails.
void CAdoRecordset::MoveNext() {
  if (!m_state->open) throw CComError(kHrFail, "The recordset is closed.");
  if (m_state->position >= RowCount())
    throw CComError(kHrNoCurrentRecord, "Either BOF or EOF is True, or the current record has been deleted.");
  ++m_state->position;
  m_state->bof = false;
  // The bound struct is refilled after the position is set, so it shows the new record.
  ReadBinding();
}

// Positions count from 1, so 5 means index 4. EOF cannot be reached this way, and an empty
// recordset refuses every position.
void CAdoRecordset::SetAbsolutePosition(long position) {
  if (!m_state->open) throw CComError(kHrFail, "The recordset is closed.");
  if (position < 1 || static_cast<size_t>(position) > RowCount())
    throw CComError(kHrNoCurrentRecord, "Either BOF or EOF is True, or the current record has been deleted.");
  // At index 4, asking for position 5 again is accepted and position 4 throws.
  if (m_state->detached && static_cast<size_t>(position - 1) < m_state->position)
    throw CComError(kHrFail, "The recordset reads forward only.");
  m_state->position = static_cast<size_t>(position - 1);
  m_state->bof = false;
  ReadBinding();
}

bool CAdoRecordset::IsEof() const {
  if (!m_state->open) throw CComError(kHrFail, "The recordset is closed.");
  return m_state->position >= RowCount();
}

bool CAdoRecordset::IsBof() const {
  if (!m_state->open) throw CComError(kHrFail, "The recordset is closed.");
  return m_state->bof;
}

uint32_t CAdoRecordset::GetRecordCount() const {
  if (!m_state->open) throw CComError(kHrFail, "The recordset is closed.");
  // Known from the start even in a walk, where it comes from the cursor's count and not from the
  // records read so far.
  return static_cast<uint32_t>(RowCount());
}

long CAdoRecordset::GetFieldCount() const {
  if (!m_state->open) throw CComError(kHrFail, "The recordset is closed.");
  return static_cast<long>(m_state->data.fields.size());
}

// The list is built once and rebuilt only when the number of fields differs. Opening and closing
// clear it, since another table with as many fields would otherwise keep the old names.
const std::vector<std::string>& CAdoRecordset::FieldNames() const {
  std::vector<std::string>& names = m_state->names;
  if (names.size() != m_state->data.fields.size()) {
    names.clear();
    for (const AdoField& f : m_state->data.fields) names.push_back(f.name);
  }
  return names;
}

size_t CAdoRecordset::FieldIndex(const std::string& name) const {
  if (!m_state->open) throw CComError(kHrFail, "The recordset is closed.");
  const int found = FindFieldName(FieldNames(), name);
  if (found >= 0) return static_cast<size_t>(found);
  throw CComError(kHrNoSuchField, "Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

// Throws when closed, for an unknown field and at EOF. The reference lasts no longer than the row
// that CurrentRow returned.
const AdoVariant& CAdoRecordset::Value(size_t field) const {
  if (!m_state->open) throw CComError(kHrFail, "The recordset is closed.");
  if (field >= m_state->data.fields.size())
    throw CComError(kHrNoSuchField, "Item cannot be found in the collection corresponding to the requested name or ordinal.");
  return CurrentRow()[field];
}

void CAdoRecordset::FillInfo(size_t field, CAdoFieldInfo* info) const {
  *info = CAdoFieldInfo{};
  const AdoField& f = m_state->data.fields[field];
  // asked for at every label of a merge: the names converted once, plain ASCII values measured as they are
  info->name = FieldNames()[field];
  info->type = f.type;
  info->definedSize = f.definedSize;
  info->attributes = f.attributes;
  // At EOF the field is still described, but actualSize keeps its default.
  if (!IsEof()) {
    const AdoVariant& v = CurrentRow()[field];
    switch (v.vt) {
      case VT_NULL: info->actualSize = 0; break;
      // The value's size in UTF-16, two bytes a unit.
      case VT_BSTR: {
        // UTF-8 length would be wrong for other letters: "é" has two bytes in UTF-8 but one UTF-16
        // unit, so it counts as 2 bytes here, and "Café" as 8.
        const size_t units = IsAscii(v.text) ? v.text.size() : Utf8ToUtf16(v.text).size();
        info->actualSize = static_cast<int32_t>(units * 2);
        break;
      }
      case VT_ARRAY | VT_UI1: info->actualSize = static_cast<int32_t>(v.bytes.size()); break;
      default: info->actualSize = f.definedSize; break;
    }
  }
}

// Unlike the getters, this lets the error for an unknown name reach the caller unreported.
bool CAdoRecordset::GetFieldInfoByName(const std::string& name, CAdoFieldInfo* info) const {
  FillInfo(FieldIndex(name), info);
  return true;
}

bool CAdoRecordset::GetFieldInfoByIndex(int index, CAdoFieldInfo* info) const {
  if (!m_state->open) throw CComError(kHrFail, "The recordset is closed.");
  if (index < 0 || static_cast<size_t>(index) >= m_state->data.fields.size())
    throw CComError(kHrNoSuchField, "Item cannot be found in the collection corresponding to the requested name or ordinal.");
  FillInfo(static_cast<size_t>(index), info);
  return true;
}

// The common path of the getters: a name is looked up, an int is used as the index, and the value
// goes to convert. A closed recordset, a missing field or EOF is reported and gives false; a
// refusal by convert gives false without a report.
template <typename Key, typename F>
bool CAdoRecordset::Get(const Key& key, F convert) {
  try {
    size_t field;
    if constexpr (std::is_same_v<Key, int>) {
      if (key < 0) throw CComError(kHrNoSuchField, "Item cannot be found in the collection corresponding to the requested name or ordinal.");
      field = static_cast<size_t>(key);
    } else {
      field = FieldIndex(key);
    }
    return convert(Value(field));
  } catch (const CComError& e) {
    ReportRecordsetError(e);
    return false;
  }
}

// Defines a getter twice, by name and by index. The body sees the value as v and the result as
// out, and its commas must stand inside parentheses, because the preprocessor splits the arguments
// at bare ones.
#define ZT_FIELD_GETTER(Name, OutType, body)                                                      \
  bool CAdoRecordset::Name(const std::string& key, OutType& out) {                              \
    return Get(key, [&](const AdoVariant& v) body);                                             \
  }                                                                                             \
  bool CAdoRecordset::Name(int key, OutType& out) { return Get(key, [&](const AdoVariant& v) body); }

// The long getters take the low 32 bits whatever the type, while date, bool and currency refuse a
// value of another type.
ZT_FIELD_GETTER(GetFieldDouble, double, { return VariantToDouble(v, out); })
ZT_FIELD_GETTER(GetFieldLong, long, {
  out = (v.vt == VT_EMPTY || v.vt == VT_NULL) ? 0 : static_cast<long>(static_cast<int32_t>(v.RawBits() & 0xFFFFFFFFu));
  return true;
})
ZT_FIELD_GETTER(GetFieldUnsignedLong, unsigned long, {
  out = (v.vt == VT_EMPTY || v.vt == VT_NULL) ? 0 : static_cast<unsigned long>(v.RawBits() & 0xFFFFFFFFu);
  return true;
})
ZT_FIELD_GETTER(GetFieldInt, int, { return VariantToInt(v, out); })
ZT_FIELD_GETTER(GetFieldDate, DateValue, {
  if (v.vt == VT_EMPTY || v.vt == VT_NULL) {
    // The date itself keeps its old number, so callers must test the status before using it.
    out.status = ValueStatus::null;
    return true;
  }
  if (v.vt != VT_DATE) return false;
  out.date = v.real;
  out.status = ValueStatus::valid;
  return true;
})
ZT_FIELD_GETTER(GetFieldBool, bool, { return VariantToBool(v, out); })
ZT_FIELD_GETTER(GetFieldCurrency, CurrencyValue, {
  if (v.vt == VT_EMPTY || v.vt == VT_NULL) {
    out.value = 0;
    out.status = ValueStatus::null;
    return true;
  }
  if (v.vt != VT_CY) return false;
  out.value = v.integer;
  out.status = ValueStatus::valid;
  return true;
})
ZT_FIELD_GETTER(GetFieldVariant, AdoVariant, {
  out = v;
  return true;
})
#undef ZT_FIELD_GETTER

bool CAdoRecordset::GetFieldText(const std::string& key, std::string& out, const std::string& dateFormat) {
  return Get(key, [&](const AdoVariant& v) { return VariantToText(v, out, dateFormat); });
}

bool CAdoRecordset::GetFieldText(int key, std::string& out, const std::string& dateFormat) {
  return Get(key, [&](const AdoVariant& v) { return VariantToText(v, out, dateFormat); });
}

bool CAdoRecordset::GetFieldTextWide(const std::string& key, std::u16string& out, const std::string& dateFormat) {
  return Get(key, [&](const AdoVariant& v) {
    // Text is converted straight away, without a copy in between, and dateFormat has no effect on
    // it.
    if (v.vt == VT_BSTR) {
      out = Utf8ToUtf16(v.text);
      return true;
    }
    std::string text;
    if (!VariantToText(v, text, dateFormat)) return false;
    out = Utf8ToUtf16(text);
    return true;
  });
}

// False also comes back when the field cannot be read, after the report, so it does not prove that
// there is a value.
bool CAdoRecordset::IsFieldNull(const std::string& key) {
  return Get(key, [](const AdoVariant& v) { return v.vt == VT_NULL; });
}
bool CAdoRecordset::IsFieldNull(int key) {
  return Get(key, [](const AdoVariant& v) { return v.vt == VT_NULL; });
}
// Accepts VT_EMPTY besides VT_NULL. A text of no characters is neither, so it gives false.
bool CAdoRecordset::IsFieldEmpty(const std::string& key) {
  return Get(key, [](const AdoVariant& v) { return v.vt == VT_NULL || v.vt == VT_EMPTY; });
}
bool CAdoRecordset::IsFieldEmpty(int key) {
  return Get(key, [](const AdoVariant& v) { return v.vt == VT_NULL || v.vt == VT_EMPTY; });
}

}  // namespace zt
