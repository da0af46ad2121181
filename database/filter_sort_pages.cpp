/*
 * Loads and stores three parts of one FilterSortSettings: the filter conditions, the sort list and
 * the choice of statement. SetSource comes first; without settings OnInitDialog does nothing and
 * OnOK returns false. OnInitDialog copies the settings into controls or grid, and OnOK writes them
 * back. The statement page builds its text from the stored settings, not from the other pages'
 * grids, so it shows their changes only when loaded after their OnOK.
 */
#include "database/filter_sort_pages.h"

#include "database/filter_dialog.h"
#include "database/filter_sort_query.h"
#include "platform/core/text.h"
#include "resources/strings.h"

namespace zt {

// Keeps the settings pointer, so the settings must outlive the page. The table name replaces the
// text given to the constructor.
int CFilterSortPageBase::SetSource(const std::vector<std::string>* names, const std::vector<int32_t>* types,
                                   const std::string& table, FilterSortSettings* settings) {
  m_table = table;
  m_settings = settings;
  AdoptFieldList(names, types, m_fieldNames, m_fieldTypes);
  return 0;
}

FSFilterPS::FSFilterPS() : CFilterSortPageBase(LoadProgramString(311)) {}

void FSFilterPS::OnInitDialog() {
  if (!m_settings) return;
  SetUpFilterGrid(m_grid);
  // The grid is given the addresses of the page's own lists, which SetSource has to have filled
  // before.
  m_grid.SetFieldSource(&m_fieldNames, &m_fieldTypes, this);
  LoadGridCells(m_grid, m_settings->filterCells);
  Ctl(kIdcFilterRecords).checked = m_settings->filterOn != 0;
  m_grid.SetGridEnabled(m_settings->filterOn != 0);
}

void FSFilterPS::OnFilterRecords(bool checked) {
  Ctl(kIdcFilterRecords).checked = checked;
  m_grid.SetGridEnabled(checked);
}

// CheckFilterGrid may write "END" into the last row, so the cells are read after it. They are
// stored even when the filter is off, which lets the conditions reappear later.
bool FSFilterPS::OnOK() {
  if (!m_settings) return false;
  if (Ctl(kIdcFilterRecords).checked) {
    if (int32_t message = CheckFilterGrid(m_grid)) {
      ShowFilterGridMessage(message);
      return false;
    }
  }
  m_settings->filterCells = GridCells(m_grid);
  m_settings->filterOn = Ctl(kIdcFilterRecords).checked ? 1 : 0;
  return true;
}

FSSortPS::FSSortPS() : CFilterSortPageBase(LoadProgramString(311)) {}

void FSSortPS::OnInitDialog() {
  if (!m_settings) return;
  SetUpSortGrid(m_grid);
  m_grid.SetFieldSource(&m_fieldNames, &m_fieldTypes, this);
  LoadGridCells(m_grid, m_settings->sortList);
  Ctl(kIdcSortRecords).checked = m_settings->sortOn != 0;
  m_grid.SetGridEnabled(m_settings->sortOn != 0);
}

void FSSortPS::OnSortRecords(bool checked) {
  Ctl(kIdcSortRecords).checked = checked;
  m_grid.SetGridEnabled(checked);
}

bool FSSortPS::OnOK() {
  if (!m_settings) return false;
  m_settings->sortList = GridCells(m_grid);
  m_settings->sortOn = Ctl(kIdcSortRecords).checked ? 1 : 0;
  return true;
}

// Fills defaults row by row, starting below the header, and stops at the first cell still empty,
// so later rows may stay unfilled. An empty link in a row before the last fails.
bool FSSortPS::CheckSortGrid() {
  if (!Ctl(kIdcSortRecords).checked) return true;
  const int32_t last = m_grid.RowCount() - 1;
  for (int32_t r = 1; r <= last; ++r) {
    if (Trim(m_grid.Text(r, 1)).empty()) m_grid.SetText(r, 1, "ASCENDING");
    if (r == last && Trim(m_grid.Text(r, 2)).empty()) m_grid.SetText(r, 2, "END");
    for (int32_t c = 0; c < m_grid.ColumnCount(); ++c)
      if (Trim(m_grid.Text(r, c)).empty()) return false;
  }
  return true;
}

void FSCustomSQLPS::OnInitDialog() {
  if (!m_settings) return;
  const bool custom = m_settings->useCustom != 0;
  Ctl(kIdcCustomSql).checked = custom;
  Ctl(kIdcBuildSql).checked = !custom;
  Ctl(kIdcStatement).enabled = custom;
  Ctl(kIdcGeneratedStatement).enabled = !custom;
  Ctl(kIdcStatement).text = m_settings->statement;
  Ctl(kIdcGeneratedStatement).text = FilterSortStatementText(*m_settings, m_table, m_bareNames != 0);
}

// The radios change only ticks and enabling; both texts stay, so switching back loses nothing.
void FSCustomSQLPS::OnGeneratedRadio() {
  Ctl(kIdcBuildSql).checked = true;
  Ctl(kIdcCustomSql).checked = false;
  Ctl(kIdcStatement).enabled = false;
  Ctl(kIdcGeneratedStatement).enabled = true;
}

void FSCustomSQLPS::OnCustomRadio() {
  Ctl(kIdcCustomSql).checked = true;
  Ctl(kIdcBuildSql).checked = false;
  Ctl(kIdcStatement).enabled = true;
  Ctl(kIdcGeneratedStatement).enabled = false;
}

bool FSCustomSQLPS::OnOK() {
  if (!m_settings) return false;
  const bool custom = Ctl(kIdcCustomSql).checked;
  m_settings->useCustom = custom ? 1 : 0;
  // The generated text is the one computed in OnInitDialog.
  m_settings->statement = custom ? Ctl(kIdcStatement).text : Ctl(kIdcGeneratedStatement).text;
  return true;
}

}  // namespace zt
