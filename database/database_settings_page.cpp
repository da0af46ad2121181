// The data source settings page: the kind of source, its file or name, the login, and for text files the
// format and columns that go into schema.ini.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "database/access_database_creation.h"
#include "database/database_settings.h"
#include "database/source_login.h"
#include "database/source_probe.h"
#include "database/view_data.h"
#include "platform/core/durable_file.h"
#include "platform/core/regular_file.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/database/ado_errors.h"
#include "platform/database/connection_string.h"
#include "platform/database/sources/file_source.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/object_sheet.h"
#include "platform/framework/shell_launcher.h"

namespace zt {

namespace {

// The text-file controls that a file which is no text file disables.
const int32_t kTextControls[] = {kIdcDsTextHeader,         kIdcDsDelimiterLabel,     kIdcDsQualifierLabel,
                                 kIdcDsCharsetLabel,       kIdcSchemaRowsTerminated, kIdcSchemaFormat,
                                 kIdcSchemaQualifier,      kIdcSchemaCharset,        kIdcDsAdvanced,
                                 kIdcDsFieldGrid,          kIdcDsInsertField,        kIdcDsDeleteField,
                                 kIdcDsMoveFieldUp,        kIdcDsMoveFieldDown,      kIdcDsTextTabs,
                                 kIdcSchemaOtherQualifier, kIdcSchemaOtherDelimiter, kIdcDsViewFile};
// Shown for every text file, whichever tab is in front; the second tab then hides those in
// kFirstTabOnly.
const int32_t kFirstTab[] = {kIdcDsTextHeader,   kIdcSchemaRowsTerminated, kIdcDsDelimiterLabel, kIdcDsQualifierLabel,
                             kIdcDsCharsetLabel, kIdcSchemaFormat,         kIdcSchemaQualifier,  kIdcSchemaCharset};
// The header and row-termination controls are missing here because they stay on both tabs. The two
// "other" edits are here but not in kFirstTab, since they show only while their list is set to
// "other".
const int32_t kFirstTabOnly[] = {kIdcDsDelimiterLabel,     kIdcDsQualifierLabel,    kIdcDsCharsetLabel,
                                 kIdcSchemaFormat,         kIdcSchemaQualifier,     kIdcSchemaCharset,
                                 kIdcSchemaOtherQualifier, kIdcSchemaOtherDelimiter};
const int32_t kGridControls[] = {kIdcDsFieldGrid, kIdcDsInsertField, kIdcDsDeleteField, kIdcDsMoveFieldUp,
                                 kIdcDsMoveFieldDown};
// The group box around these isn't listed: it stays visible for text files under another caption.
const int32_t kLoginControls[] = {kIdcDsUserLabel, kIdcDsPasswordLabel, kIdcDsUserId, kIdcDsPassword};

// Expects the path as the program writes it and converts it with SystemPath before the check.
bool CanRead(const std::string& programPath) {
  return CheckRegularFile(SystemPath(programPath)) == RegularFileError::none;
}

}  // namespace

std::string InWorkingFolder(const std::string& typed) {
  const std::string name = Trim(typed);
  // The blanks are trimmed only to judge the name; a text with a folder goes back exactly as
  // typed. With "/home/me" as the current folder, "orders.csv" gives "/home/me/orders.csv".
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) return typed;
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  // If the current folder can't be found, the typed name is kept rather than an exception thrown.
  return ec ? typed : (here / name).string();
}

// The order is tied to KindFromListIndex and ListIndexFromKind: an item inserted or moved here
// needs both changed.
const std::vector<std::string>& SourceKindItems() {
  static const std::vector<std::string> items = {"Sample Database",
                                                 "Microsoft Access (*.mdb) ",
                                                 "Microsoft Excel (*.xls)",
                                                 "Excel 2007(*.xlsx,*.xlsm,*.xlsb)",
                                                 "Text File (*.txt,*.csv,*.tab)",
                                                 "dBase File (*.dbf)",
                                                 "Visual FoxPro  (*.dbc, *.dbf)",
                                                 "ODBC File Data Source (*.dsn)",
                                                 "ODBC : Data Source Name",
                                                 "OLE DB DataLink / UDL File (*.udl)",
                                                 "OLE DB : Connection String",
                                                 "Oracle Service Name"};
  return items;
}

