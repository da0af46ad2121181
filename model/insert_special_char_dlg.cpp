/*
 * Fills the dialog's rows from a run of the program's control character table and, on OK, maps the
 * selected row back to its table entry, so OnInitDialog has to run first.
 */
#include "model/insert_special_char_dlg.h"

#include "barcode/control_chars.h"

namespace zt {

namespace {

constexpr int32_t kCode128 = 2, kHibc = 29, kDataMatrix = 27;

}  // namespace

bool CInsertSpecialCharDlg::OnInitDialog() {
  int32_t last = 32;  // NUL to US and DEL
  m_firstEntry = 0;
  if (m_symbology == kCode128 || m_symbology == kHibc) last = 36;  // FNC1 to FNC4 too
  if (m_symbology == kDataMatrix) m_firstEntry = 1;
  const ControlCharNamesTable& table = ProgramControlCharTable();
  m_rows.clear();
  for (int32_t i = m_firstEntry; i <= last; ++i)
    m_rows.push_back({table.entries[size_t(i)].abbreviation, table.entries[size_t(i)].longName});
  m_selectedRow = m_rows.empty() ? -1 : 0;
  return true;
}

bool CInsertSpecialCharDlg::OnOK() {
  if (m_selectedRow >= 0 && m_selectedRow < int32_t(m_rows.size())) {
    // Rows count from m_firstEntry, not from table entry 0: for Data Matrix, row 0 is entry 0 + 1
    // = 1, SOH.
    const ControlCharEntry& entry = ProgramControlCharTable().entries[size_t(m_selectedRow + m_firstEntry)];
    m_chosenName = entry.abbreviation;
    m_chosenCode = entry.code;
  }
  return true;
}

}  // namespace zt
