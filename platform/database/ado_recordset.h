// Records of a table or a statement, read in full (a static client cursor), with the field getters and their
// text rules.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_variant.h"

namespace zt {

class CAdoDatabase;

struct CAdoFieldInfo {
  std::string name;  // whole, Windows-1252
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

 private:
  struct State {
    bool open = false;
    AdoRows data;
    size_t position = 0;  // data.rows.size() is EOF
    bool bof = false;
    // the records as read, while a filter or a sort shows others
    std::vector<std::vector<AdoVariant>> read;
    bool rearranged = false;
  };
  bool Search(size_t from, int direction);
  size_t FieldIndex(const std::string& name) const;  // throws
  const AdoVariant& Value(size_t field) const;       // throws
  template <typename Key, typename F>
  bool Get(const Key& key, F convert);
  void FillInfo(size_t field, CAdoFieldInfo* info) const;

  std::shared_ptr<State> m_state;
  std::shared_ptr<CAdoConnection> m_connection;
  std::string m_query;
  uint32_t m_maxRows = 0;  // for the open in progress
  // what Requery opens again
  static constexpr int kSchemaMode = 100;
  int m_mode = -1;
  std::vector<std::string> m_values;
  uint32_t m_readMaxRows = 0;
  int m_searchDirection = 1;
  std::string m_findCriteria;
  std::optional<size_t> m_findBookmark;
  std::optional<size_t> m_savedBookmark;
};

// The conversions of the getters on one value, for callers that hold a variant already.
bool VariantToDouble(const AdoVariant& v, double& out);
bool VariantToBool(const AdoVariant& v, bool& out);
bool VariantToInt(const AdoVariant& v, int& out);

}  // namespace zt