// Excel 2007 stands fourth in the list, but its kind value is out of that sequence, so the items
// after it are one ahead of their kinds: index 4, text files, is kind 3, and index 11, Oracle, is
// kind 10.
int32_t DatabaseSettingsPS::KindFromListIndex(int index) {
  if (index == 3) return connectionExcel2007;
  return index > 3 ? index - 1 : index;
}

int DatabaseSettingsPS::ListIndexFromKind(int32_t kind) {
  // Tested first, because the Excel 2007 value is also above 3 and would otherwise be shifted past
  // the end of the list.
  if (kind == connectionExcel2007) return 3;
  return kind >= 3 ? kind + 1 : kind;
}

// Must run before OnInitDialog, which fills the controls from m_record. The pointers are kept, not
// copied, so the record, flag and font names must outlive their use by the page. A null record
// selects the page's own.
int DatabaseSettingsPS::SetObject(CConnectionRecord* record, int32_t* excelHeader, int32_t internationalText,
                                  const std::vector<std::string>* fontNames) {
  m_record = record ? record : &m_ownRecord;
  m_excelHeaderOut = excelHeader;
  m_excelHeader = excelHeader ? *excelHeader : 0;
  // A workbook the object already reads shows its connection as it is: whether its first row holds the names.
  if ((m_record->kind == connectionExcel || m_record->kind == connectionExcel2007) &&
      !m_record->connectionString.empty()) {
    // Parsed twice, since the value of Extended Properties is itself a list of settings: from
    // "Excel 8.0;HDR=Yes" the second pass finds HDR as "Yes" and sets the flag to 1. A missing HDR
    // gives 0.
    const ConnectionAttributes properties = ParseConnectionString(
        FindConnectionValue(ParseConnectionString(m_record->connectionString), "Extended Properties"));
    m_excelHeader = EqualsNoCase(FindConnectionValue(properties, "HDR"), "Yes") ? 1 : 0;
    if (excelHeader) *excelHeader = m_excelHeader;
  }
  m_internationalText = internationalText;
  m_fontNames = fontNames;
  return 0;
}

