// Records of a table or a statement, read in full (a static client cursor) or walked forward, with the field
// getters and their text rules.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_variant.h"

namespace zt {

class CAdoDatabase;
class CAdoRecordBinding;
class CComError;

struct CAdoFieldInfo {
  std::string name;  // whole
  int16_t type = 0;
  int32_t actualSize = 0;  // 0 at EOF
  int32_t definedSize = 0;
  int32_t attributes = 0;
};

enum class ValueStatus { valid, invalid, null };

struct DateValue {
  double date = 0;  // variant date
  ValueStatus status = ValueStatus::valid;
};

struct CurrencyValue {
  int64_t value = 0;  // in ten-thousandths
  ValueStatus status = ValueStatus::valid;
};

inline constexpr int adSchemaTables = 20;

class CAdoRecordset {
 public:
  CAdoRecordset();
  explicit CAdoRecordset(CAdoDatabase* database);
  virtual ~CAdoRecordset();
  // Both wrappers then share the same records and connection.
  CAdoRecordset(const CAdoRecordset& other) = default;
  CAdoRecordset& operator=(const CAdoRecordset& other) = default;

  // mode 0 or 1 a statement, 2 a table, 3 a stored procedure; values fill the statement's "?" markers.
  bool OpenOnConnection(const std::shared_ptr<CAdoConnection>& connection, const std::string& text, int mode,
                        const std::vector<std::string>& values = {});
  bool Open(const std::string& text, int mode, const std::vector<std::string>& values = {});
  // A statement with bound values and an optional record limit.
  bool Open(const RecordQuery& query);
  bool OpenOnConnection(const std::shared_ptr<CAdoConnection>& connection, const RecordQuery& query);
  bool OpenSchema(int schema, const std::string& schemaId = {});
  // From the next open on, a statement's or table's records are walked as they are asked for rather than read
  // whole (from an SQLite source, a file source or an ODBC one): only the current one and a few before it are
  // held, the count is asked of the source, and a move back past those starts the walk again. Searching,
  // filtering, sorting, cloning and reading as a string read them whole first; such records take no changes.
  void SetForwardOnly(bool forward) { m_forward = forward; }
  // From the next open on, a table walked forward reads only the columns named (as a label names its fields);
  // the others read as null. Nothing: every column.
  void SetColumnsRead(std::optional<std::vector<std::string>> columns) { m_columnsRead = std::move(columns); }
  // From the next open on, only the fields are wanted (their names and types, whether the source opens): the
  // records are walked and a table's values are not read.
  void SetFieldsOnly() {
    SetForwardOnly(true);
    SetColumnsRead(std::vector<std::string>{});
  }
  void Close();
  bool IsOpen() const;
  bool IsConnectionOpen() const;
  std::string GetQuery() const { return m_query; }
  const std::shared_ptr<CAdoConnection>& GetConnection() const { return m_connection; }

  // These let a CComError reach the caller.
  void MoveFirst();
  void MoveNext();
  // 1-based as the provider counts; a position outside the records throws and leaves the current record.
  void SetAbsolutePosition(long position);
  bool IsEof() const;
  bool IsBof() const;
  uint32_t GetRecordCount() const;
  // Why a record of the walk could not be read since the recordset was opened; empty while every one could.
  const std::string& GetReadFailure() const { return m_state->readFailure; }
  long GetFieldCount() const;
  bool GetFieldInfoByName(const std::string& name, CAdoFieldInfo* info) const;
  bool GetFieldInfoByIndex(int index, CAdoFieldInfo* info) const;

  bool GetFieldDouble(const std::string& name, double& out);
  bool GetFieldDouble(int index, double& out);
  bool GetFieldLong(const std::string& name, long& out);
  bool GetFieldLong(int index, long& out);
  bool GetFieldUnsignedLong(const std::string& name, unsigned long& out);
  bool GetFieldUnsignedLong(int index, unsigned long& out);
  bool GetFieldInt(const std::string& name, int& out);
  bool GetFieldInt(int index, int& out);
  bool GetFieldText(const std::string& name, std::string& out, const std::string& dateFormat = {});
  bool GetFieldText(int index, std::string& out, const std::string& dateFormat = {});
  bool GetFieldTextWide(const std::string& name, std::u16string& out, const std::string& dateFormat = {});
  bool GetFieldDate(const std::string& name, DateValue& out);
  bool GetFieldDate(int index, DateValue& out);
  bool GetFieldBool(const std::string& name, bool& out);
  bool GetFieldBool(int index, bool& out);
  bool GetFieldCurrency(const std::string& name, CurrencyValue& out);
  bool GetFieldCurrency(int index, CurrencyValue& out);
  bool GetFieldVariant(const std::string& name, AdoVariant& out);
  bool GetFieldVariant(int index, AdoVariant& out);
  bool IsFieldNull(const std::string& name);
  bool IsFieldNull(int index);
  bool IsFieldEmpty(const std::string& name);
  bool IsFieldEmpty(int index);

