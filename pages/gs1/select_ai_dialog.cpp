/*
 * Turns the chosen record into one flag per list row on opening, and the first flagged row back
 * into a record on OK.
 */
#include "pages/gs1/select_ai_dialog.h"

void CSelectAIDlg::OnInitDialog() {
  const auto rows = static_cast<size_t>(AIListRowCount());
  m_selected.assign(rows, false);
  if (m_chosenRecord == -1) {
    m_selected.assign(rows, true);
  } else if (const int row = AIListRowOfRecord(m_chosenRecord); row >= 0) {
    m_selected[static_cast<size_t>(row)] = true;
  }
}

int CSelectAIDlg::FirstSelectedRow() const {
  for (size_t row = 0; row < m_selected.size(); ++row)
    if (m_selected[row]) return static_cast<int>(row);
  return -1;
}

void CSelectAIDlg::OnOK() {
  int row = FirstSelectedRow();
  // With no row flagged the chosen record stays as it was, -1 included.
  if (row >= 0 && row < AIListRowCount()) m_chosenRecord = AIRecordOfListRow(row);
}

int CSelectAIDlg::OnDblClkList() {
  OnOK();
  return 0;
}