// Changes only visibility and captions, never what the user has entered. It reads m_tab and the
// format and qualifier lists, so these must be set before the call.
void DatabaseSettingsPS::UpdateLayoutForKind(int32_t kind) {
  Ctl(kIdcDsAdvanced).visible = kind == connectionText;
  Ctl(kIdcDsExcelHeader).visible = kind == connectionExcel || kind == connectionExcel2007;
  auto show = [&](std::initializer_list<int32_t> ids, bool on) {
    for (int32_t id : ids) Ctl(id).visible = on;
  };
  switch (kind) {
    case connectionSampleDatabase:
      // Nothing to enter here: BuildConnectionString supplies the sample's path.
      show({kIdcDsFileLabel, kIdcDsFileName, kIdcDsBrowse, kIdcDsConnectionText, kIdcDsDsnName}, false);
      break;
    case connectionOdbc:
      show({kIdcDsFileLabel, kIdcDsBrowse, kIdcDsDsnName}, true);
      show({kIdcDsFileName, kIdcDsConnectionText}, false);
      Ctl(kIdcDsFileLabel).text = "DSN Name";
      Ctl(kIdcDsBrowse).text = "Admin";
      break;
    case connectionOleDb:
      show({kIdcDsFileLabel, kIdcDsBrowse, kIdcDsConnectionText}, true);
      show({kIdcDsFileName, kIdcDsDsnName}, false);
      Ctl(kIdcDsFileLabel).text = "Connection String";
      Ctl(kIdcDsBrowse).text = "Build";
      break;
    case connectionOracle:
      // The service name shares the file name edit, so it is saved as filePath, where
      // BuildConnectionString looks for it.
      show({kIdcDsFileLabel, kIdcDsFileName}, true);
      show({kIdcDsBrowse, kIdcDsConnectionText, kIdcDsDsnName}, false);
      Ctl(kIdcDsFileLabel).text = "Service Name";
      break;
    default:
      show({kIdcDsFileLabel, kIdcDsFileName, kIdcDsBrowse}, true);
      show({kIdcDsConnectionText, kIdcDsDsnName}, false);
      Ctl(kIdcDsFileLabel).text = "File Name";
      Ctl(kIdcDsBrowse).text = "Browse";
      break;
  }
  Ctl(kIdcDsCreate).visible = kind == connectionSampleDatabase || kind == connectionAccess;
  if (kind == connectionText) {
    Ctl(kIdcDsLoginGroup).text = "Text Schema Format";
    for (int32_t id : kLoginControls) Ctl(id).visible = false;
    Ctl(kIdcDsTextTabs).visible = true;
    Ctl(kIdcDsViewFile).visible = true;
    // The whole first tab is shown before the branch below hides what the second tab doesn't use;
    // in the other order the hidden controls would come back.
    for (int32_t id : kFirstTab) Ctl(id).visible = true;
    if (m_tab == 0) {
      for (int32_t id : kGridControls) Ctl(id).visible = false;
      Ctl(kIdcSchemaOtherQualifier).visible = Sel(kIdcSchemaQualifier) == textQualifierOther;
      Ctl(kIdcSchemaOtherDelimiter).visible = Sel(kIdcSchemaFormat) == textFormatOther;
    } else {
      for (int32_t id : kFirstTabOnly) Ctl(id).visible = false;
      for (int32_t id : kGridControls) Ctl(id).visible = true;
    }
  } else {
    Ctl(kIdcDsLoginGroup).text = "Database Authentication";
    for (int32_t id : kLoginControls) Ctl(id).visible = true;
    // Advanced is skipped because the first line of this method has already set it.
    for (int32_t id : kTextControls)
      if (id != kIdcDsAdvanced) Ctl(id).visible = false;
  }
  Ctl(kIdcDsExcel2007Note).visible = kind == connectionExcel2007;
}

void DatabaseSettingsPS::OnInitDialog() {
  // While this is set, OnKindChanged returns at once; otherwise a change notice during filling
  // could clear the file name just loaded.
  m_initialising = true;
  CConnectionRecord& r = *m_record;
  Sel(kIdcDsSourceKind) = ListIndexFromKind(r.kind);
  Ctl(kIdcDsFileName).text = r.filePath;
  Ctl(kIdcDsDsnName).text = r.dataSourceName;
  Ctl(kIdcDsConnectionText).text = r.connectionText;
  Ctl(kIdcDsUserId).text = r.userId;
  Ctl(kIdcDsPassword).text = r.userPassword;
  Ctl(kIdcDsLoginGroup).text = "Database Authentication";
  Ctl(kIdcDsExcel2007Note).visible = false;
  // Set before the layout, which picks the visible text controls by tab.
  m_tab = 0;
  UpdateLayoutForKind(r.kind);
  // The file name edit must be filled by now: the argument only decides whether the name is a text
  // file, and LoadTextSchema reads the path from the edit.
  if (r.kind == connectionText) CheckTextFileName(r.filePath);
  m_initialising = false;
}

// Fills the two check boxes that OnInitDialog leaves alone. SaveToObject stores both values, so
// changes saved on leaving the page are there on return.
void DatabaseSettingsPS::OnSetActive() {
  Ctl(kIdcDsReadOnly).checked = m_record->readOnly != 0;
  Ctl(kIdcDsExcelHeader).checked = m_excelHeader != 0;
}

