/*
 * Decides from the parsed keys of a connection string how its data is reached.
 * RouteConnectionString fills route.files with an opened table source or route.reopen with another
 * connection string, and gives nullopt for a string it does not route. Its cases run in a fixed
 * order, each returning before the next: folder drivers, data source names, path checks, the
 * Driver key, data link files, then the provider. The helpers above it pick the reader for a
 * workbook, a dBASE or FoxPro source, or an Access file.
 */
#include "platform/database/sources/source_routes.h"

#include <filesystem>
#include <fstream>

#include "platform/core/regular_file.h"
#include "platform/core/settings.h"
#include "platform/core/text.h"
#include "platform/database/ado_connection.h"
#include "platform/database/ado_errors.h"
#include "platform/database/odbc_profile.h"
#include "platform/database/sources/file_readers.h"

namespace zt {

namespace {

bool StartsNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The search stops at the last dot or separator, whichever comes later, so "book.xlsx" gives
// ".XLSX" while "v1.2/book" gives nothing.
std::string Extension(const std::string& path) {
  size_t dot = path.find_last_of("./\\");
  return dot == std::string::npos || path[dot] != '.' ? "" : MakeUpper(path.substr(dot));
}

// Without HDR=Yes there is no header row, the opposite of the default in TextHeader.
bool HeaderFrom(const ConnectionAttributes& inner) { return EqualsNoCase(FindConnectionValue(inner, "HDR"), "Yes"); }

// The first word of Extended Properties ("Excel 8.0", "text", "dBASE IV").
std::string PropertyKind(const std::string& properties) {
  // Takes everything up to the first semicolon: "Excel 8.0;HDR=Yes" gives "EXCEL 8.0". Where there
  // is no semicolon, npos makes substr take the whole string.
  size_t end = properties.find(';');
  return MakeUpper(Trim(properties.substr(0, end)));
}

// A known extension picks the reader without a look at the content; only other names are judged by
// their first bytes.
std::unique_ptr<FileTableSource> OpenWorkbook(const std::string& source, bool header) {
  std::string path = SystemPath(source);
  std::string ext = Extension(source);
  // libzip and libgsf would wait for a FIFO's writer before any check of their own; a missing file they name.
  if (CheckRegularFile(path) == RegularFileError::notAFile) RequireRegularFile(path);
  if (ext == ".XLSB") return OpenXlsbWorkbook(path, header);
  if (ext == ".XLSX" || ext == ".XLSM") return OpenXlsxWorkbook(path, header);
  if (ext == ".XLS") return OpenXlsWorkbook(path, header);
  // A zip package (.xlsx) starts with "PK"; anything else is tried as a binary workbook.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CComError(kHrFail, "'" + path + "' cannot be opened.");
  // The zeros matter for a file shorter than two bytes: it then compares as no zip package and
  // goes to the binary reader.
  char head[2] = {};
  in.read(head, 2);
  return head[0] == 'P' && head[1] == 'K' ? OpenXlsxWorkbook(path, header) : OpenXlsWorkbook(path, header);
}

std::unique_ptr<FileTableSource> OpenDbfSource(const std::string& source) {
  if (Extension(source) == ".DBC") return OpenDbcContainer(SystemPath(source));
  std::string folder = SystemPath(source);
  std::error_code ec;
  // A path that is no directory is taken as a table file and its parent folder is opened:
  // "data/sales.dbf" opens "data". The error_code overload keeps a failed lookup from throwing.
  if (!std::filesystem::is_directory(folder, ec)) folder = std::filesystem::path(folder).parent_path().string();
  return OpenDbfFolder(folder);
}

std::unique_ptr<FileTableSource> OpenAccessFile(const std::string& path, const std::string& user,
                                                const std::string& password) {
  std::string setting = GetProfileString("Database", kAccessConnectSetting, kDefaultAccessConnect);
  try {
    // The path is appended directly to the setting, so the setting has to end just where a path
    // belongs, as after "DBQ=".
    return OpenCopiedOdbcSource(setting + Replace(path, "\\", "/"), user, password);
  } catch (const CComError& e) {
    // Only with the default setting is the driver known, so only then can the message name its
    // package; otherwise it points to the setting. Both keep the error code and the driver's own
    // text.
    if (setting == kDefaultAccessConnect)
      throw CComError(e.Error(), "'" + path +
                                     "' is not an SQLite database and could not be read through the "
                                     "MDBTools ODBC driver (package odbc-mdbtools).\n" +
                                     e.Description());
    throw CComError(e.Error(), "'" + path + "' could not be read through the driver of the setting " +
                                   kAccessConnectSetting + ".\n" + e.Description());
  }
}

// An Access file that exists and is not SQLite goes through the Access driver; nothing for the others.
bool IsForeignAccessFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::string system = SystemPath(path);
  // A missing file gives false too, so RouteConnectionString answers nullopt for it rather than
  // trying the Access driver.
  return std::filesystem::is_regular_file(system, ec) && !IsSqliteFile(system);
}

// The drivers Windows has for folders of files, as data: the data source it sets up for each and a word of the
// driver's names ("Microsoft dBase Driver (*.dbf)", "Microsoft Access Text Driver (*.txt, *.csv)").
struct FileDriver {
  const char* dataSource;
  const char* driverWord;
  bool text;  // text files, else dBASE tables
};
// The driver words are matched without regard to case and anywhere in the name, so "dBASE" finds
// "Microsoft dBase Driver (*.dbf)".
constexpr FileDriver kFileDrivers[] = {{"dBASE Files", "dBASE", false}, {"Text Files", "Text Driver", true}};

bool ContainsNoCase(const std::string& text, const char* word) {
  return MakeUpper(text).find(MakeUpper(word)) != std::string::npos;
}

// A DSN has to match the whole name and counts only while no ODBC data source of that name is
// defined, so a defined one takes precedence. The Driver value needs only to contain the word. The
// result points into the constant table, so nobody frees it.
const FileDriver* FindFileDriver(const ConnectionAttributes& attrs) {
  const std::string dsn = Trim(FindConnectionValue(attrs, "DSN")), driver = FindConnectionValue(attrs, "Driver");
  for (const FileDriver& f : kFileDrivers)
    if ((EqualsNoCase(dsn, f.dataSource) && !OdbcDataSourceDefined(dsn)) || ContainsNoCase(driver, f.driverWord))
      return &f;
  return nullptr;
}

// Whether the first line of a text file names its columns: the text driver's own keys, else its default (yes);
// schema.ini says it for a file it describes.
bool TextHeader(const ConnectionAttributes& attrs) {
  // The first key with a value decides, even when it says no: ColNameHeader=False with HDR=Yes
  // gives false.
  for (const char* key : {"ColNameHeader", "FirstRowHasNames", "HDR"}) {
    const std::string value = Trim(FindConnectionValue(attrs, key));
    if (!value.empty())
      return EqualsNoCase(value, "Yes") || EqualsNoCase(value, "True") || value == "1" || value == "01";
  }
  return true;
}

// Writes the attributes back as a connection string in their given order, leaving out the named
// keys whatever their case.
std::string Without(const ConnectionAttributes& attributes, std::initializer_list<std::string_view> keys) {
  std::string out;
  for (const auto& [k, v] : attributes) {
    bool skip = false;
    for (auto key : keys) skip = skip || EqualsNoCase(k, key);
    if (!skip) out += k + "=" + QuoteConnectionValue(v) + ";";
  }
  return out;
}

}  // namespace

