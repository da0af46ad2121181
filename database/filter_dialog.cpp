/*
 * Runs the logic of the filter and sort dialog on control states kept in memory. SetSource
 * supplies the fields, the table and the caller's settings, and must come before OnInitDialog,
 * which fills the controls from them. Handlers that change the filter, sorting or restriction then
 * regenerate the statement through BuildSql, as the grid does after an edit. OnOK checks the input
 * and only then writes the settings back.
 */
#include "database/filter_dialog.h"

#include <algorithm>

#include "database/filter_sort_query.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "resources/strings.h"

namespace zt {

namespace {

constexpr int32_t kFilterColumns = 6;

// True when both texts hold the same number of brackets, at most five, and nothing else. "((" with
// "))" passes, as do two empty texts; "(" with an empty text fails, so brackets must balance
// within one row.
bool Mirrors(const std::string& begin, const std::string& end) {
  if (begin.size() > 5 || begin.size() != end.size()) return false;
  return begin.find_first_not_of('(') == std::string::npos && end.find_first_not_of(')') == std::string::npos;
}

}  // namespace

void SetUpFilterGrid(CMyGridCtrl& grid) {
  grid.mode = CMyGridCtrl::filter;
  std::vector<std::string> headers;
  // Six consecutive strings, one header for each of the six widths below.
  for (uint32_t id = 277; id <= 282; ++id) headers.push_back(LoadProgramString(id));
  grid.SetColumns(headers, {42, 162, 92, 82, 42, 50});
}

void SetUpSortGrid(CMyGridCtrl& grid) {
  grid.mode = CMyGridCtrl::sort;
  // The last header is string 282 again, shared with the filter grid's last column, since both
  // hold the combining word.
  grid.SetColumns({LoadProgramString(283), LoadProgramString(284), LoadProgramString(282)}, {180, 100, 60});
}

// Takes the cells as one flat list, row after row, so the grid's columns must be set up first.
// With 6 columns, 13 cells fill two rows and the thirteenth is ignored. An empty list still leaves
// one blank row to type in.
void LoadGridCells(CMyGridCtrl& grid, const std::vector<std::string>& cells) {
  const int32_t columns = grid.ColumnCount();
  if (columns <= 0) return;
  const int32_t rows = static_cast<int32_t>(cells.size()) / columns;
  grid.SetRowCount(std::max(2, rows + 1));
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) grid.SetText(r + 1, c, cells[static_cast<size_t>(r * columns + c)]);
}

// The reverse of LoadGridCells: the same flat order, without the header.
std::vector<std::string> GridCells(const CMyGridCtrl& grid) {
  std::vector<std::string> cells;
  for (int32_t r = 1; r < grid.RowCount(); ++r)
    for (int32_t c = 0; c < grid.ColumnCount(); ++c) cells.push_back(grid.Text(r, c));
  return cells;
}

// Returns 0 when the grid is usable, otherwise the string number of the message to show. It may
// change the grid: a blank combining cell in the last row becomes "END", while one further up is
// an error.
int32_t CheckFilterGrid(CMyGridCtrl& grid) {
  const int32_t last = grid.RowCount() - 1;
  for (int32_t r = 1; r <= last; ++r) {
    if (grid.ColumnCount() < kFilterColumns) return 622;
    if (Trim(grid.Text(r, 1)).empty() || Trim(grid.Text(r, 2)).empty() || Trim(grid.Text(r, 3)).empty()) return 622;
    if (Trim(grid.Text(r, 5)).empty()) {
      if (r != last) return 622;
      grid.SetText(r, 5, "END");
    }
  }
  // Brackets are checked only once every row is complete, so 622 takes precedence over 623.
  for (int32_t r = 1; r <= last; ++r)
    if (!Mirrors(grid.Text(r, 0), grid.Text(r, 4))) return 623;
  return 0;
}

