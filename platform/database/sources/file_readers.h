// The readers of file data sources. Paths are UTF-8; each throws CComError with a message that says what is
// wrong with the file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/database/sources/file_source.h"

namespace zt {

// The folder's .txt, .csv and .tab files and the files that its schema.ini names, as tables "name#ext";
// header: the first line holds the column names where schema.ini does not say.
std::unique_ptr<FileTableSource> OpenTextFolder(const std::string& folder, bool header);
// Worksheets as tables "Name$"; an .xlsx workbook's names that stand for one rectangle of a sheet as tables named
// as they are.
std::unique_ptr<FileTableSource> OpenXlsxWorkbook(const std::string& path, bool header);
std::unique_ptr<FileTableSource> OpenXlsWorkbook(const std::string& path, bool header);
// A compound file that holds an Office 2007 package encrypted with a password (its EncryptedPackage stream).
bool IsEncryptedPackage(const std::string& path);
// An Excel binary workbook (.xlsb): worksheets and names as for .xlsx.
std::unique_ptr<FileTableSource> OpenXlsbWorkbook(const std::string& path, bool header);
// The folder's .dbf files, dBASE and FoxPro, as tables named without the extension.
std::unique_ptr<FileTableSource> OpenDbfFolder(const std::string& folder);
// One .dbf file of the folder (its memo file found beside it): its fields under the names the file holds, and a
// reader of its records from the file as they are walked.
std::unique_ptr<TableRowReader> OpenDbfRows(const std::string& folder, const std::string& file,
                                            std::vector<AdoField>& fields);
// How many records the file's reader gives, its deleted ones left out.
int64_t CountDbfRecords(const std::string& folder, const std::string& file);
// A FoxPro database container (.dbc): the tables it names, read from the files its rows give them, their fields
// under the container's long names.
std::unique_ptr<FileTableSource> OpenDbcContainer(const std::string& path);
// The tables of an ODBC source, read through its driver and copied whole (for drivers that bind no parameters).
std::unique_ptr<FileTableSource> OpenCopiedOdbcSource(const std::string& connect, const std::string& user,
                                                      const std::string& password);
// The initialisation string of a data-link file (UTF-16 with a byte-order mark, or 8-bit), in program text.
std::string ReadDataLinkFile(const std::string& path);

}  // namespace zt
