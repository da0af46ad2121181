/*
 * Fits what is typed, pasted or set in an edit control to a mask, where a position is either a
 * symbol from m_symbols or a literal. OnChar decides key by key, GetValidText cuts a whole text to
 * the part that fits, and FirstRefusedLetter finds the letter that TellRefused reports. In
 * overwrite mode characters must keep their positions, which is why deleting is limited there;
 * insert mode lets them shift.
 */
#include "platform/controls/masked_behavior.h"

#include <algorithm>

#include "platform/core/text.h"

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

// Null means the mask character is a literal. The pointer goes into m_symbols, so it must not be
// kept across a change of that vector.
const CMaskSymbol* CMaskedBehavior::FindSymbol(char maskChar) const {
  for (const CMaskSymbol& symbol : m_symbols)
    if (symbol.GetSymbol() == maskChar) return &symbol;
  return nullptr;
}

// Keeps the longest beginning that fits: with '#' for digits, "12-34" under "##/##" stops at the
// '-' and gives "12".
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
  // A full text still takes a character in insert mode when a selection makes room for it.
  if (m_insertMode && length >= maskLength && start == end) return;

  if (!IsPrintableChar(ch)) {
    // Insert mode has dealt with backspace above. In overwrite mode, deleting inside the text
    // would pull later characters off their mask positions, so the caret just moves left.
    if (ch == VK_BACK && start != length)
      edit.KeyDown(VK_LEFT);
    else if (ShouldEnter(ch))
      DefaultOnChar(ch);
    return;
  }

  const char c = AsciiOf(ch);
  auto enter = [&](char stored) {
    // Selecting one character makes the replacement overwrite it. At the end of the text there is
    // nothing to overwrite and the character is appended.
    if (!m_insertMode && end < length) edit.SetSel(start, start + 1);
    edit.ReplaceSel(std::string_view(&stored, 1), true);
  };
  const char maskChar = m_mask[static_cast<size_t>(start)];
  if (const CMaskSymbol* symbol = FindSymbol(maskChar)) {
    if (c != '\0' && symbol->Validate(c)) {
      if (ShouldEnter(ch)) enter(symbol->Convert(c));
    } else {
      TellRefused(FromCodePoints(std::u32string(1, char32_t(ch))));
    }
    return;
  }
  if (m_insertMode) return;
  if (c == maskChar) {
    if (ShouldEnter(ch)) enter(c);
    return;
  }
  // The caret is at a literal that was not typed. With "##--##", text "12" and a typed 3, next
  // runs from 2 to 4, "--" is put in and the 3 follows: "12--3".
  for (const CMaskSymbol& symbol : m_symbols) {
    if (!symbol.Validate(c)) continue;
    int next = start;
    while (next < maskLength && !FindSymbol(m_mask[static_cast<size_t>(next)])) ++next;
    if (next < maskLength && m_mask[static_cast<size_t>(next)] == symbol.GetSymbol() && ShouldEnter(ch)) {
      // Literals already in the text are selected, up to its end, so they are replaced and not
      // doubled.
      edit.SetSel(start, std::max(start, std::min(next, length)));
      edit.ReplaceSel(std::string_view(m_mask).substr(static_cast<size_t>(start), static_cast<size_t>(next - start)),
                      true);
      // The caret now stands at a symbol, so this second pass stores the character and goes no
      // deeper.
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
    // Delete goes on only for a selection that reaches the end or a caret before the last
    // character; elsewhere later characters would shift.
    if (!(end == length || (start == end && start == length - 1))) return;
  }
  edit.DefaultKeyDown(key);
}

std::string CMaskedBehavior::FirstRefusedLetter(std::string_view text, size_t from) const {
  if (m_mask.empty()) return {};
  size_t position = from;
  for (size_t i = 0; i < text.size() && position < m_mask.size(); ++position) {
    size_t n = 1;
    // position counts letters while i counts bytes, so a letter of several bytes still uses one
    // mask place.
    CodePointAt(text, i, &n);
    const std::string_view letter = text.substr(i, n);
    i += n;
    const char c = letter.size() == 1 && static_cast<unsigned char>(letter[0]) < 0x80 ? letter[0] : '\0';
    const char maskChar = m_mask[position];
    const CMaskSymbol* symbol = FindSymbol(maskChar);
    if (symbol ? c == '\0' || !symbol->Validate(c) : c != maskChar) return std::string(letter);
  }
  return {};
}

void CMaskedBehavior::TellRefused(const std::string& letter) const {
  if (!tellRefusedLetter || letter.empty()) return;
  const std::u32string points = ToCodePoints(letter);
  const std::string code = points.empty() ? std::string() : Format(" (U+%04X)", unsigned(points[0]));
  tellRefusedLetter("The data cannot take \"" + letter + "\"" + code + " here: it was left out.");
}

void CMaskedBehavior::OnPaste(std::string_view clipboard) {
  int start = 0, end = 0;
  m_control->GetSel(start, end);
  // A missing line break gives npos, the largest value, so min picks the other one or the whole
  // text.
  const std::string_view line = clipboard.substr(0, std::min(clipboard.find('\r'), clipboard.find('\n')));
  const std::string refused = m_control->IsReadOnly() ? std::string() : FirstRefusedLetter(line, size_t(start));
  CEditBehavior::OnPaste(clipboard);
  TellRefused(refused);
}

void CMaskedBehavior::OnTextCorrected(std::string_view text) { TellRefused(FirstRefusedLetter(text, 0)); }

bool CMaskedBehavior::OnLButtonDown(bool hasFocus) {
  if (!m_insertMode || hasFocus) return false;
  if (IEditHost* host = m_control->Host()) host->FocusBack();
  m_control->SetSel(0, -1);
  return true;
}

}  // namespace zt