void DatabaseSettingsPS::SaveToObject() {
  CConnectionRecord& r = *m_record;
  // The kind is stored first because the file test below depends on it.
  r.kind = KindFromListIndex(Sel(kIdcDsSourceKind));
  // The source keeps the whole path, so that it opens wherever the label is opened from.
  const bool fileKind = r.kind != connectionSampleDatabase && r.kind != connectionOdbc && r.kind != connectionOleDb &&
                        r.kind != connectionOracle;
  // The edit gets the full path too, so the page shows what the record holds. The kinds left out
  // hold no file name there: an Oracle service name must not be joined to a folder.
  if (fileKind) Ctl(kIdcDsFileName).text = InWorkingFolder(Ctl(kIdcDsFileName).text);
  r.filePath = Ctl(kIdcDsFileName).text;
  r.readOnly = Ctl(kIdcDsReadOnly).checked ? 1 : 0;
  r.dataSourceName = Ctl(kIdcDsDsnName).text;
  r.connectionText = Ctl(kIdcDsConnectionText).text;
  m_excelHeader = Ctl(kIdcDsExcelHeader).checked ? 1 : 0;
  // The pointer is null in the builder form, which has no object flag to update.
  if (m_excelHeaderOut) *m_excelHeaderOut = m_excelHeader;
  r.userId = Ctl(kIdcDsUserId).text;
  r.userPassword = Ctl(kIdcDsPassword).text;
}

// Works from the record's path, not the edit, so SaveToObject must have run first, as it has in
// both callers.
void DatabaseSettingsPS::WriteTextSchema() {
  const std::string& path = m_record->filePath;
  std::string folder = GetFolderPart(path), file = GetFileNamePart(path);
  WriteTextFormat(folder, file, TextFormatFromControls(*this, kIdcDsTextHeader), true);
  m_fields.WriteFieldList(folder, file);
}

bool DatabaseSettingsPS::OnKillActive() {
  SaveToObject();
  std::string built, implied;
  // The record is saved by this point, but its connection string and implied table keep their old
  // values when the build fails. The schema is written last, only for a source that passed.
  if (!BuildConnectionString(built, implied)) return false;
  m_record->connectionString = built;
  m_record->impliedTable = implied;
  if (m_record->kind == connectionText) WriteTextSchema();
  return true;
}

void DatabaseSettingsPS::OnKindChanged() {
  if (m_initialising) return;
  int32_t kind = CurrentKind();
  // A path for one kind rarely suits another, so it is dropped. The three kinds left out don't use
  // this edit; Oracle does, and is cleared like a file kind.
  if (kind != connectionSampleDatabase && kind != connectionOdbc && kind != connectionOleDb)
    Ctl(kIdcDsFileName).text.clear();
  // Text left over here would win over the DSN name in BuildConnectionString.
  if (kind == connectionOdbc) Ctl(kIdcDsConnectionText).text.clear();
  UpdateLayoutForKind(kind);
}

void DatabaseSettingsPS::OnTabChanged(int tab) {
  m_tab = tab;
  // Other kinds have no tabs; for them the number is only remembered.
  if (CurrentKind() == connectionText) UpdateLayoutForKind(connectionText);
}

void DatabaseSettingsPS::OnFileNameChanged() {
  if (CurrentKind() != connectionText) return;
  std::string path = Trim(Ctl(kIdcDsFileName).text);
  // Reloading replaces the format and field list with what is on disk, so an unchanged name must
  // not trigger it, or edits not yet written would be lost. Both sides are trimmed, so added
  // blanks don't count as a change.
  if (path != m_lastTextFile) CheckTextFileName(path);
  m_lastTextFile = path;
}

