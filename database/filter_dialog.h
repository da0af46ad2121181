// The "Filter and Sort Records" page: filter conditions in a field grid, sort fields in two lists, a
// restriction to distinct or first records, and the generated or a typed statement. It edits the label's
// FilterSortSettings, which it writes only on OK.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "database/dialog_controls.h"
#include "database/field_grid.h"
#include "model/label_state.h"

namespace zt {

enum FilterDlgControl : int32_t {
  kIdcBuildSql = 1181,
  kIdcCustomSql = 1182,
  kIdcFilterRecords = 1262,
  kIdcSortRecords = 1263,
  kIdcFilterGrid = 1260,
  kIdcSortGrid = 1261,
  kIdcNoRestriction = 1515,
  kIdcDistinctRecords = 1516,
  kIdcFewRecords = 1514,
  kIdcRowCountEdit = 1517,
  kIdcRowCountSpin = 1518,
  kIdcAddSort = 1557,
  kIdcRemoveSort = 1558,
  kIdcSortUp = 1559,
  kIdcSortDown = 1560,
  kIdcToggleDirection = 1563,
  kIdcAvailableFields = 1561,
  kIdcSortList = 1562,
  kIdcStatement = 1554,
  kIdcGeneratedStatement = 1555,
};

// The filter grid's six columns (or the sort grid's three) as the pages set them up.
void SetUpFilterGrid(CMyGridCtrl& grid);
void SetUpSortGrid(CMyGridCtrl& grid);
// The rows of six (three) texts into the grid, and the grid's rows below the header back into a list.
void LoadGridCells(CMyGridCtrl& grid, const std::vector<std::string>& cells);
std::vector<std::string> GridCells(const CMyGridCtrl& grid);
// The OK tests of a ticked filter grid: 0 passed (an empty Combine of the last row becomes "END"), else the
// string-table entry of the message (622 a cell not filled in, 623 parentheses that do not match).
int32_t CheckFilterGrid(CMyGridCtrl& grid);
// Shows the message of CheckFilterGrid's answer.
void ShowFilterGridMessage(int32_t message);

class CFilterDlg : public IGridOwner {
 public:
  struct SortItem {
    std::string field;
    std::string direction;
    bool operator==(const SortItem&) const = default;
  };

  CFilterDlg();

  int SetSource(const std::vector<std::string>* names, const std::vector<int32_t>* types, const std::string& table,
                FilterSortSettings* settings);
  int32_t m_bareNames = 0;

  void OnInitDialog();
  int BuildSql() override;
  // False when a test failed: its message was shown and nothing stored.
  bool OnOK();

  void OnBuildSqlRadio();
  void OnCustomSqlRadio();
  void OnFilterRecords(bool checked);
  void OnSortRecords(bool checked);
  void OnRestriction(int32_t id);
  void OnSpin(int32_t position);
  void OnAddSort();
  void OnRemoveSort();
  void OnSortUp();
  void OnSortDown();
  void OnToggleDirection();
  void OnSortSelection(int32_t index);

  DlgControl& Ctl(int32_t id) { return m_controls[id]; }
  CMyGridCtrl& Grid() { return m_grid; }
  const std::string& Table() const { return m_table; }

  std::vector<std::string> m_available;
  int32_t m_availableSelected = -1;
  std::vector<SortItem> m_sortItems;
  int32_t m_sortSelected = -1;
  int32_t m_spinPosition = 3;

 private:
  void EnableRestriction(bool on);
  void EnableSortControls();
  int32_t Restriction() const;
  FilterSortSettings SettingsFromControls() const;

  CMyGridCtrl m_grid;
  FilterSortSettings* m_settings = nullptr;
  std::vector<std::string> m_fieldNames;
  std::vector<int32_t> m_fieldTypes;
  std::string m_table;
  std::map<int32_t, DlgControl> m_controls;
};

}  // namespace zt
