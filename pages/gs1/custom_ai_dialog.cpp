/*
 * Carries a typed AI and its data between the caller's texts and the two edits, in at OnInitDialog
 * and out at OnOK, so the texts stay unchanged until OnOK runs.
 */
#include "pages/gs1/custom_ai_dialog.h"

namespace {

const char kConstructedFilter[] = "%'*\"+?><:\\";
// Brackets would be read as AI delimiters.
const char kEditingFilter[] = "'\"?\\()^[]";

}  // namespace

CCustomAIDlg::CCustomAIDlg()
    : m_dataFilter(&m_dataEdit, 0, kConstructedFilter), m_aiFilter(&m_aiEdit, 0, kConstructedFilter) {}

int CCustomAIDlg::SetObject(zt::CLabelObject* object) {
  m_object = object;
  return 0;
}

void CCustomAIDlg::OnInitDialog() {
  // Replaces the constructed set instead of adding to it, so % and * can be typed from here on.
  m_aiFilter.SetCharacterFilter(kEditingFilter);
  m_dataFilter.SetCharacterFilter(kEditingFilter);
  m_dataEdit.SetText(m_dataText);
  m_aiEdit.SetText(m_aiText);
  if (m_dataBarExpanded) m_title = "Custom AI";
}

void CCustomAIDlg::OnOK() {
  m_dataText = m_dataEdit.GetText();
  m_aiText = m_aiEdit.GetText();
}