  // Changing records. Only a table opened by name (mode 2) whose rows can be found again takes changes: a
  // database file's by row id, an ODBC table's by the primary key the driver reports; every other recordset
  // refuses them (reported, false). Field writes wait for Update, which writes the row with one statement
  // whose values are all bound, and then shows the row as the source holds it.
  bool CanUpdate() const;
  // Starts a change of the current record; false when there is none or the records cannot be changed.
  bool Edit();
  // Starts a new record, added after the others by Update, which makes it the current one.
  bool AddNew();
  // True at once when nothing is pending; false (the change dropped) when the source refused the row.
  bool Update();
  void CancelUpdate();
  // Deletes the current record; the next one becomes current.
  bool Delete();
  // Only while a change is pending.
  bool PutField(const std::string& name, const AdoVariant& value);
  bool PutField(int index, const AdoVariant& value);
  // Text is program text; an empty text writes null. An int keeps its low 16 bits; a currency that is not
  // valid is refused.
  template <typename Key>
  bool SetField(const Key& key, const std::string& value) {
    return PutField(key, value.empty() ? AdoVariant::Null() : TextVariant(value));
  }
  template <typename Key>
  bool SetField(const Key& key, const char* value) {
    return SetField(key, std::string(value));
  }
  template <typename Key>
  bool SetField(const Key& key, int value) {
    return PutField(key, AdoVariant::Int(VT_I2, static_cast<int16_t>(value)));
  }
  template <typename Key>
  bool SetField(const Key& key, long value) {
    return PutField(key, AdoVariant::Int(VT_I4, static_cast<int32_t>(value)));
  }
  template <typename Key>
  bool SetField(const Key& key, unsigned long value) {
    return PutField(key, AdoVariant::Int(VT_UI4, static_cast<uint32_t>(value)));
  }
  template <typename Key>
  bool SetField(const Key& key, double value) {
    return PutField(key, AdoVariant::Real(VT_R8, value));
  }
  template <typename Key>
  bool SetField(const Key& key, const DateValue& value) {
    return PutField(key, AdoVariant::Real(VT_DATE, value.date));
  }
  template <typename Key>
  bool SetField(const Key& key, bool value) {
    return PutField(key, AdoVariant::Int(VT_BOOL, value ? VARIANT_TRUE : VARIANT_FALSE));
  }
  template <typename Key>
  bool SetField(const Key& key, const CurrencyValue& value) {
    if (value.status == ValueStatus::invalid) return false;
    return PutField(key, AdoVariant::Int(VT_CY, value.value));
  }
  template <typename Key>
  bool SetField(const Key& key, const AdoVariant& value) {
    return PutField(key, value);
  }
  template <typename Key>
  bool SetFieldEmpty(const Key& key) {
    return PutField(key, AdoVariant{});
  }
  // The first chunk of a pending change replaces the field's value, later ones are appended.
  bool AppendChunk(const std::string& name, const uint8_t* bytes, size_t count);
  bool AppendChunk(int index, const uint8_t* bytes, size_t count);
  // The description of the last change that was refused, empty after one that was written.
  const std::string& GetLastEditError() const { return m_lastEditError; }

  // Searching, filtering and sorting the records read; criteria and sort texts as record_criteria.h reads them.
  // direction 1 forward, -1 backward, both from the current record; true when a record was found (it becomes
  // the current one). Find, FindFirst, FindNext and SetBookmark let a CComError reach the caller.
  bool Find(const std::string& criteria, int direction = 1);
  bool FindFirst(const std::string& criteria);
  bool FindNext();
  bool SetBookmark();
  // An empty criteria shows every record again.
  bool SetFilter(const std::string& criteria);
  bool SetSort(const std::string& sort);
  // The other wrapper gets a copy of these records, at the first one.
  bool Clone(CAdoRecordset& other);
  // Reads the records again; true also when the recordset is not open.
  bool Requery();
  // The records from the current one on (rowCount 0: all), fields joined by columnDelimiter ("\t" when empty)
  // and each row ended by rowDelimiter ("\r" when empty); nulls are empty. Moves past the rows given.
  std::string GetString(const std::string& columnDelimiter, const std::string& rowDelimiter, long rowCount);
  // A long text or binary value whole.
  bool GetChunk(const std::string& name, std::string& out);
  bool GetChunk(int index, std::string& out);
  bool GetChunk(const std::string& name, std::vector<uint8_t>& out);
  bool GetChunk(int index, std::vector<uint8_t>& out);
  // The records of the command (its type: a statement, a table or a procedure), its parameters bound.
  bool ExecuteCommand(const class CAdoCommand& command);

