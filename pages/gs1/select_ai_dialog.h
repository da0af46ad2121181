// Logic of the application identifier picker: one record of the AI table, chosen from its list.
#pragma once

#include <vector>

#include "pages/gs1/ai_table.h"

class CSelectAIDlg {
 public:
  // The record to preselect (-1 for a code the table lacks); after OK the chosen record.
  int m_chosenRecord = 0;

  // Lists the table as it stands (the caller has filled it) and selects the chosen record's row. A chosen
  // record of -1 selects every row, as the list control does with that index.
  void OnInitDialog();
  int RowCount() const { return AIListRowCount(); }
  const AIInfo& RowRecord(int row) const { return AITable()[AIRecordOfListRow(row)]; }

  // The list's selection, one flag per row, as the window reports it.
  std::vector<bool>& Selection() { return m_selected; }
  int FirstSelectedRow() const;

  // "Insert", Enter or a double click.
  void OnOK();
  // A double click in the list; returns 0 (handled).
  int OnDblClkList();

 private:
  std::vector<bool> m_selected;
};