// An empty description lets the path pass, and a folder passes only where the caller allows one.
// The comparison depends on the exact wording "a folder" from DescribeFileKind. Values starting
// with "file:" are not checked at all.
void RefuseUnreadableDataPath(const std::string& programPath, bool folder) {
  if (programPath.empty() || programPath.rfind("file:", 0) == 0) return;
  const std::string path = SystemPath(programPath);
  const std::string kind = DescribeFileKind(path);
  if (kind.empty() || (folder && kind == "a folder")) return;
  throw CComError(kHrFail, "'" + path + "' cannot be read: it is " + kind + ", not a regular file.");
}

// A null result means that neither folder driver is named, and callers then try other routes; a
// driver named without a folder throws instead. DBQ wins over DefaultDir.
std::unique_ptr<FileTableSource> OpenFileDataSource(const ConnectionAttributes& attrs) {
  const FileDriver* driver = FindFileDriver(attrs);
  if (!driver) return nullptr;
  std::string folder = FindConnectionValue(attrs, "DBQ");
  if (folder.empty()) folder = FindConnectionValue(attrs, "DefaultDir");
  if (Trim(folder).empty()) {
    const std::string dsn = Trim(FindConnectionValue(attrs, "DSN"));
    // Each branch opens the quotation mark that the shared text after it closes.
    throw CComError(kHrFail, "The ODBC " + (dsn.empty() ? "driver \"" + FindConnectionValue(attrs, "Driver")
                                                        : "data source \"" + dsn) +
                                 "\" names no folder of files: DBQ= or DefaultDir= names it.");
  }
  RefuseUnreadableDataPath(folder, true);
  return driver->text ? OpenTextFolder(SystemPath(folder), TextHeader(attrs)) : OpenDbfSource(folder);
}

