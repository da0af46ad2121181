/*
 * Builds the short text that stands for a database link. DescribedPathOf picks the path from the
 * record, and DescribeConnection turns that path and the link's kind into the text, using
 * FileNameOfPath for kinds shown by file name. With no path, the text is a program string with a
 * suffix for the kind.
 */
#include "database/connection_description.h"

#include "resources/strings.h"

namespace zt {

namespace {

constexpr uint32_t kDatabaseString = 211;

}  // namespace

std::string FileNameOfPath(std::string_view path) {
  size_t cut = path.rfind('\\');
  if (cut == std::string_view::npos) cut = path.rfind('/');
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string DescribeConnection(const std::string& path, int32_t kind) {
  // An .xlsx link is an Excel link all the same.
  if (kind == connectionExcel2007) kind = connectionExcel;
  // Tested before the path, so the sample database has the same text whatever its path.
  if (kind == connectionSampleDatabase) return "Sample.mdb";
  if (path.empty()) {
    static const char* const kSuffixes[] = {"",        " (Access)", " (Excel)", " (Text File)", " (DBase)", " (FoxPro)",
                                            " (.dsn)", " (ODBC)",   " (.udl)",  " (OLEDB)",     " (Oracle)"};
    // Keeps the index within the table; its entry 0 only holds the place of the sample kind, which
    // has already returned.
    if (kind < connectionAccess || kind > connectionOracle) return {};
    return LoadProgramString(kDatabaseString) + kSuffixes[kind];
  }
  switch (kind) {
    case connectionAccess:
    case connectionExcel:
    case connectionText:
    case connectionDBase:
    case connectionFoxPro:
    case connectionFileDsn:
    case connectionDataLink:
    case connectionOracle:
      return FileNameOfPath(path);
    case connectionOdbc:
      return "ODBC (" + FileNameOfPath(path) + ")";
    default:
      // Reached by OLE DB links, whose text is a whole connect string that a cut at a backslash
      // would spoil, and by unknown kinds.
      return path;
  }
}

std::string DescribedPathOf(const CConnectionRecord& record) {
  if (record.kind == connectionOdbc) {
    const size_t dsn = record.connectionString.find(".dsn");
    if (dsn != std::string::npos) {
      const std::string before = record.connectionString.substr(0, dsn);
      static constexpr std::string_view kKey = "FILEDSN=";
      // The key counts only when it stands before the first ".dsn": "DSN=Parts.dsn;UID=me" has
      // none there and falls back to the file path.
      const size_t key = before.find(kKey);
      if (key != std::string::npos) return before.substr(key + kKey.size());
    }
  }
  return record.filePath;
}

}  // namespace zt
