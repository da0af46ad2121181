// The data source settings: the connection string and implied table that a connection record's settings give.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/field_list_editor.h"
#include "database/text_schema_pages.h"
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

enum DatabaseSettingsControl : int32_t {
  kIdcDsSourceKind = 1207,
  kIdcDsFileLabel = 1208,
  kIdcDsFileName = 1210,
  kIdcDsDsnName = 1217,
  kIdcDsConnectionText = 1216,
  kIdcDsBrowse = 1211,
  kIdcDsCreate = 1213,
  kIdcDsExcelHeader = 1223,
  kIdcDsExcel2007Note = 1615,
  kIdcDsViewData = 1089,
  kIdcDsReadOnly = 1212,
  kIdcDsLoginGroup = 1406,
  kIdcDsUserLabel = 1407,
  kIdcDsUserId = 1214,
  kIdcDsPasswordLabel = 1408,
  kIdcDsPassword = 1392,
  kIdcDsTextTabs = 1022,
  kIdcDsDelimiterLabel = 1409,
  kIdcDsQualifierLabel = 1410,
  kIdcDsCharsetLabel = 1411,
  kIdcDsTextHeader = 1226,
  kIdcDsFieldGrid = 1164,
  kIdcDsInsertField = 1412,
  kIdcDsDeleteField = 1413,
  kIdcDsMoveFieldUp = 1295,
  kIdcDsMoveFieldDown = 1092,
  kIdcDsAdvanced = 1221,
  kIdcDsViewFile = 1225,
};

// The kind list's items in list order.
const std::vector<std::string>& SourceKindItems();
// A file named without its folder is the one in the folder the program was started from, as a shell takes it;
// a name with a folder, or none, stays as typed.
std::string InWorkingFolder(const std::string& typed);

class CSchemaFields;
class CViewData;

class DatabaseSettingsPS : public SchemaControls {
 public:
  // The page form: SetObject names what it edits.
  DatabaseSettingsPS() : m_record(&m_ownRecord) {}
  // The builder form over a record alone.
  DatabaseSettingsPS(CConnectionRecord& record, int excelHeader) : m_record(&record), m_excelHeader(excelHeader) {}
  DatabaseSettingsPS(const DatabaseSettingsPS&) = delete;
  DatabaseSettingsPS& operator=(const DatabaseSettingsPS&) = delete;

  // The object's connection record and Excel header flag, edited in place; fontNames (may be null) goes on to
  // the data viewer.
  int SetObject(CConnectionRecord* record, int32_t* excelHeader, int32_t internationalText,
                const std::vector<std::string>* fontNames);

  static int32_t KindFromListIndex(int index);
  static int ListIndexFromKind(int32_t kind);

  // 1 success, 0 failure (a message was shown); the string is built either way. Values that could change the
  // string's meaning are quoted; the password is never written into it (it goes to the open as its own value).
  int BuildConnectionString(std::string& connectionString, std::string& impliedTable);
  static int CheckSourceNotEmpty(const std::string& text);

  void OnInitDialog();
  void OnSetActive();
  void SaveToObject();
  // False keeps the wizard on the page.
  bool OnKillActive();
  void OnOK() { SaveToObject(); }
  void UpdateLayoutForKind(int32_t kind);
  void OnKindChanged();
  void OnFileNameChanged();
  void CheckTextFileName(const std::string& path);
  void LoadTextSchema(bool textFile);
  void OnTabChanged(int tab);
  void OnFormatChanged() { UpdateTextFormatEdits(*this); }
  void OnQualifierChanged() { UpdateTextFormatEdits(*this); }
  void OnBrowse();
  void OnViewData() { ViewData(0); }
  void ViewData(int32_t newDatabase);
  void OnCreate();
  void OnAdvanced();
  void OnViewFile();

  FieldListEditor& Fields() { return m_fields; }
  int Tab() const { return m_tab; }
  int32_t CurrentKind() { return KindFromListIndex(Sel(kIdcDsSourceKind)); }

  // The dialogs and services the page asks; the window sets them. A file prompt returns false when cancelled
  // and fills the path; the data source picker fills a database name and a connect string.
  std::function<bool(bool open, const std::string& filter, const std::string& defaultName, std::string& path)>
      m_promptFile;
  std::function<bool(std::string& databaseName, std::string& connect)> m_pickDataSource;
  std::function<bool(std::string& connectionString)> m_buildConnectionString;

 private:
  void WriteTextSchema();
  // The file that the file edit names, as the file system spells it.
  std::string TextFilePath();

  CConnectionRecord m_ownRecord;
  CConnectionRecord* m_record;
  int m_excelHeader = 0;
  int32_t* m_excelHeaderOut = nullptr;
  int32_t m_internationalText = 0;
  const std::vector<std::string>* m_fontNames = nullptr;
  bool m_initialising = false;
  std::string m_lastTextFile = "notmatched";
  FieldListEditor m_fields{false};
  int m_tab = 0;
};

}  // namespace zt
