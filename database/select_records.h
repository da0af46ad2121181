// Which records of a label's data source are printed: the record selection text ("1-3,5,7-9"), its reading,
// the selected-record list and the road without a window.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "database/dialog_controls.h"
#include "model/connection_record.h"
#include "model/label_state.h"
#include "platform/database/ado_database.h"
#include "platform/database/ado_recordset.h"

namespace zt {

// The dialog window's grid of the records: rows read from the bound recordset, selection as 1-based record
// numbers.
class IRecordGrid {
 public:
  virtual ~IRecordGrid() = default;
  // Null shows nothing.
  virtual void Bind(CAdoRecordset* records) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void Refresh() = 0;
  virtual void LockColumns() = 0;
  virtual void SetGridFont(const std::string& face, int32_t points) = 0;
  virtual std::vector<int32_t> SelectedRecords() const = 0;
  virtual void ClearSelectedRecords() = 0;
  virtual void SelectRecords(int32_t first, int32_t last) = 0;
};

// What the design view lends the record selection: its filter and sort (edited by Filter and Sort) and the
// record source as printing found it.
struct RecordSelectionView {
  FilterSortSettings* settings = nullptr;
  std::vector<std::string> fieldNames;
  std::vector<int32_t> fieldTypes;
  std::string table;
  std::vector<std::string> fontNames;  // installed faces, for the grid of international text
};

enum SelectRecordsControl : int32_t {
  kIdcRecordGrid = 1164,
  kIdcSelectAll = 1089,
  kIdcSelectNone = 1090,
  kIdcSelectionEdit = 1099,
  kIdcFilterAndSort = 1259,
  kIdcRefreshSelection = 1092,
  kIdcQuickSearchColumn = 1414,
  kIdcQuickSearchValue = 1415,
  kIdcQuickSearchGo = 1091,
};

class CSelectRecordsDlg {
 public:
  CSelectRecordsDlg() = default;
  CSelectRecordsDlg(const CSelectRecordsDlg&) = delete;
  CSelectRecordsDlg& operator=(const CSelectRecordsDlg&) = delete;

  // source: the owner's connection record (its login opens the connection); view: null without one.
  int SetSource(const CConnectionRecord* source, const std::string& connectionString, const std::string& table,
                const std::string& selection, RecordSelectionView* view, int useFilterStatement);
  int OpenAndSelectRecords();
  int BuildSelectedRecordList();
  int CloseDatabase();

  // The road without a window, as printing takes it: false, with one line saying why, when the source does not
  // open or the text holds other than digits, commas, hyphens and blanks; then the job must not print.
  bool SelectWithoutWindow(std::string& error);

  void ParseSelection(const std::string& text);
  static std::string FormatRecordRanges(const std::vector<int32_t>& list);

  // The dialog. The window sets the grid before OnInitDialog and shows the controls' state after each call.
  void SetGrid(IRecordGrid* grid) { m_grid = grid; }
  void OnInitDialog();
  void SelectAllRecords();
  void ClearSelection();
  void ApplyRangesToGrid();
  void ReadGridSelection(int mode);
  void RefreshSelection();
  void OnRefresh();
  bool OnOK();
  void OnFilterAndSort();
  void OnQuickSearch();
  void LoadSearchFields(bool refresh);
  void OnClose();
  DlgControl& Ctl(int32_t id) { return m_controls[id]; }
  CAdoRecordset& Records() { return m_recordset; }
  // The quick search column list: entries and the selected one (-1 none).
  std::vector<std::string> m_searchColumns;
  int32_t m_searchColumn = -1;
  std::string m_gridFace;  // the face given to the grid, empty when none was

  int32_t m_internationalText = 0;  // the owner's
  int32_t m_quickSearchActive = 0;
  // The last quick search that opened, as it runs (empty sql when none).
  RecordQuery m_quickSearchQuery;

  int32_t m_sourceKind = 0;
  int32_t m_recordCount = 1;
  int32_t m_partialSelection = 0;
  std::vector<int32_t> m_selectedRecords;
  std::string m_selectionText;
  int32_t m_useFilterStatement = 0;
  std::vector<int32_t> m_rangeStarts;
  std::vector<int32_t> m_rangeEnds;

 private:
  void ParseRangeList(const std::string& text);
  void ParseRangeItem(const std::string& item);
  int32_t ParseRecordNumber(const std::string& part, bool isEnd) const;
  void AddRange(int32_t start, int32_t end);
  // A new recordset on the dialog's connection, whose records are walked as the grid shows them: the grid reads
  // them by position, a table of any size is never held whole.
  void NewRecords();
  bool OpenTable(const std::string& table);
  void ShowRecords(bool caption, const std::string& table);
  void EnableQuickSearch(bool on);

  const CConnectionRecord* m_source = nullptr;
  std::string m_connectionString;
  std::string m_table;
  RecordSelectionView* m_view = nullptr;
  // The source's field names as the quick search last read them.
  std::vector<std::string> m_searchFieldNames;
  IRecordGrid* m_grid = nullptr;
  std::map<int32_t, DlgControl> m_controls;
  CAdoDatabase m_database;
  CAdoRecordset m_recordset;
  int32_t m_recordOne = 0;
  std::string m_openError;  // the line of a source whose password is missing
};

}  // namespace zt
