#include "pages/gs1/select_ai_dialog.h"

void CSelectAIDlg::OnInitDialog() {
  m_selected.assign(kAIListRows, false);
  if (m_chosenRecord == -1) {
    m_selected.assign(kAIListRows, true);
  } else if (m_chosenRecord >= 0 && m_chosenRecord < kDefinedAIs) {
    m_selected[AIListRowOfRecord(m_chosenRecord)] = true;
  }
}

int CSelectAIDlg::FirstSelectedRow() const {
  for (size_t row = 0; row < m_selected.size(); ++row)
    if (m_selected[row]) return static_cast<int>(row);
  return -1;
}

void CSelectAIDlg::OnOK() {
  int row = FirstSelectedRow();
  if (row >= 0 && row < kAIListRows) m_chosenRecord = AIRecordOfListRow(row);
}

int CSelectAIDlg::OnDblClkList() {
  OnOK();
  return 0;
}