void RefuseUnreadableDataPaths(const ConnectionAttributes& attrs) {
  RefuseUnreadableDataPath(FindConnectionValue(attrs, "File Name"));
  // A folder is allowed here only for the folder drivers. When RouteConnectionString calls this,
  // OpenFileDataSource has already answered those, so there a folder in Dbq is refused.
  RefuseUnreadableDataPath(FindConnectionValue(attrs, "Dbq"), FindFileDriver(attrs) != nullptr);
  const std::string provider = Trim(FindConnectionValue(attrs, "Provider"));
  const std::string properties = FindConnectionValue(attrs, "Extended Properties");
  const std::string kind = PropertyKind(properties);
  // text and dBASE sources are folders (dBASE and FoxPro also a table or container file)
  const bool folder = StartsNoCase(provider, "VFPOLEDB") || kind == "TEXT" || kind.rfind("DBASE", 0) == 0;
  // other providers' Data Source names a server
  if (provider.empty() || StartsNoCase(provider, "Microsoft.Jet.OLEDB") ||
      StartsNoCase(provider, "Microsoft.ACE.OLEDB") || StartsNoCase(provider, "VFPOLEDB"))
    RefuseUnreadableDataPath(FindConnectionValue(attrs, "Data Source"), folder);
  if (StartsNoCase(provider, "MSDASQL")) {
    // For MSDASQL the Extended Properties hold a whole ODBC string of their own, so its paths are
    // found only after a second parse.
    const ConnectionAttributes inner = ParseConnectionString(properties);
    RefuseUnreadableDataPath(FindConnectionValue(inner, "DBQ"), true);
    RefuseUnreadableDataPath(FindConnectionValue(inner, "DefaultDir"), true);
  }
}

