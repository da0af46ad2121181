// The data source settings: the connection string and implied table that a connection record's settings give.
#pragma once

#include <string>
#include <string_view>

#include "model/connection_record.h"

namespace zt {

// Separators are "\" and "/".
std::string GetFolderPart(std::string_view path);
std::string GetFileNamePart(std::string_view path);
std::string StripFileExtension(std::string_view name, std::string_view upperExtension);

// 0 not Excel, 1 a named range, 2 a worksheet.
int GetExcelTableKind(std::string_view connectionString, std::string_view tableName);
// The name a table is offered under; empty when it is not offered.
std::string MakeTableDisplayName(std::string_view connectionString, std::string_view tableName,
                                 std::string_view tableType);
// The Oracle ODBC connect string as an Oracle OLE DB string; false when there is nothing to convert.
bool ConvertOracleConnectString(std::string_view odbc, std::string& converted);

class DatabaseSettingsPS {
 public:
  DatabaseSettingsPS(CConnectionRecord& record, int excelHeader) : m_record(record), m_excelHeader(excelHeader) {}

  // 1 success, 0 failure (a message was shown); the string is built either way. Values that could change the
  // string's meaning are quoted; the password is never written into it (it goes to the open as its own value).
  int BuildConnectionString(std::string& connectionString, std::string& impliedTable);
  static int CheckSourceNotEmpty(const std::string& text);

 private:
  CConnectionRecord& m_record;
  int m_excelHeader;
};

}  // namespace zt
