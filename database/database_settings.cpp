/*
 * Builds the connection string that opens a record's data source, with the table name that a file
 * source implies. BuildConnectionString chooses the provider text by the record's kind, while the
 * path helpers split a file path into the folder that some drivers open and the file name that
 * becomes the table. Values from the record pass through Q before they enter a string, except a
 * connection string the user typed, which goes in whole. The Excel and display-name functions work
 * the other way, reading a finished string to decide how a table is named.
 */
#include "database/database_settings.h"

#include "platform/core/program_folder.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/database/connection_string.h"

namespace zt {

namespace {
size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

std::string Q(std::string_view value) { return QuoteConnectionValue(value); }

void ShowInvalidSource() { ShowUserMessage("Invalid Data Source", "Zentagra", MB_OK); }
}  // namespace

// The last separator belongs to neither part: "C:\data\a.csv" gives the folder "C:\data" and the
// name "a.csv". A bare name has an empty folder.
std::string GetFolderPart(std::string_view path) {
  size_t p = LastSeparator(path);
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p));
}

std::string GetFileNamePart(std::string_view path) {
  size_t p = LastSeparator(path);
  return p == std::string_view::npos ? std::string(path) : std::string(path.substr(p + 1));
}

// Compares exactly four characters, upper-cased, so upperExtension must be in capitals with its
// dot. "Orders.dbf" with ".DBF" gives "Orders"; another ending leaves the name whole.
std::string StripFileExtension(std::string_view name, std::string_view upperExtension) {
  if (name.size() >= 4 && MakeUpper(name.substr(name.size() - 4)) == upperExtension)
    return std::string(name.substr(0, name.size() - 4));
  return std::string(name);
}

int GetExcelTableKind(std::string_view connectionString, std::string_view tableName) {
  // The search is case-sensitive and matches the "Excel 8.0" and "Excel 12.0" that
  // BuildConnectionString writes.
  if (connectionString.find("Excel") == std::string_view::npos) return 0;
  return !tableName.empty() && tableName.back() == '$' ? 2 : 1;
}

std::string MakeTableDisplayName(std::string_view connectionString, std::string_view tableName,
                                 std::string_view tableType) {
  int kind = GetExcelTableKind(connectionString, tableName);
  if (kind == 2) return "[" + std::string(tableName) + "]";
  // Only sources other than Excel drop their system tables; an Excel name that is no worksheet is
  // offered whatever its type.
  if (kind == 0 && tableType == "SYSTEM TABLE") return {};
  return std::string(tableName);
}