  // The records shown (as filtered and sorted), their fields and types, saved as XML (recordset_xml.h); the
  // file name is program text.
  bool SaveAsXml(const std::string& fileName);
  // Closes the recordset and opens the records of such a file: read-only and forward-only, without a
  // connection.
  bool OpenXml(const std::string& fileName);
  // Binds the object's members (ado_record_binding.h) to the current record: filled now and on every move,
  // written by Update when they changed. Throws CComError when the recordset is closed or lacks a field.
  bool BindRecord(CAdoRecordBinding& binding);
  // A new record holding every bound member's value, written at once.
  bool AddNew(CAdoRecordBinding& binding);

 private:
  struct State {
    bool open = false;
    AdoRows data;
    size_t position = 0;  // data.rows.size() is EOF
    bool bof = false;
    // the records as read, while a filter or a sort shows others
    std::vector<std::vector<AdoVariant>> read;
    bool rearranged = false;
    // A table that takes changes: its quoted name, and the columns whose values (kept after the fields in
    // every row) find a row again.
    std::shared_ptr<CAdoConnection> source;
    std::string table;
    std::vector<std::string> keyColumns;
    bool rowidKey = false;
    // records read from a file: no connection, and only forward
    bool detached = false;
    int editStatus = 0;  // 1 a new record, 2 a change of the current one
    std::vector<AdoVariant> edit;
    std::vector<bool> edited;
    // A forward walk: count says how many records it has. The records it read last are kept, the last of them the
    // one the cursor is at, up to kKeptRecords of them and about kKeptBytes of their values, so that a move back
    // over a few (a grid scrolled up) does not start the walk again; keptFirst is the position of the first.
    std::shared_ptr<AdoRowCursor> cursor;
    size_t count = 0;
    std::deque<std::vector<AdoVariant>> kept;
    size_t keptFirst = 0, keptBytes = 0;
    // why the walk could not read a record (a value its file does not hold as text of its code page, ...):
    // kept, as the callers that take a value and go on would print the record without it
    std::string readFailure;
    // the field names as program text, for finding fields by name
    std::vector<std::string> names;
  };
  static constexpr size_t kKeptRecords = 256;
  static constexpr size_t kKeptBytes = size_t(4) << 20;
  size_t RowCount() const;
  // The walk's next record (its position position) kept, the oldest let go beyond the bounds.
  void KeepNextRecord(size_t position) const;
  void ForgetKeptRecords() const;
  // The current record's values; the walk moves to it first. Throws at BOF or EOF.
  const std::vector<AdoVariant>& CurrentRow() const;
  // A forward walk's records read whole, for what needs them all.
  void ReadWhole();
  void StartWalk(std::unique_ptr<AdoRowCursor> cursor);
  static AdoVariant TextVariant(const std::string& programText);
  AdoRows ReadTable(const std::shared_ptr<CAdoConnection>& connection, const std::string& name);
  size_t FieldAt(int index) const;  // throws
  bool PutFieldAt(size_t field, const AdoVariant& value, bool append);
  bool RefuseEdit(const CComError& error);
  std::string QuoteName(const std::string& name) const;
  std::string KeyCondition(const std::vector<AdoVariant>& row, std::vector<AdoVariant>& values) const;
  // The row as the source now holds it, with its key values; empty when it is not found.
  std::vector<AdoVariant> ReadRow(const std::vector<AdoVariant>& key);
  void ReplaceRow(const std::vector<AdoVariant>& oldRow, const std::vector<AdoVariant>* newRow);
  bool Search(size_t from, int direction);
  size_t FieldIndex(const std::string& name) const;  // throws
  const std::vector<std::string>& FieldNames() const;  // program text, converted once
  const AdoVariant& Value(size_t field) const;       // throws
  template <typename Key, typename F>
  bool Get(const Key& key, F convert);
  void FillInfo(size_t field, CAdoFieldInfo* info) const;
  // The bound members from the current record; the changed ones into the pending change (all of them: all).
  void ReadBinding();
  void WriteBinding(CAdoRecordBinding& binding, bool all);

  std::shared_ptr<State> m_state;
  std::shared_ptr<CAdoConnection> m_connection;
  std::string m_query;
  uint32_t m_maxRows = 0;  // for the open in progress
  bool m_forward = false;
  std::optional<std::vector<std::string>> m_columnsRead;
  // what Requery opens again
  static constexpr int kSchemaMode = 100;
  static constexpr int kXmlMode = 101;
  int m_mode = -1;
  std::vector<std::string> m_values;
  uint32_t m_readMaxRows = 0;
  int m_searchDirection = 1;
  std::string m_findCriteria;
  std::optional<size_t> m_findBookmark;
  std::optional<size_t> m_savedBookmark;
  std::string m_lastEditError;
  CAdoRecordBinding* m_binding = nullptr;
};

// The conversions of the getters on one value, for callers that hold a variant already.
bool VariantToDouble(const AdoVariant& v, double& out);
bool VariantToBool(const AdoVariant& v, bool& out);
bool VariantToInt(const AdoVariant& v, int& out);

}  // namespace zt