void DatabaseSettingsPS::CheckTextFileName(const std::string& path) {
  std::string p = MakeLower(Trim(path));
  std::string tail = p.size() >= 4 ? p.substr(p.size() - 4) : std::string();
  // At least five characters means something must stand before the extension: "a.txt" passes and
  // ".txt" doesn't. Only the name is judged here; LoadTextSchema checks the file.
  LoadTextSchema(p.size() >= 5 && (tail == ".txt" || tail == ".csv" || tail == ".tab"));
}

// Call this only while the kind is text, since the other branch shows the first tab's controls
// whatever the kind.
void DatabaseSettingsPS::LoadTextSchema(bool textFile) {
  if (textFile) {
    const std::string path = InWorkingFolder(Ctl(kIdcDsFileName).text);
    // A text name with no readable file behind it leaves the controls as they were.
    if (!CanRead(path)) return;
    for (int32_t id : kTextControls) Ctl(id).enabled = true;
    std::string folder = GetFolderPart(path), file = GetFileNamePart(path);
    ShowTextFormat(*this, ReadTextFormat(folder, file), kIdcDsTextHeader);
    m_fields.ReadFieldList(folder, file);
    // These two edits belong to the first tab, so they are hidden again after the format is shown
    // while the second tab is in front.
    if (m_tab != 0) {
      Ctl(kIdcSchemaOtherDelimiter).visible = false;
      Ctl(kIdcSchemaOtherQualifier).visible = false;
    }
  } else {
    for (int32_t id : kTextControls) Ctl(id).enabled = false;
    for (int32_t id : kFirstTab) Ctl(id).visible = true;
    for (int32_t id : kGridControls) Ctl(id).visible = false;
    // The controls have just been put back to the first tab, and m_tab must agree or the next
    // layout would show the grid.
    m_tab = 0;
  }
}