void ShowFilterGridMessage(int32_t message) {
  ShowUserMessage(LoadProgramString(static_cast<uint32_t>(message)), LoadProgramString(130),
                  MB_OK | MB_ICONEXCLAMATION);
}

CFilterDlg::CFilterDlg() : m_table(LoadProgramString(311)) {}

// Keeps the settings pointer rather than a copy, so the settings must live until OnOK has written
// to them. With null settings OnInitDialog and OnOK do nothing.
int CFilterDlg::SetSource(const std::vector<std::string>* names, const std::vector<int32_t>* types,
                          const std::string& table, FilterSortSettings* settings) {
  m_table = table;
  m_settings = settings;
  AdoptFieldList(names, types, m_fieldNames, m_fieldTypes);
  return 0;
}

void CFilterDlg::OnInitDialog() {
  if (!m_settings) return;
  const FilterSortSettings& s = *m_settings;
  // Sets the columns, which LoadGridCells needs to split the stored cells into rows.
  SetUpFilterGrid(m_grid);
  // Makes this dialog the grid's owner, so the end of a cell edit calls BuildSql here.
  m_grid.SetFieldSource(&m_fieldNames, &m_fieldTypes, this);
  Ctl(kIdcCustomSql).checked = s.useCustom != 0;
  Ctl(kIdcBuildSql).checked = s.useCustom == 0;
  Ctl(kIdcStatement).enabled = s.useCustom != 0;
  LoadGridCells(m_grid, s.filterCells);
  Ctl(kIdcFilterRecords).checked = s.filterOn != 0;
  Ctl(kIdcSortRecords).checked = s.sortOn != 0;
  // Shows the stored text instead of generating it, so a custom statement appears as it was saved.
  Ctl(kIdcStatement).text = s.statement;
  // Comes after the cells are loaded, so that it reaches all their rows.
  m_grid.SetGridEnabled(s.filterOn != 0);
  m_spinPosition = std::clamp(s.rowCount, 1, 200);
  Ctl(kIdcRowCountEdit).text = Format("%d", m_spinPosition);
  Ctl(kIdcNoRestriction).checked = s.restriction == 0;
  Ctl(kIdcDistinctRecords).checked = s.restriction == 1;
  Ctl(kIdcFewRecords).checked = s.restriction == 2;
  // Needs the three radio states set above, because it reads them to decide on the row count
  // controls.
  EnableRestriction(s.filterOn || s.sortOn);
  m_sortItems.clear();
  // The list holds three entries per sort field: name, direction and combining word. The word is
  // skipped because SettingsFromControls derives it from the position. An incomplete group at the
  // end is dropped, so 7 entries give two items.
  for (size_t i = 0; i + 3 <= s.sortList.size(); i += 3) m_sortItems.push_back({s.sortList[i], s.sortList[i + 1]});
  m_available.clear();
  // A field is either available or in the sort list, not in both.
  for (const std::string& name : m_fieldNames)
    if (std::none_of(m_sortItems.begin(), m_sortItems.end(), [&](const SortItem& item) { return item.field == name; }))
      m_available.push_back(name);
  m_availableSelected = m_available.empty() ? -1 : 0;
  m_sortSelected = -1;
  EnableSortControls();
}

void CFilterDlg::EnableRestriction(bool on) {
  if (on) {
    for (int32_t id : {kIdcNoRestriction, kIdcDistinctRecords, kIdcFewRecords}) Ctl(id).enabled = true;
    const bool few = Ctl(kIdcFewRecords).checked;
    Ctl(kIdcRowCountEdit).enabled = Ctl(kIdcRowCountSpin).enabled = few;
    return;
  }
  // Switching off also falls back to no restriction, so Restriction() returns 0 and an earlier
  // choice is not restored when it is switched on again.
  Ctl(kIdcNoRestriction).checked = true;
  Ctl(kIdcDistinctRecords).checked = Ctl(kIdcFewRecords).checked = false;
  for (int32_t id : {kIdcNoRestriction, kIdcDistinctRecords, kIdcFewRecords, kIdcRowCountEdit, kIdcRowCountSpin})
    Ctl(id).enabled = false;
}

