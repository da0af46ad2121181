// The filter, sort and statement halves of the filter page as pages of their own, each editing its part of
// the same FilterSortSettings.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "database/dialog_controls.h"
#include "database/field_grid.h"
#include "model/label_state.h"

namespace zt {

class CFilterSortPageBase : public IGridOwner {
 public:
  int SetSource(const std::vector<std::string>* names, const std::vector<int32_t>* types, const std::string& table,
                FilterSortSettings* settings);
  DlgControl& Ctl(int32_t id) { return m_controls[id]; }
  const std::string& Table() const { return m_table; }

 protected:
  explicit CFilterSortPageBase(std::string table) : m_table(std::move(table)) {}

  FilterSortSettings* m_settings = nullptr;
  std::vector<std::string> m_fieldNames;
  std::vector<int32_t> m_fieldTypes;
  std::string m_table;
  std::map<int32_t, DlgControl> m_controls;
};

class FSFilterPS : public CFilterSortPageBase {
 public:
  FSFilterPS();
  void OnInitDialog();
  void OnFilterRecords(bool checked);
  // False when a test failed: its message was shown and nothing stored.
  bool OnOK();
  CMyGridCtrl& Grid() { return m_grid; }

 private:
  CMyGridCtrl m_grid;
};

class FSSortPS : public CFilterSortPageBase {
 public:
  FSSortPS();
  void OnInitDialog();
  void OnSortRecords(bool checked);
  bool OnOK();
  // The test OnOK does not make: empty Order cells become "ASCENDING", an empty Combine of the last row "END";
  // false when another cell is empty.
  bool CheckSortGrid();
  CMyGridCtrl& Grid() { return m_grid; }

 private:
  CMyGridCtrl m_grid;
};

class FSCustomSQLPS : public CFilterSortPageBase {
 public:
  FSCustomSQLPS() : CFilterSortPageBase({}) {}
  // The generated edit shows the statement the settings' lists give.
  void OnInitDialog();
  void OnGeneratedRadio();
  void OnCustomRadio();
  bool OnOK();
  int32_t m_bareNames = 0;
};

}  // namespace zt
