// The Select Records dialog's handlers: the grid, the selection edit, quick search and Filter and Sort.
#include <algorithm>

#include "database/database_info_page.h"
#include "database/database_settings.h"
#include "database/filter_dialog.h"
#include "database/filter_sort_query.h"
#include "database/record_grid_face.h"
#include "database/schema_tables.h"
#include "database/select_records.h"
#include "database/source_login.h"
#include "platform/core/text.h"
#include "platform/database/ado_errors.h"
#include "platform/framework/object_sheet.h"

namespace zt {

namespace {

// The stored text of a full selection; the edit shows the range itself, such as "1-12".
constexpr char kAll[] = "All";

// "[items]" becomes "items"; text of three characters or fewer is returned unchanged.
std::string StripBrackets(const std::string& table) {
  if (table.size() > 3 && table.front() == '[' && table.back() == ']') return table.substr(1, table.size() - 2);
  return table;
}

// Sets the filter message for the opens it guards.
class FilterSqlErrorScope {
 public:
  // The flag is global and goes back to 0 even when an open throws. Scopes must not nest, as the
  // inner one would clear the flag while the outer is still running.
  FilterSqlErrorScope() { g_filterSqlError = 1; }
  ~FilterSqlErrorScope() { g_filterSqlError = 0; }
  FilterSqlErrorScope(const FilterSqlErrorScope&) = delete;
  FilterSqlErrorScope& operator=(const FilterSqlErrorScope&) = delete;
};

}  // namespace

void CSelectRecordsDlg::NewRecords() {
  // Assigned in place, so the pointer the grid got from Bind still points at the dialog's current
  // recordset.
  m_recordset = CAdoRecordset(&m_database);
  m_recordset.SetForwardOnly(true);
}

bool CSelectRecordsDlg::OpenTable(const std::string& table) {
  if (m_recordset.IsOpen()) m_recordset.Close();
  NewRecords();
  // The 2 goes with a table name; LoadSearchFields opens SQL text with 1.
  return m_database.IsOpen() && m_recordset.Open(table, 2);
}

void CSelectRecordsDlg::ShowRecords(bool caption, const std::string& table) {
  if (!m_grid) {
    m_recordCount = std::max<int32_t>(1, static_cast<int32_t>(m_recordset.GetRecordCount()));
    return;
  }
  if (caption) m_grid->SetCaption(table);
  // m_recordset keeps its address when it is reopened, so the grid is taken through null and then
  // bound anew.
  m_grid->Bind(nullptr);
  m_grid->Bind(&m_recordset);
  m_grid->Refresh();
  m_recordCount = std::max<int32_t>(1, static_cast<int32_t>(m_recordset.GetRecordCount()));
}

void CSelectRecordsDlg::EnableQuickSearch(bool on) {
  for (int32_t id : {kIdcQuickSearchColumn, kIdcQuickSearchValue, kIdcQuickSearchGo}) Ctl(id).enabled = on;
}

// The records are opened before the selection is read, because parsing needs m_recordCount: "20"
// on a table of 12 records is shown as "12". A filter in use turns quick search off even if its
// query does not open. A failed connection skips the records but still sets up the selection and
// the search columns.
void CSelectRecordsDlg::OnInitDialog() {
  m_openError.clear();
  const CConnectionRecord noLogin;
  const bool connected =
      OpenSourceConnection(m_database, m_source ? *m_source : noLogin, m_connectionString, &m_openError);
  if (connected) {
    NewRecords();
    if (m_useFilterStatement && m_view && m_view->settings) {
      if (OpenFilterSortRecords(m_recordset, *m_view->settings, m_table)) {
        ShowRecords(true, m_table);
        if (m_grid) m_grid->LockColumns();
      }
      EnableQuickSearch(false);
    } else {
      if (m_recordset.Open(m_table, 2)) {
        ShowRecords(true, m_table);
        if (m_grid) m_grid->LockColumns();
      }
      EnableQuickSearch(true);
    }
  }
  if (m_internationalText) {
    m_gridFace = RecordGridFace(m_view ? m_view->fontNames : std::vector<std::string>());
    if (m_grid) m_grid->SetGridFont(m_gridFace, 10);
  }
  if (m_selectionText == kAll) {
    SelectAllRecords();
  } else if (m_selectionText.empty()) {
    ClearSelection();
  } else {
    ParseSelection(m_selectionText);
    RefreshSelection();
  }
  LoadSearchFields(true);
}

// Changes only the grid and the edit. m_selectionText and m_selectedRecords keep their values
// until ReadGridSelection runs, directly or through OnRefresh and OnOK.
void CSelectRecordsDlg::SelectAllRecords() {
  if (!m_recordset.IsOpen()) return;
  const int32_t count = static_cast<int32_t>(m_recordset.GetRecordCount());
  if (m_grid) {
    m_grid->ClearSelectedRecords();
    // For an empty table the range would be 1 to 0, so the grid is not asked to select anything.
    if (count > 0) m_grid->SelectRecords(1, count);
  }
  Ctl(kIdcSelectionEdit).text = count == 0 ? "" : count == 1 ? "1" : Format("1-%d", count);
}

void CSelectRecordsDlg::ClearSelection() {
  if (m_recordset.IsOpen() && m_grid) m_grid->ClearSelectedRecords();
  Ctl(kIdcSelectionEdit).text.clear();
}

void CSelectRecordsDlg::ApplyRangesToGrid() {
  // This empties the edit as well, so the text has to be written back afterwards, as
  // RefreshSelection does with ReadGridSelection(1).
  ClearSelection();
  if (!m_grid) return;
  for (size_t i = 0; i < m_rangeStarts.size(); ++i) m_grid->SelectRecords(m_rangeStarts[i], m_rangeEnds[i]);
}

// Rebuilds the list, the text and the partial flag from the grid; mode 1 also writes the edit. The
// numbers are sorted first because FormatRecordRanges finds runs by comparing neighbours.
void CSelectRecordsDlg::ReadGridSelection(int mode) {
  std::vector<int32_t> numbers = m_grid ? m_grid->SelectedRecords() : std::vector<int32_t>();
  std::sort(numbers.begin(), numbers.end());
  m_selectedRecords.assign(1, 0);
  m_selectedRecords.insert(m_selectedRecords.end(), numbers.begin(), numbers.end());
  const std::string text = FormatRecordRanges(m_selectedRecords);
  if (mode == 1) Ctl(kIdcSelectionEdit).text = text;
  m_selectionText = text;
  m_partialSelection = 0;
  if (m_recordset.IsOpen()) {
    const int64_t n = static_cast<int64_t>(m_selectedRecords.size());
    const int64_t c = m_recordset.GetRecordCount();
    // Rows 2, 3 and 5 of 12 make n = 4, which is partial. All 12 make n = 13 = c + 1, so
    // m_selectionText becomes "All" while the edit keeps "1-12".
    m_partialSelection = (n != c + 1 && n >= 1 && n - 1 < c) ? 1 : 0;
  }
  if (m_partialSelection == 0) m_selectionText = kAll;
}

// Sends the ranges through the grid and reads them back, which merges overlaps when the grid holds
// each record once: "9-3,5" returns as "3-9".
void CSelectRecordsDlg::RefreshSelection() {
  if (m_grid) m_grid->Refresh();
  ApplyRangesToGrid();
  ReadGridSelection(1);
}

void CSelectRecordsDlg::OnRefresh() {
  ParseSelection(Ctl(kIdcSelectionEdit).text);
  RefreshSelection();
}

bool CSelectRecordsDlg::OnOK() {
  // Parses the edit again, so text typed without a refresh counts too. An empty edit selects
  // record 1, as ParseSelection never leaves the ranges empty.
  OnRefresh();
  return true;
}

void CSelectRecordsDlg::OnClose() { CloseDatabase(); }

void CSelectRecordsDlg::OnFilterAndSort() {
  if (!m_view || !m_view->settings) return;
  DatabaseInfoPS info;
  info.m_source = m_source;
  info.m_table = m_view->table;
  // Both pages are declared before the sheet that is given their addresses, so they outlive it.
  CFilterDlg filter;
  filter.SetSource(&m_view->fieldNames, &m_view->fieldTypes, m_view->table, m_view->settings);
  if (m_sourceKind >= 6) filter.m_bareNames = 1;
  CObjectSheet sheet("CBarcodePropertySheet", "Filter and Sort");
  sheet.SetValidationKind(100);
  sheet.AddPage("CFilterDlg", &filter);
  sheet.AddPage("DatabaseInfoPS", &info);
  // a failed test of the page keeps the settings as they were but does not hold the sheet open
  sheet.AddPageHandler(nullptr, [&filter] { filter.OnOK(); });
  // Cancel leaves the open records, the selection and the quick search controls as they were.
  if (!sheet.DoModal()) return;

  const FilterSortSettings& s = *m_view->settings;
  // A statement takes effect only while custom text, sort or filter is switched on.
  m_useFilterStatement = !s.statement.empty() && (s.useCustom || s.sortOn || s.filterOn) ? 1 : 0;
  if (m_useFilterStatement)
    EnableQuickSearch(false);
  else if (!m_table.empty())
    EnableQuickSearch(true);

  if (m_recordset.IsOpen()) m_recordset.Close();
  NewRecords();
  bool opened = false;
  if (m_database.IsOpen()) {
    // The scope closes before the fallback below, so the plain table opens without the flag.
    FilterSqlErrorScope scope;
    opened = OpenFilterSortRecords(m_recordset, s, m_table);
  }
  if (opened) {
    ShowRecords(false, m_table);
    SelectAllRecords();
    return;
  }
  // If the filtered records do not open, the whole table is shown, but m_useFilterStatement keeps
  // the value set above: n > "six" on 12 records shows all 12 with quick search off.
  if (OpenTable(m_table)) {
    ShowRecords(true, m_table);
    SelectAllRecords();
  }
}

void CSelectRecordsDlg::OnQuickSearch() {
  if (!m_view || m_table.empty()) return;
  const std::string table = StripBrackets(m_table);
  const std::string value = Trim(Ctl(kIdcQuickSearchValue).text);
  const std::string column = m_searchColumn >= 0 && m_searchColumn < static_cast<int32_t>(m_searchColumns.size())
                                 ? Trim(m_searchColumns[m_searchColumn])
                                 : std::string();
  // Returns before the current records are closed, so a blank value leaves the grid as it was.
  if (value.empty() || column.empty()) return;
  if (m_recordset.IsOpen()) m_recordset.Close();
  NewRecords();
  bool opened = false;
  if (m_database.IsOpen()) {
    FilterSqlErrorScope scope;
    opened = OpenQuickSearchRecords(m_recordset, table, column, value);
  }
  if (opened) {
    ShowRecords(false, table);
    SelectAllRecords();
    m_quickSearchActive = 1;
    RecordFields fields;
    ReadTableFields(m_database.GetConnection(), table, fields);
    // The query is stored once the search has opened; a failed search falls back to the whole
    // table and clears both the query and the active flag.
    MakeQuickSearchQuery(table, column, value, fields, SqlDialect::Of(*m_database.GetConnection()), m_quickSearchQuery);
    return;
  }
  if (OpenTable(table)) {
    ShowRecords(true, table);
    SelectAllRecords();
  }
  m_quickSearchActive = 0;
  m_quickSearchQuery = RecordQuery{};
}

// Works on a connection of its own and leaves the dialog's records open. Without refresh, when the
// connection does not open or when a provider error is thrown, the list is rebuilt from the names
// read last. A connection that opens but yields no fields empties it.
void CSelectRecordsDlg::LoadSearchFields(bool refresh) {
  if (refresh && m_source) try {
      CAdoDatabase db;
      if (OpenSourceConnection(db, *m_source, m_connectionString)) {
        std::vector<std::string> names;
        CAdoRecordset rs(&db);
        rs.SetFieldsOnly();
        if (m_source->recordSource == 0) {
          std::string table = m_source->tableName;
          if (table.empty()) {
            if (!m_source->impliedTable.empty()) {
              table = m_source->impliedTable;
            } else {
              // The last table of the schema, as the other dialogs choose it.
              std::vector<std::string> names;
              // This names holds tables and hides the outer list of fields. ListCandidateTables
              // closes the schema before it returns true, so rs can open the chosen table next.
              if (ListCandidateTables(rs, m_connectionString, &names) && !names.empty()) table = names.back();
            }
          }
          if (!table.empty() && rs.Open(table, 2)) {
            for (long i = 0; i < rs.GetFieldCount(); ++i) {
              CAdoFieldInfo info;
              if (rs.GetFieldInfoByIndex(static_cast<int>(i), &info)) names.push_back(info.name);
            }
          }
        } else if (!m_source->sqlText.empty() && rs.Open(m_source->sqlText, 1)) {
          for (long i = 0; i < rs.GetFieldCount(); ++i) {
            CAdoFieldInfo info;
            if (rs.GetFieldInfoByIndex(static_cast<int>(i), &info)) names.push_back(info.name);
          }
        }
        if (rs.IsOpen()) rs.Close();
        db.Close();
        m_searchFieldNames = names;
      }
    } catch (const CComError&) {
      // the list keeps the names it had
    }
  m_searchColumns = m_searchFieldNames;
  std::sort(m_searchColumns.begin(), m_searchColumns.end());
  m_searchColumn = m_searchColumns.empty() ? -1 : 0;
}

}  // namespace zt
