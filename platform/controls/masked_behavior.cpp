#include "platform/controls/masked_behavior.h"

namespace zt {

CMaskedBehavior::CMaskedBehavior(CFormatEdit* control, std::string_view mask) : CEditBehavior(control), m_mask(mask) {}

void CMaskedBehavior::SetMask(std::string_view mask) {
  if (mask == m_mask) return;
  m_mask = mask;
  Redraw();
}

std::string CMaskedBehavior::GetNumericText() const {
  std::string digits;
  for (char c : m_control->GetText())
    if (IsDigitChar(static_cast<unsigned char>(c))) digits += c;
  return digits;
}

const CMaskSymbol* CMaskedBehavior::FindSymbol(char maskChar) const {
  for (const CMaskSymbol& symbol : m_symbols)
    if (symbol.GetSymbol() == maskChar) return &symbol;
  return nullptr;
}

std::string CMaskedBehavior::GetValidText() const {
  const std::string& text = m_control->GetText();
  if (m_mask.empty()) return text;
  std::string valid;
  for (size_t i = 0; i < text.size() && i < m_mask.size(); ++i) {
    char c = text[i];
    const CMaskSymbol* symbol = FindSymbol(m_mask[i]);
    if (symbol && symbol->Validate(c))
      valid += symbol->Convert(c);
    else if (!symbol && c == m_mask[i])
      valid += c;
    else
      break;
  }
  return valid;
}

void CMaskedBehavior::OnChar(unsigned ch) {
  CFormatEdit& edit = *m_control;
  if (edit.IsReadOnly()) return;
  if (m_mask.empty()) {
    if (ShouldEnter(ch)) DefaultOnChar(ch);
    return;
  }
  if (m_insertMode && (ch == VK_BACK || ch == '.')) {
    DefaultOnChar(ch);
    return;
  }
  int start, end;
  edit.GetSel(start, end);
  const std::string text = OneBytePerCharacter(edit.GetText());
  const int length = static_cast<int>(text.size());
  const int maskLength = static_cast<int>(m_mask.size());
  if (!m_insertMode && ch != VK_BACK && start >= maskLength) return;
  if (m_insertMode && length >= maskLength && start == end) return;

  if (!IsPrintableChar(ch)) {
    if (ch == VK_BACK && start != length)
      edit.KeyDown(VK_LEFT);
    else if (ShouldEnter(ch))
      DefaultOnChar(ch);
    return;
  }

  const char c = AsciiOf(ch);
  auto enter = [&](char stored) {
    if (!m_insertMode && end < length) edit.SetSel(start, start + 1);
    edit.ReplaceSel(std::string_view(&stored, 1), true);
  };
  const char maskChar = m_mask[static_cast<size_t>(start)];
  if (const CMaskSymbol* symbol = FindSymbol(maskChar)) {
    if (symbol->Validate(c) && ShouldEnter(ch)) enter(symbol->Convert(c));
    return;
  }
  if (m_insertMode) return;
  if (c == maskChar) {
    if (ShouldEnter(ch)) enter(c);
    return;
  }
  for (const CMaskSymbol& symbol : m_symbols) {
    if (!symbol.Validate(c)) continue;
    int next = start;
    while (next < maskLength && !FindSymbol(m_mask[static_cast<size_t>(next)])) ++next;
    if (next < maskLength && m_mask[static_cast<size_t>(next)] == symbol.GetSymbol() && ShouldEnter(ch)) {
      edit.SetSel(start, std::max(start, std::min(next, length)));
      edit.ReplaceSel(std::string_view(m_mask).substr(static_cast<size_t>(start), static_cast<size_t>(next - start)),
                      true);
      OnChar(ch);
      return;
    }
  }
}

void CMaskedBehavior::OnKeyDown(unsigned key) {
  CFormatEdit& edit = *m_control;
  if (key == VK_DELETE && !m_insertMode) {
    int start, end;
    edit.GetSel(start, end);
    int length = edit.Length();
    if (!(end == length || (start == end && start == length - 1))) return;
  }
  edit.DefaultKeyDown(key);
}

bool CMaskedBehavior::OnLButtonDown(bool hasFocus) {
  if (!m_insertMode || hasFocus) return false;
  if (IEditHost* host = m_control->Host()) host->FocusBack();
  m_control->SetSel(0, -1);
  return true;
}

}  // namespace zt
