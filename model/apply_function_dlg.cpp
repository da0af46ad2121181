/*
 * Holds the state and rules of a dialog that picks one text function with its count, pad text and
 * start. The expected order is SetFunction, OnInitDialog, the two change handlers as the user
 * acts, then OnOK; the controls are filled from the public members at the start and written back
 * only in OnOK. ShowParameters is the one place that decides which parameters show. A combo index
 * is used directly as the function code, so the item order must match the codes.
 */
#include "model/apply_function_dlg.h"

#include <algorithm>
#include <utility>

#include "model/text_function_code.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "platform/framework/win_app.h"

namespace zt {

namespace {

constexpr int32_t kMaxRoundDecimals = 12;

std::string AppTitle() {
  CWinApp* app = GetCurrentApp();
  return app && !app->m_pszAppName.empty() ? app->m_pszAppName : std::string("Zentagra");
}

}  // namespace

// Each edit and its number behaviour point at each other, so a member-wise copy would point into
// the original; the header forbids copying.
CApplyFunctionDlg::CApplyFunctionDlg() : m_countNumber(&m_countEdit, 3, 3), m_startNumber(&m_startEdit, 3, 3) {
  m_countEdit.SetBehavior(&m_countNumber);
  m_startEdit.SetBehavior(&m_startNumber);
  for (std::string_view name : kTextFunctionNames) m_functionCombo.items.emplace_back(name);
}

void CApplyFunctionDlg::SetFunction(int32_t function, int32_t count, std::string padText, int32_t start) {
  m_function = function;
  m_count = count;
  m_padText = std::move(padText);
  m_start = start;
}

void CApplyFunctionDlg::OnInitDialog() {
  // While this is set both change handlers return at once, so filling the controls does not count
  // as a choice by the user.
  m_initialising = true;
  for (CNumericBehavior* number : {&m_countNumber, &m_startNumber}) {
    // Decimals can be typed, but OnOK reads whole numbers: 2.9 gives 2.
    number->SetDecimalPlaces(3);
    number->SetWholeDigits(3);
    number->SetNegativeAllowed(false);
  }
  // A code outside the list, such as 20 with 14 items, is shown as no selection and an empty text.
  const bool known = m_function >= 0 && m_function < int32_t(m_functionCombo.items.size());
  m_functionCombo.selection = known ? m_function : -1;
  m_functionCombo.text = known ? m_functionCombo.items[size_t(m_function)] : std::string();
  ShowParameters(m_functionCombo.selection);
  m_countNumber.SetInt(m_count);
  m_padEdit = m_padText;
  m_startNumber.SetInt(m_start);
  m_initialising = false;
}

void CApplyFunctionDlg::OnSelchangeFunction() {
  if (m_initialising) return;
  const int32_t selection = m_functionCombo.selection;
  if (selection >= 0 && selection < int32_t(m_functionCombo.items.size()))
    m_functionCombo.text = m_functionCombo.items[size_t(selection)];
  ShowParameters(selection);
}

void CApplyFunctionDlg::OnEditchangeFunction() {
  if (m_initialising) return;
  // Case is ignored but the whole name must match: "mid" gives 9, "Lef" gives -1.
  int32_t match = -1;
  for (size_t i = 0; i < m_functionCombo.items.size() && match < 0; ++i)
    if (EqualsNoCase(m_functionCombo.items[i], m_functionCombo.text)) match = int32_t(i);
  if (match == m_functionCombo.selection) return;
  m_functionCombo.selection = match;
  ShowParameters(match);
}

void CApplyFunctionDlg::ShowParameters(int32_t function) {
  // Reset first, since only Round changes the label and it would otherwise stay after a switch to
  // Left.
  m_countParameter.label = "Number of Characters";
  auto show = [this](bool count, bool pad, bool start) {
    m_countParameter.visible = count;
    m_padParameter.visible = pad;
    m_startParameter.visible = start;
  };
  switch (function) {
    case functionLeftpad:
    case functionRightpad:
      show(true, true, false);
      break;
    case functionLeft:
    case functionRight:
      show(true, false, false);
      break;
    case functionMid:
      show(true, false, true);
      break;
    case functionRound:
      show(true, false, false);
      m_countParameter.label = "Number of Decimal Places";
      break;
    case functionNone:
    case functionLength:
    case functionMakeLowerCase:
    case functionMakeUpperCase:
    case functionTrim:
    case functionPrependFnc1:
    case functionAppendFnc1:
    case functionFilterMicrE13b:
      show(false, false, false);
      break;
    default:
      // -1 and unknown codes keep the visibility they find.
      break;
  }
}

bool CApplyFunctionDlg::OnOK() {
  // Text typed into the box that names no function would leave the field as it is without a word.
  const bool named = std::any_of(m_functionCombo.items.begin(), m_functionCombo.items.end(),
                                 [&](const std::string& item) { return EqualsNoCase(item, m_functionCombo.text); });
  if (!named && !Trim(m_functionCombo.text).empty()) {
    ShowUserMessage("\"" + m_functionCombo.text + "\" is no function: choose one from the list.", AppTitle(), MB_OK);
    return false;
  }
  m_function = m_functionCombo.selection;
  m_count = m_countNumber.GetInt();
  m_padText = m_padEdit.empty() ? std::string(" ") : m_padEdit;
  m_start = m_startNumber.GetInt();
  // The members are written already, so this refusal leaves the new values in them, while a
  // refused name above leaves the old ones. 12 passes, 13 does not.
  if (m_function == functionRound && (m_count < 0 || m_count > kMaxRoundDecimals)) {
    ShowUserMessage("The number of decimal places must be in the range 0-12", AppTitle(), MB_OK);
    return false;
  }
  return true;
}

}  // namespace zt
