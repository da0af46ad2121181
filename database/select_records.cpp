/*
 * Turns a record selection text into the list of record numbers to print. OpenAndSelectRecords
 * opens the source given to SetSource and counts its records, ParseSelection splits the text into
 * the parallel vectors m_rangeStarts and m_rangeEnds, and BuildSelectedRecordList expands these
 * into m_selectedRecords. The count must be known before parsing, because it limits the numbers
 * and closes open ranges. SelectWithoutWindow runs the whole path and closes the source again.
 */
#include "database/select_records.h"

#include <algorithm>

#include "database/filter_sort_query.h"
#include "database/source_login.h"
#include "platform/core/text.h"

namespace zt {

namespace {
constexpr char kAll[] = "All";
}

int CSelectRecordsDlg::SetSource(const CConnectionRecord* source, const std::string& connectionString,
                                 const std::string& table, const std::string& selection, RecordSelectionView* view,
                                 int useFilterStatement) {
  // The source and the view are kept as pointers and must outlive the dialog's use of them; the
  // strings are copied.
  m_source = source;
  m_connectionString = connectionString;
  m_table = table;
  m_selectionText = selection;
  m_view = view;
  m_useFilterStatement = useFilterStatement;
  return 0;
}

int CSelectRecordsDlg::OpenAndSelectRecords() {
  m_openError.clear();
  const CConnectionRecord noLogin;
  if (OpenSourceConnection(m_database, m_source ? *m_source : noLogin, m_connectionString, &m_openError)) {
    // only the count is needed here
    NewRecords();
    bool opened = (m_useFilterStatement == 0 || !m_view || !m_view->settings)
                      ? m_recordset.Open(m_table, 2)
                      : OpenFilterSortRecords(m_recordset, *m_view->settings, m_table);
    // At least 1 even for an empty table: ParseRecordNumber clamps to 1..m_recordCount, and
    // std::clamp needs a low bound that is not above the high one.
    if (opened) m_recordCount = std::max<int32_t>(1, static_cast<int32_t>(m_recordset.GetRecordCount()));
  }
  if (m_selectionText == kAll || m_selectionText.empty()) {
    m_selectedRecords.clear();
    m_partialSelection = 0;
    return 0;
  }
  ParseSelection(m_selectionText);
  BuildSelectedRecordList();
  return 0;
}

int CSelectRecordsDlg::BuildSelectedRecordList() {
  std::vector<int32_t> numbers;
  for (size_t i = 0; i < m_rangeStarts.size(); ++i)
    for (int32_t n = m_rangeStarts[i]; n <= m_rangeEnds[i]; ++n) numbers.push_back(n);
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  // Element 0 is a placeholder, so the size is one more than the number of selected records:
  // "2-3,5" gives {0, 2, 3, 5}.
  m_selectedRecords.assign(1, 0);
  m_selectedRecords.insert(m_selectedRecords.end(), numbers.begin(), numbers.end());
  m_partialSelection = 0;
  if (m_recordset.IsOpen()) {
    int64_t n = static_cast<int64_t>(m_selectedRecords.size());
    int64_t c = m_recordset.GetRecordCount();
    // With 12 records, three selected give n = 4, a partial selection; all 12 give n = 13 = c + 1,
    // and the text becomes "All".
    m_partialSelection = (n != c + 1 && n >= 1 && n - 1 < c) ? 1 : 0;
  }
  if (m_partialSelection == 0) m_selectionText = kAll;
  return 0;
}

int CSelectRecordsDlg::CloseDatabase() {
  if (m_recordset.IsOpen()) m_recordset.Close();
  if (m_database.IsOpen()) m_database.Close();
  return 0;
}

bool CSelectRecordsDlg::SelectWithoutWindow(std::string& error) {
  if (m_selectionText.find_first_not_of("0123456789,- \t") != std::string::npos) {
    error = "The record selection \"" + m_selectionText + "\" is not a list of record numbers.";
    return false;
  }
  OpenAndSelectRecords();
  // Has to be read before CloseDatabase, which closes the recordset.
  bool opened = m_recordset.IsOpen();
  if (opened) BuildSelectedRecordList();
  CloseDatabase();
  if (!opened && !m_openError.empty()) {
    error = m_openError;
    return false;
  }
  if (!opened) {
    error = "The records of \"" + (m_table.empty() ? std::string("the data source") : m_table) +
            "\" could not be opened for the record selection.";
    return false;
  }
  return true;
}

void CSelectRecordsDlg::ParseSelection(const std::string& text) {
  m_rangeStarts.clear();
  m_rangeEnds.clear();
  m_recordOne = 0;
  ParseRangeList(text);
  if (m_rangeStarts.empty() && !m_recordOne) AddRange(1, 1);
}

void CSelectRecordsDlg::ParseRangeList(const std::string& text) {
  std::string rest = text;
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    if (comma == std::string::npos) {
      ParseRangeItem(rest);
      return;
    }
    ParseRangeItem(rest.substr(0, comma));
    // A run of commas counts as one and a trailing comma ends the list: "1,,3," gives 1 and 3.
    size_t next = rest.find_first_not_of(',', comma);
    rest = next == std::string::npos ? std::string() : rest.substr(next);
  }
}

void CSelectRecordsDlg::ParseRangeItem(const std::string& item) {
  // A leading comma leads here, so ",5" selects records 1 and 5.
  if (item.empty()) {
    AddRange(1, 1);
    return;
  }
  if (item.find_first_not_of('-') == std::string::npos) return;
  size_t hyphen = item.find('-');
  if (hyphen == std::string::npos) {
    int32_t n = ParseRecordNumber(item, false);
    AddRange(n, n);
    return;
  }
  // Open ends are filled in and reversed ranges turned round: with 12 records "-5" is 1-5, "7-" is
  // 7-12 and "9-3" is 3-9.
  int32_t a = ParseRecordNumber(item.substr(0, hyphen), false);
  std::string right = item.substr(hyphen + 1);
  size_t digits = right.find_first_not_of('-');
  right = digits == std::string::npos ? std::string() : right.substr(digits);
  int32_t b = ParseRecordNumber(right, true);
  AddRange(std::min(a, b), std::max(a, b));
}

int32_t CSelectRecordsDlg::ParseRecordNumber(const std::string& part, bool isEnd) const {
  if (part.empty()) return isEnd ? m_recordCount : 1;
  int64_t n = Atoi(part);
  return static_cast<int32_t>(std::clamp<int64_t>(n, 1, m_recordCount));
}

void CSelectRecordsDlg::AddRange(int32_t start, int32_t end) {
  if (start == 1 && end == 1) {
    if (m_recordOne) return;
    m_recordOne = 1;
  }
  m_rangeStarts.push_back(start);
  m_rangeEnds.push_back(end);
}

std::string CSelectRecordsDlg::FormatRecordRanges(const std::vector<int32_t>& list) {
  if (list.size() < 2) return {};
  std::string out = Format("%d", list[1]);
  bool run = false;
  // For {0, 2, 3, 5} the text starts as "2", 3 begins a run, and 5 ends it by adding "-3,5", which
  // gives "2-3,5".
  for (size_t i = 2; i < list.size(); ++i) {
    if (list[i] == list[i - 1] + 1) {
      run = true;
      continue;
    }
    out += run ? Format("-%d,%d", list[i - 1], list[i]) : Format(",%d", list[i]);
    run = false;
  }
  if (run) out += Format("-%d", list.back());
  return out;
}

}  // namespace zt