void CFilterDlg::EnableSortControls() {
  const bool on = Ctl(kIdcSortRecords).checked;
  for (int32_t id : {kIdcAvailableFields, kIdcSortList, kIdcAddSort, kIdcRemoveSort}) Ctl(id).enabled = on;
  // Moving a field or changing its direction needs a selected sort item as well as sorting
  // switched on.
  const bool selected = on && m_sortSelected >= 0;
  for (int32_t id : {kIdcSortUp, kIdcSortDown, kIdcToggleDirection}) Ctl(id).enabled = selected;
}

int32_t CFilterDlg::Restriction() const {
  auto checked = [&](int32_t id) {
    // Looks the control up without creating it, as a const method must; a control that has no
    // state yet counts as unchecked.
    auto it = m_controls.find(id);
    return it != m_controls.end() && it->second.checked;
  };
  return checked(kIdcDistinctRecords) ? 1 : checked(kIdcFewRecords) ? 2 : 0;
}

// Collects everything except the statement text, which OnOK adds.
FilterSortSettings CFilterDlg::SettingsFromControls() const {
  FilterSortSettings s;
  auto checked = [&](int32_t id) {
    auto it = m_controls.find(id);
    return it != m_controls.end() && it->second.checked;
  };
  s.useCustom = checked(kIdcCustomSql) ? 1 : 0;
  s.filterOn = checked(kIdcFilterRecords) ? 1 : 0;
  s.sortOn = checked(kIdcSortRecords) ? 1 : 0;
  s.restriction = Restriction();
  s.rowCount = m_spinPosition;
  for (size_t i = 0; i < m_sortItems.size(); ++i) {
    s.sortList.push_back(m_sortItems[i].field);
    s.sortList.push_back(m_sortItems[i].direction);
    // Two items give, for example, Qty, ASCENDING, AND, Note, DESCENDING, END.
    s.sortList.push_back(i + 1 == m_sortItems.size() ? "END" : "AND");
  }
  s.filterCells = GridCells(m_grid);
  return s;
}

int CFilterDlg::BuildSql() {
  Ctl(kIdcStatement).text = FilterSortStatementText(SettingsFromControls(), m_table, m_bareNames != 0);
  return 0;
}

// Changes only who may edit the statement; the text stays until the next BuildSql.
void CFilterDlg::OnBuildSqlRadio() {
  Ctl(kIdcBuildSql).checked = true;
  Ctl(kIdcCustomSql).checked = false;
  Ctl(kIdcStatement).enabled = false;
}

void CFilterDlg::OnCustomSqlRadio() {
  Ctl(kIdcCustomSql).checked = true;
  Ctl(kIdcBuildSql).checked = false;
  Ctl(kIdcStatement).enabled = true;
}

void CFilterDlg::OnFilterRecords(bool checked) {
  Ctl(kIdcFilterRecords).checked = checked;
  m_grid.SetGridEnabled(checked);
  // A restriction is available while filtering or sorting is on, so the other check box has to be
  // asked too.
  EnableRestriction(checked || Ctl(kIdcSortRecords).checked);
  BuildSql();
}

void CFilterDlg::OnSortRecords(bool checked) {
  Ctl(kIdcSortRecords).checked = checked;
  EnableSortControls();
  EnableRestriction(checked || Ctl(kIdcFilterRecords).checked);
  BuildSql();
}

void CFilterDlg::OnRestriction(int32_t id) {
  for (int32_t radio : {kIdcNoRestriction, kIdcDistinctRecords, kIdcFewRecords}) Ctl(radio).checked = radio == id;
  Ctl(kIdcRowCountEdit).enabled = Ctl(kIdcRowCountSpin).enabled = id == kIdcFewRecords;
  BuildSql();
}

