// The settings of one data source, kept by every label object, by the view and inside each database link.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class CArchive;

// Which kind of data source a connection record describes.
enum ConnectionKind : int32_t {
  connectionSampleDatabase = 0,
  connectionAccess = 1,
  connectionExcel = 2,
  connectionText = 3,
  connectionDBase = 4,
  connectionFoxPro = 5,
  connectionFileDsn = 6,
  connectionOdbc = 7,
  connectionDataLink = 8,
  connectionOleDb = 9,
  connectionOracle = 10,
  connectionExcel2007 = 11,
};

class CConnectionRecord {
 public:
  CConnectionRecord() { Reset(); }
  CConnectionRecord(const CConnectionRecord& other) { CopyFrom(other); }
  CConnectionRecord& operator=(const CConnectionRecord& other) {
    CopyFrom(other);
    return *this;
  }
  ~CConnectionRecord() = default;

  void Reset();
  void CopyFrom(const CConnectionRecord& other);
  std::unique_ptr<CConnectionRecord> Clone() const;

  // The password is written empty: it lives in the credentials of the settings file, never in a label.
  void Write(CArchive& ar) const;
  // Appends the stored lists to the ones held; readers use fresh records.
  void Read(CArchive& ar);

  bool operator==(const CConnectionRecord&) const = default;

  // What names the source for its kept password: the file, the DSN or the connect string.
  std::string CredentialSource() const;
  // The kept password of this source and user; nothing when none was kept.
  std::optional<std::string> FindPassword() const;
  // Hands a password that the record holds (typed, or read from an older label) to the kept ones and empties
  // it; the record keeps it when the settings file cannot be written. False in that case.
  bool MovePasswordToCredentials();

  int32_t kind = 0;
  int32_t readOnly = 0;
  int32_t reserved = 0;
  int32_t recordSource = 0;  // 0 table, 1 SQL text
  int32_t fieldTextInUse = 1;
  std::string filePath;
  std::string dataSourceName;
  std::string connectionText;
  std::string userId;
  std::string userPassword;
  std::string tableName;
  std::string sqlText;
  std::string connectionString;
  std::string impliedTable;
  std::string fieldName;
  std::string fieldText;
  std::vector<std::string> fieldNames;
  std::vector<std::string> reservedList;
};

}  // namespace zt