bool ConvertOracleConnectString(std::string_view odbc, std::string& converted) {
  if (odbc.find("ORACLE ODBC DRIVER") == std::string_view::npos) return false;
  // Takes the text after the key up to the next semicolon or the end, so "UID=ann;" gives "ann". A
  // missing key gives an empty string.
  auto value = [&](std::string_view key) {
    size_t p = odbc.find(key);
    if (p == std::string_view::npos) return std::string();
    size_t start = p + key.size();
    size_t end = odbc.find(';', start);
    return std::string(odbc.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  };
  std::string server = value("SERVER="), user = value("UID="), secret = value("PWD=");
  // An empty password is accepted, but not an empty server or user; converted is then left
  // untouched.
  if (server.empty() || user.empty()) return false;
  converted = "Provider=OraOLEDB.Oracle.1;User ID=" + Q(user) + ";Data Source=" + Q(server) +
              ";Password=" + Q(secret);
  return true;
}

int DatabaseSettingsPS::CheckSourceNotEmpty(const std::string& text) {
  if (!Trim(text).empty()) return 1;
  ShowUserMessage("Please Enter A Valid Data Source", "Database Properties", MB_OK | MB_ICONEXCLAMATION);
  return 0;
}

// A failed check only clears ok, and the case still goes on to fill the string. impliedTable is
// set only for text, dBase and FoxPro files, so callers pass in fresh strings.
int DatabaseSettingsPS::BuildConnectionString(std::string& out, std::string& impliedTable) {
  int ok = 1;
  CConnectionRecord& r = *m_record;
  const std::string& path = r.filePath;
  const std::string login = ";Uid=" + Q(r.userId) + ";Pwd=;";
  switch (r.kind) {
    case connectionSampleDatabase:
      // The sample needs no input: its path is written into the record, replacing what was there.
      r.filePath = ProgramFolder() + "\\Sample.mdb";
      out = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + Q(r.filePath) + ";";
      break;
    case connectionAccess:
      ok = CheckSourceNotEmpty(path);
      out = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + Q(path) + login;
      break;
    case connectionExcel:
      ok = CheckSourceNotEmpty(path);
      out = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Q(path) + ";Extended Properties=\"" +
            (m_excelHeader ? "Excel 8.0;HDR=Yes" : "Excel 8.0;HDR=No") + "\"";
      if (path.size() >= 4 && MakeUpper(path.substr(path.size() - 4)) != ".XLS") {
        ShowInvalidSource();
        ok = 0;
      }
      break;
    case connectionExcel2007: {
      ok = CheckSourceNotEmpty(path);
      out = "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + Q(path) + ";Extended Properties=\"" +
            (m_excelHeader ? "Excel 12.0;HDR=Yes;IMEX=1" : "Excel 12.0;HDR=No;IMEX=1") + "\"";
      if (path.size() >= 4) {
        // A path of exactly four characters is compared whole, which keeps substr in range; it
        // can't match and is refused.
        std::string ext = MakeUpper(path.size() >= 5 ? path.substr(path.size() - 5) : path);
        if (ext != ".XLSX" && ext != ".XLSB" && ext != ".XLSM") {
          ShowInvalidSource();
          ok = 0;
        }
      }
      break;
    }
    case connectionText:
      ok = CheckSourceNotEmpty(path);
      // The text driver opens the folder as the database and each file as a table, with "#" for
      // the dot: "orders.csv" is the table "orders#csv".
      out = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Q(GetFolderPart(path)) +
            ";Extended Properties=\"text;HDR=No;\"";
      impliedTable = Replace(GetFileNamePart(path), ".", "#");
      break;
    case connectionDBase: {
      ok = CheckSourceNotEmpty(path);
      std::string folder = GetFolderPart(path);
      out = "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DSN=dBASE Files;DBQ=" + Q(folder) +
            ";DefaultDir=" + Q(folder) + ";DriverId=533;\"";
      impliedTable = StripFileExtension(GetFileNamePart(path), ".DBF");
      break;
    }
    case connectionFoxPro:
      ok = CheckSourceNotEmpty(path);
      impliedTable = GetFileNamePart(path);
      if (path.size() >= 4) {
        // A .dbc is a database with tables of its own, so it is opened itself and implies no
        // table. Another file is opened through its folder, with its name as the table.
        if (MakeUpper(path.substr(path.size() - 4)) == ".DBC") {
          impliedTable.clear();
          out = "Provider=VFPOLEDB.1;Data Source=" + Q(path) + ";ID=" + Q(r.userId) + ";Password=";
        } else {
          impliedTable = StripFileExtension(GetFileNamePart(path), ".DBF");
          out = "Provider=VFPOLEDB.1;Data Source=" + Q(GetFolderPart(path)) + ";ID=" + Q(r.userId) + ";Password=;";
        }
      }
      break;
    case connectionFileDsn:
      ok = CheckSourceNotEmpty(path);
      out = "FILEDSN=" + Q(path) + login;
      break;
    case connectionOdbc:
      // Connection text takes precedence over the DSN name, so the page must clear it when a DSN
      // is chosen.
      if (r.connectionText.empty()) {
        ok = CheckSourceNotEmpty(r.dataSourceName);
        out = "DSN=" + Q(r.dataSourceName) + login;
      } else {
        ok = CheckSourceNotEmpty(r.connectionText);
        out = r.connectionText + login;
      }
      break;
    case connectionDataLink:
      ok = CheckSourceNotEmpty(path);
      out = "File Name=" + Q(path) + login;
      break;
    case connectionOleDb:
      ok = CheckSourceNotEmpty(r.connectionText);
      r.userId = Trim(r.userId);
      r.userPassword = Trim(r.userPassword);
      // Without a user or password the text stands alone, so an empty login isn't added to a
      // string that may carry its own.
      out = (!r.userId.empty() || !r.userPassword.empty()) ? r.connectionText + login : r.connectionText;
      break;
    case connectionOracle:
      ok = CheckSourceNotEmpty(path);
      out = "Provider=OraOLEDB.Oracle.1;Data Source=" + Q(path) + ";User ID=" + Q(r.userId) + ";Password=;";
      break;
    // An unknown kind returns success with the string unchanged; ViewData catches this by testing
    // for an empty string.
    default:
      break;
  }
  return ok;
}

}  // namespace zt