void CFilterDlg::OnSpin(int32_t position) {
  // The clamped position, not the edit text, is what gets saved as the row count.
  m_spinPosition = std::clamp(position, 1, 200);
  Ctl(kIdcRowCountEdit).text = Format("%d", m_spinPosition);
  BuildSql();
}

void CFilterDlg::OnAddSort() {
  if (m_availableSelected >= 0 && m_availableSelected < static_cast<int32_t>(m_available.size())) {
    m_sortItems.push_back({m_available[m_availableSelected], "ASCENDING"});
    m_available.erase(m_available.begin() + m_availableSelected);
    // Keeps the index, so the next field becomes selected. After the last of three fields (index
    // 2) is taken, the selection falls back to index 1; an emptied list has none.
    m_availableSelected = m_available.empty() ? -1 : std::min<int32_t>(m_availableSelected, m_available.size() - 1);
  }
  BuildSql();
}

void CFilterDlg::OnRemoveSort() {
  if (m_sortSelected >= 0 && m_sortSelected < static_cast<int32_t>(m_sortItems.size())) {
    // Copied because the item is erased before the name is used.
    const std::string field = m_sortItems[m_sortSelected].field;
    m_sortItems.erase(m_sortItems.begin() + m_sortSelected);
    // A stored sort field that the current field list does not contain disappears instead of
    // becoming available.
    if (std::find(m_fieldNames.begin(), m_fieldNames.end(), field) != m_fieldNames.end()) m_available.push_back(field);
    OnSortSelection(-1);
  }
  BuildSql();
}

void CFilterDlg::OnSortUp() {
  if (m_sortSelected > 0 && m_sortItems.size() >= 2) {
    std::swap(m_sortItems[m_sortSelected], m_sortItems[m_sortSelected - 1]);
    // The selection moves with the item, so repeated clicks carry it further up.
    --m_sortSelected;
  }
  BuildSql();
}

void CFilterDlg::OnSortDown() {
  if (m_sortSelected >= 0 && m_sortSelected + 1 < static_cast<int32_t>(m_sortItems.size())) {
    std::swap(m_sortItems[m_sortSelected], m_sortItems[m_sortSelected + 1]);
    ++m_sortSelected;
  }
  BuildSql();
}

void CFilterDlg::OnToggleDirection() {
  if (m_sortSelected >= 0 && m_sortSelected < static_cast<int32_t>(m_sortItems.size())) {
    std::string& direction = m_sortItems[m_sortSelected].direction;
    // Any direction other than "ASCENDING" turns into "ASCENDING".
    direction = direction == "ASCENDING" ? "DESCENDING" : "ASCENDING";
  }
  BuildSql();
}

void CFilterDlg::OnSortSelection(int32_t index) {
  // An index outside the list clears the selection, which also disables the move and direction
  // buttons.
  m_sortSelected = index >= 0 && index < static_cast<int32_t>(m_sortItems.size()) ? index : -1;
  EnableSortControls();
}

bool CFilterDlg::OnOK() {
  if (!m_settings) return false;
  // A custom statement is accepted without looking at the grid or the sort list.
  if (!Ctl(kIdcCustomSql).checked) {
    if (Ctl(kIdcSortRecords).checked && m_sortItems.empty()) {
      ShowUserMessage("Need to specify fields for sorting.", "Note", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    if (Ctl(kIdcFilterRecords).checked) {
      // Has to run before the settings are collected, as it may fill in the final "END" that
      // belongs in the saved cells.
      if (int32_t message = CheckFilterGrid(m_grid)) {
        ShowFilterGridMessage(message);
        return false;
      }
    }
  }
  FilterSortSettings s = SettingsFromControls();
  // Regenerates the text so that the statement read next matches the settings just collected. A
  // failed check returns earlier, leaving the caller's settings untouched.
  if (!s.useCustom) BuildSql();
  s.statement = Ctl(kIdcStatement).text;
  *m_settings = std::move(s);
  return true;
}

}  // namespace zt