void DatabaseSettingsPS::OnBrowse() {
  int32_t kind = CurrentKind();
  // Indexed by kind value, not list position, which is why Excel 2007 comes last. A null entry
  // marks a kind that has no file to browse for.
  static const char* const kFilters[] = {nullptr,
                                         "Microsoft Access (*.mdb)|*.mdb|",
                                         "Microsoft Excel (*.xls)|*.xls|",
                                         "Text File (*.txt,*.csv,*.tab)|*.txt;*.csv;*.tab|",
                                         "dBase File (*.dbf)|*.dbf|",
                                         "Visual FoxPro  (*.dbc, *.dbf)|*.dbc;*.dbf|",
                                         "ODBC File Data Source (*.dsn)|*.dsn|",
                                         nullptr,
                                         "OLE DB DataLink / UDL File (*.udl)|*.udl|",
                                         nullptr,
                                         nullptr,
                                         "Microsoft Excel 2007(*.xlsx,*.xlsm;*.xlsb)|*.xlsx;*.xlsm;*.xlsb|"};
  // The range test also covers a list with no selection, where an index of -1 gives kind -1.
  if (kind >= 0 && kind <= connectionExcel2007 && kFilters[kind]) {
    std::string path;
    if (!m_promptFile || !m_promptFile(true, kFilters[kind], "", path)) return;
    if (MakeLower(GetFileNamePart(path)) == "input.txt") {
      ShowUserMessage(
          "Zentagra cannot work with a text file of name 'input.txt'. Please rename the text file and try again.",
          "Note", MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    Ctl(kIdcDsFileName).text = path;
    // Called directly so that a browsed text file has its schema loaded; for other kinds it does
    // nothing.
    OnFileNameChanged();
  } else if (kind == connectionOdbc) {
    std::string name, connect;
    if (!m_pickDataSource || !m_pickDataSource(name, connect)) return;
    // The search includes the leading semicolon, five characters in all. In
    // "ODBC;DSN=Sales;UID=ann" the match is at 4, the name starts at 9 and ends before 14, giving
    // "Sales".
    size_t at = connect.find(";DSN=");
    if (at != std::string::npos) {
      size_t start = at + 5, end = connect.find(';', start);
      std::string dsn = Trim(connect.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (!dsn.empty()) {
        Ctl(kIdcDsDsnName).text = dsn;
        // Cleared so that BuildConnectionString uses the DSN name. A blank DSN leaves both edits
        // as they were.
        Ctl(kIdcDsConnectionText).text.clear();
      }
      return;
    }
    std::string converted;
    bool oracle = ConvertOracleConnectString(connect, converted);
    Ctl(kIdcDsDsnName).text = name;
    // With no DSN in it, the whole connect string becomes the connection text, which then takes
    // precedence over the name above.
    Ctl(kIdcDsConnectionText).text = oracle ? converted : connect;
    if (oracle) {
      // A converted string is for OLE DB, so the kind must follow it. OnKindChanged clears the
      // connection text only for ODBC, so the text set above survives.
      Sel(kIdcDsSourceKind) = ListIndexFromKind(connectionOleDb);
      OnKindChanged();
    }
  } else if (kind == connectionOleDb) {
    std::string text = Ctl(kIdcDsConnectionText).text;
    if (m_buildConnectionString && m_buildConnectionString(text)) Ctl(kIdcDsConnectionText).text = text;
  }
}

// Saves the page, tries the source with a connection of its own, and opens the viewer only if that
// works. newDatabase is 0 from the button and 1 from OnCreate, and goes to the viewer as
// m_addRecords.
void DatabaseSettingsPS::ViewData(int32_t newDatabase) {
  SaveToObject();
  std::string built, implied;
  if (!BuildConnectionString(built, implied)) return;
  if (Trim(built).empty()) {
    ShowUserMessage("Please Enter A Valid Data Source", "Zentagra", MB_OK);
    return;
  }
  {
    // The inner block ends the probe and the quiet setting before the viewer opens.
    QuietDatabaseErrors quiet;
    CAdoDatabase probe;
    std::string loginError;
    bool opened = OpenSourceConnection(probe, *m_record, built, &loginError);
    if (!opened) {
      // The login's own error text is preferred; the last database error is used only when that is
      // empty.
      ShowUserMessage(InvalidSourceMessage(loginError.empty() ? g_lastDatabaseErrorText : loginError,
                                           m_record->kind == connectionFoxPro
                                               ? "Invalid Data Source.\n\nPlease check that FoxPro OLE DB Drivers "
                                                 "are installed."
                                               : "Invalid Data Source"),
                      "Zentagra", MB_OK);
      g_lastDatabaseErrorCode = 0;
      return;
    }
    // An open that reports success but leaves an error code still counts as failed. The code is
    // reset on each way out, so an old error isn't taken for a new one.
    if (g_lastDatabaseErrorCode != 0) {
      ShowUserMessage("Error Connecting To Data Source", "Zentagra", MB_OK);
      g_lastDatabaseErrorCode = 0;
      return;
    }
    probe.Close();
    g_lastDatabaseErrorCode = 0;
  }
  // The schema must be on disk before the viewer reads the file, and is written only once the
  // source has opened.
  if (m_record->kind == connectionText) WriteTextSchema();
  CViewData viewer;
  viewer.SetSource(m_record, m_internationalText, built, implied, m_fontNames);
  viewer.m_addRecords = newDatabase;
  RunDialog(viewer);
}

void DatabaseSettingsPS::OnCreate() {
  std::string path;
  if (!m_promptFile || !m_promptFile(false, "Access Database (*.mdb)|*.mdb|", "database.mdb", path)) return;
  std::string name = GetFileNamePart(path);
  size_t dot = name.rfind('.');
  // Only the file name is searched, so a dot in a folder doesn't count. "sales" becomes
  // "sales.mdb", "sales.v2" becomes "sales.v2.mdb", and "sales.MDB" stays.
  if (dot == std::string::npos || MakeLower(name.substr(dot + 1)) != "mdb") path += ".mdb";
  CSchemaFields define(true);
  define.OnInitDialog();
  // A cancelled Define Fields or a failed creation keeps the file that the user chose to replace.
  if (!RunDialog(define)) return;
  // Made beside the file and put in its place whole (durable_file.h).
  FileReplacement replacement;
  // The database is created under the temporary path, never the chosen one. If Begin fails,
  // creation is skipped and the outcome is left to Commit.
  if (replacement.Begin(SystemPath(path)) &&
      !CreateAccessDatabase(replacement.TempPath(), "Table1", define.Fields().Grid(), "No Fields Defined.", "Note"))
    return;
  if (!replacement.Commit()) {
    ShowUserMessage("The new database could not be saved as " + path + ".", "Note", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  Sel(kIdcDsSourceKind) = ListIndexFromKind(connectionAccess);
  UpdateLayoutForKind(connectionAccess);
  // Set after the kind, because a kind change handled by OnKindChanged clears this edit.
  Ctl(kIdcDsFileName).text = path;
  SaveToObject();
  ViewData(1);
}

void DatabaseSettingsPS::OnAdvanced() {
  // Trimmed after the folder is added, because InWorkingFolder returns a path with a folder
  // untrimmed.
  std::string path = Trim(InWorkingFolder(Ctl(kIdcDsFileName).text));
  if (path.empty()) {
    ShowUserMessage("Please Enter A Valid Data Source", "Database Properties", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!CanRead(path)) {
    ShowUserMessage("Please Enter A Valid Text Data Source", "Database Properties", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::string folder = GetFolderPart(path), file = GetFileNamePart(path);
  CSchemaNumber number;
  CSchemaCurrency currency;
  CSchemaDate date;
  // Each page needs its folder and file before its OnInitDialog runs.
  number.SetFile(folder, file);
  currency.SetFile(folder, file);
  date.SetFile(folder, file);
  // The backup comes before the pages are initialised and can write. EndSchemaEditing then gets
  // both whether a schema existed and whether the sheet was accepted, so it can finish or undo the
  // edit.
  bool existed = BackupSchemaFile(folder);
  number.OnInitDialog();
  currency.OnInitDialog();
  date.OnInitDialog();
  CObjectSheet sheet("CBarcodePropertySheet", "Text File Schema");
  sheet.AddPage("CSchemaNumber", &number);
  sheet.AddPage("CSchemaCurrency", &currency);
  sheet.AddPage("CSchemaDate", &date);
  // Handlers are added in the same order as the pages. They refer to the local page objects, which
  // live until the sheet has closed.
  sheet.AddPageHandler(nullptr, [&] { number.OnOK(); });
  sheet.AddPageHandler(nullptr, [&] { currency.OnOK(); });
  sheet.AddPageHandler(nullptr, [&] { date.OnOK(); });
  bool ok = sheet.DoModal();
  EndSchemaEditing(folder, existed, ok);
}

std::string DatabaseSettingsPS::TextFilePath() {
  return SystemPath(Trim(InWorkingFolder(Ctl(kIdcDsFileName).text)));
}

void DatabaseSettingsPS::OnViewFile() {
  // Only a plain file that cannot run: a program or a launcher named here must never start.
  std::string path = TextFilePath();
  struct stat info {};
  // stat follows links, so a link is judged by its target. Any one execute bit is enough to
  // refuse: mode 0644 passes and 0755 doesn't. Launchers are refused by extension, since they need
  // no execute bit to be recognised.
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || MakeLower(path).ends_with(".desktop"))
    return;
  std::error_code ec;
  // A file URI needs a full path, so a relative one is completed first. An empty URI opens
  // nothing.
  std::string uri = FileUri(std::filesystem::absolute(path, ec).string());
  if (!uri.empty()) ShellLauncher().OpenUri(uri);
}

}  // namespace zt