std::optional<SourceRoute> RouteConnectionString(const ConnectionAttributes& attrs, const std::string& user,
                                                 const std::string& password) {
  SourceRoute route;
  // This has to come before the DSN test below, which would otherwise return nullopt for
  // "DSN=dBASE Files" before its folder was opened.
  if ((route.files = OpenFileDataSource(attrs))) return route;
  if (HasConnectionKey(attrs, "DSN") || HasConnectionKey(attrs, "FILEDSN")) return std::nullopt;
  RefuseUnreadableDataPaths(attrs);
  std::string driver = FindConnectionValue(attrs, "Driver");
  std::string provider = Trim(FindConnectionValue(attrs, "Provider"));

  if (!driver.empty()) {
    // Other drivers are not routed here. The text driver's name has "Text" between "Access" and
    // "Driver", so it would not match, and the folder drivers were answered above anyway.
    if (driver.find("Microsoft Access Driver") == std::string::npos) return std::nullopt;
    std::string path = FindConnectionValue(attrs, "Dbq");
    if (!IsForeignAccessFile(path)) return std::nullopt;
    // The user and password passed in win over Uid and Pwd in the string, each on its own.
    route.files = OpenAccessFile(path, user.empty() ? FindConnectionValue(attrs, "Uid") : user,
                                 password.empty() ? FindConnectionValue(attrs, "Pwd") : password);
    return route;
  }

  std::string dataLink = FindConnectionValue(attrs, "File Name");
  if (provider.empty() && !dataLink.empty()) {
    route.reopen = ReadDataLinkFile(SystemPath(dataLink));
    if (Trim(route.reopen).empty())
      throw CComError(kHrFail, "The data link file '" + dataLink + "' holds no connection string.");
    // Uid and Pwd given beside the file name are appended to the string read from the file;
    // without this they would be lost, as only route.reopen is returned.
    for (const char* key : {"Uid", "Pwd"}) {
      std::string value = FindConnectionValue(attrs, key);
      if (!value.empty()) route.reopen += std::string(";") + key + "=" + QuoteConnectionValue(value);
    }
    return route;
  }
  if (provider.empty()) return std::nullopt;

  std::string source = FindConnectionValue(attrs, "Data Source");
  std::string properties = FindConnectionValue(attrs, "Extended Properties");
  ConnectionAttributes inner = ParseConnectionString(properties);
  if (StartsNoCase(provider, "Microsoft.Jet.OLEDB") || StartsNoCase(provider, "Microsoft.ACE.OLEDB")) {
    std::string kind = PropertyKind(properties);
    // A prefix is tested because a version follows the word, as in "Excel 8.0" or "dBASE IV"; text
    // has none and is compared whole.
    if (kind.rfind("EXCEL", 0) == 0) {
      route.files = OpenWorkbook(source, HeaderFrom(inner));
    } else if (kind == "TEXT") {
      route.files = OpenTextFolder(SystemPath(source), HeaderFrom(inner));
    } else if (kind.rfind("DBASE", 0) == 0) {
      route.files = OpenDbfSource(source);
    } else if (IsForeignAccessFile(source)) {
      route.files = OpenAccessFile(source, user, password);
    } else {
      // Reached for an SQLite file, a missing one or an empty Data Source, when the properties
      // name no other format.
      return std::nullopt;
    }
    return route;
  }
  if (StartsNoCase(provider, "MSDASQL")) {
    route.files = OpenFileDataSource(inner);
    // The nested properties are the ODBC string to open. Where there are none, the ODBC keys stand
    // in the outer string, which is reused without the two keys meant for the provider.
    if (!route.files)
      route.reopen = properties.empty() ? Without(attrs, {"Provider", "Persist Security Info"}) : properties;
    return route;
  }
  if (StartsNoCase(provider, "VFPOLEDB")) {
    // The Data Source may be a folder, a table file or a .DBC container; OpenDbfSource tells them
    // apart.
    route.files = OpenDbfSource(source);
    return route;
  }
  if (StartsNoCase(provider, "OraOLEDB")) {
    std::string setting = GetProfileString("Database", kServiceConnectSetting, "");
    if (Trim(setting).empty())
      throw CComError(kHrFail, std::string("Oracle service names are reached through ODBC: name the ODBC string "
                                           "they are appended to in the setting ") +
                                   kServiceConnectSetting + " of the section Database.");
    // The service name completes the setting: "Driver=X;DBQ=" and "SALES" give
    // "Driver=X;DBQ=SALES", and the credentials follow, each after its own semicolon.
    route.reopen = setting + source;
    std::string id = FindConnectionValue(attrs, "User ID"), secret = FindConnectionValue(attrs, "Password");
    if (!id.empty()) route.reopen += ";UID=" + QuoteConnectionValue(id);
    if (!secret.empty()) route.reopen += ";PWD=" + QuoteConnectionValue(secret);
    return route;
  }
  // A provider that no case above matches is an error, whereas a string without any provider gave
  // nullopt earlier.
  throw CComError(kHrFail, "The provider '" + provider + "' is not available here.");
}

}  // namespace zt
