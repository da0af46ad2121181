/*
 * Keeps a single-line edit's text, selection and one undo step, and lets an attached behaviour
 * decide how input changes them. Char, KeyDown and Paste go to the behaviour if there is one, else
 * straight to the shared processing, which the base behaviour can call back into. Edits end in
 * ReplaceSel, while whole new texts go through SetWindowText; both notify the host. GetValidText
 * yields the form the text should have, and Redraw, OnPaste and OnSetText write it back when it
 * differs.
 */
#include "platform/controls/format_edit.h"

#include <algorithm>

#include "platform/controls/edit_behavior.h"
#include "platform/controls/edit_selection.h"
#include "platform/core/text.h"

namespace zt {

std::string OneBytePerCharacter(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    CodePointAt(text, i, &n);
    // The byte test also replaces a byte of 0x80 or above that was stepped over singly, so the
    // result is pure ASCII. "é1" becomes 0x01 followed by '1', and index 1 is the digit's
    // character position.
    out.push_back(n == 1 && static_cast<unsigned char>(text[i]) < 0x80 ? text[i] : '\x01');
    i += n;
  }
  return out;
}

void CFormatEdit::Attach(IEditHost* host) {
  m_host = host;
  Redraw();
}

std::string CFormatEdit::GetTrimmedText() const {
  const char* blanks = " \t\r\n\v\f";
  size_t first = m_text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  // For "  ab " the first kept index is 2 and the last 3, so 3 - 2 + 1 = 2 bytes are taken.
  return m_text.substr(first, m_text.find_last_not_of(blanks) - first + 1);
}

void CFormatEdit::SetText(std::string_view text) { OnSetText(text); }

int CFormatEdit::Length() const { return CharacterCount(m_text); }

void CFormatEdit::SetSel(int start, int end) {
  int length = Length();
  if (start < 0) {
    start = end = length;
  } else {
    if (end < 0 || end > length) end = length;
    start = std::min(start, length);
    // With three characters, SetSel(5, 2) first limits start to 3 and then swaps, which selects 2
    // to 3. m_start <= m_end holds from here on.
    if (start > end) std::swap(start, end);
  }
  if (start == m_start && end == m_end) return;
  m_start = start;
  m_end = end;
  Changed();
}

void CFormatEdit::LoadWindowState(std::string_view text, int start, int end) {
  // The undo step survives when the window shows the same text, so loading the state before each
  // event does not lose it.
  if (text != m_text) m_undo.reset();
  m_text = text;
  int length = Length();
  // The host is not notified, since this state came from the window itself.
  m_start = std::clamp(std::min(start, end), 0, length);
  m_end = std::clamp(std::max(start, end), 0, length);
}

void CFormatEdit::Char(unsigned ch) {
  if (m_behavior)
    m_behavior->OnChar(ch);
  else
    DefaultChar(ch);
}

void CFormatEdit::KeyDown(unsigned key) {
  if (m_behavior)
    m_behavior->OnKeyDown(key);
  else
    DefaultKeyDown(key);
}

void CFormatEdit::KillFocus() {
  if (m_behavior) m_behavior->OnKillFocus();
}

void CFormatEdit::Cut() { OnCut(); }

void CFormatEdit::Clear() { OnClear(); }

void CFormatEdit::Paste(std::string_view clipboard) {
  if (m_behavior)
    m_behavior->OnPaste(clipboard);
  else
    OnPaste(clipboard);
}

bool CFormatEdit::LeftButtonDown(bool hasFocus) { return m_behavior && m_behavior->OnLButtonDown(hasFocus); }

void CFormatEdit::DefaultChar(unsigned ch) {
  if (m_readOnly) return;
  if (ch == VK_BACK) {
    if (m_start == m_end) {
      if (m_start == 0) return;
      // Backspace without a selection selects the character before the caret and then deletes as
      // usual. The undo step therefore records that character as selected.
      SetSel(m_start - 1, m_start);
    }
    ReplaceSel("", true);
  } else if (IsPrintableChar(ch)) {
    std::string letter;
    AppendCodePoint(letter, ch);
    ReplaceSel(letter, true);
  }
}

void CFormatEdit::DefaultKeyDown(unsigned key) {
  int length = Length();
  switch (key) {
    case VK_DELETE:
      if (m_readOnly) return;
      if (m_start == m_end) {
        if (m_end >= length) return;
        SetSel(m_start, m_start + 1);
      }
      ReplaceSel("", true);
      break;
    case VK_LEFT: {
      // A selection collapses to its near edge instead of moving on: with 1 to 3 selected, Left
      // puts the caret at 1 and Right at 3.
      int caret = m_start == m_end ? std::max(0, m_start - 1) : m_start;
      SetSel(caret, caret);
      break;
    }
    case VK_RIGHT: {
      int caret = m_start == m_end ? std::min(length, m_end + 1) : m_end;
      SetSel(caret, caret);
      break;
    }
    case VK_HOME:
      SetSel(0, 0);
      break;
    case VK_END:
      SetSel(length, length);
      break;
    default:
      break;
  }
}

void CFormatEdit::DefaultPaste(std::string_view clipboard) {
  if (m_readOnly) return;
  // A single-line edit takes the first line.
  clipboard = clipboard.substr(0, std::min(clipboard.find('\r'), clipboard.find('\n')));
  ReplaceSel(clipboard, true);
}

void CFormatEdit::ReplaceSel(std::string_view text, bool undoable) {
  if (undoable)
    m_undo = UndoState{m_text, m_start, m_end};
  else
    m_undo.reset();
  // Selection positions count characters but std::string counts bytes, so both ends are converted
  // while the old text still stands. In "aéb" the selection 1 to 2 covers the bytes 1 to 3.
  const size_t from = CharacterOffset(m_text, m_start);
  m_text.replace(from, CharacterOffset(m_text, m_end) - from, text);
  m_start = m_end = m_start + CharacterCount(text);
  Changed();
}

void CFormatEdit::Undo() {
  if (!m_undo) return;
  UndoState before{m_text, m_start, m_end};
  m_text = m_undo->text;
  m_start = m_undo->start;
  m_end = m_undo->end;
  // Storing the replaced state makes a second Undo bring it back.
  m_undo = before;
  Changed();
}

void CFormatEdit::OnCut() {
  if (m_start >= m_end) return;
  if (m_host) m_host->CopyToClipboard(Mid(m_text, m_start, m_end - m_start));
  // Passing false drops the undo step. The text is not validated here either: cutting the comma
  // out of "1,234" leaves "1234".
  ReplaceSel("", false);
}

void CFormatEdit::OnClear() {
  if (m_start >= m_end) return;
  // Goes through KeyDown and not DefaultKeyDown, so the behaviour can refuse or reformat the
  // deletion as for a typed Delete.
  KeyDown(VK_DELETE);
}

void CFormatEdit::OnPaste(std::string_view clipboard) {
  // Saved first because both DefaultPaste and SetWindowText move the caret. Pasting "3a4.5" at the
  // end of "12" in a whole-number edit gives "1234" with the caret back at 2.
  int start = m_start, end = m_end;
  DefaultPaste(clipboard);
  std::string valid = GetValidText();
  if (valid != m_text) {
    SetWindowText(valid);
    SetSel(start, end);
  }
}

void CFormatEdit::OnSetText(std::string_view text) {
  SetWindowText(text);
  // One correction: a behaviour whose valid text were not stable must not recurse without end.
  std::string valid = GetValidText();
  if (valid != text) SetWindowText(valid);
}

void CFormatEdit::Redraw() {
  if (!m_host) return;
  std::string valid = GetValidText();
  if (valid != m_text) OnSetText(valid);
}

void CFormatEdit::TextArrived() {
  // The behaviour has to hear of the correction before Redraw, which overwrites the rejected text
  // in m_text.
  if (m_host && m_behavior && GetValidText() != m_text) m_behavior->OnTextCorrected(m_text);
  Redraw();
}

std::string CFormatEdit::GetValidText() const { return m_behavior ? m_behavior->GetValidText() : m_text; }

bool CFormatEdit::ShouldEnter(unsigned) const { return true; }

void CFormatEdit::SetBackgroundColor(uint32_t color) {
  m_background = color;
  if (m_host) m_host->ColorsChanged();
}

uint32_t CFormatEdit::GetBackgroundColor() {
  // The default is stored on first reading, so HasOwnColors returns true afterwards even though no
  // colour was set.
  if (!m_background) m_background = m_host ? m_host->DefaultBackgroundColor() : 0xFFFFFFu;
  return *m_background;
}

void CFormatEdit::SetTextColor(uint32_t color) {
  m_textColor = color;
  m_internalFlags |= 1;
  if (m_host) m_host->ColorsChanged();
}

uint32_t CFormatEdit::GetTextColor() {
  if (!(m_internalFlags & 1)) {
    m_textColor = m_host ? m_host->DefaultTextColor() : 0;
    m_internalFlags |= 1;
  }
  return m_textColor;
}

void CFormatEdit::SetWindowText(std::string_view text) {
  // As a plain edit does on a new text: caret to the start, nothing to undo.
  m_text = text;
  m_start = m_end = 0;
  m_undo.reset();
  Changed();
}

void CFormatEdit::Changed() {
  if (m_host) m_host->StateChanged();
}

// The control keeps a plain pointer to this object and does not own it.
CEditBehavior::CEditBehavior(CFormatEdit* control) : m_control(control) { m_control->SetBehavior(this); }

bool CEditBehavior::ModifyFlags(unsigned add, unsigned remove) {
  // Removal comes first, so a bit named in both arguments ends up set.
  unsigned flags = (m_flags & ~remove) | add;
  if (flags == m_flags) return false;
  m_flags = flags;
  Redraw();
  return true;
}

void CEditBehavior::OnKeyDown(unsigned key) { m_control->DefaultKeyDown(key); }

void CEditBehavior::OnKillFocus() {}

void CEditBehavior::OnPaste(std::string_view clipboard) { m_control->OnPaste(clipboard); }

bool CEditBehavior::OnLButtonDown(bool) { return false; }

void CEditBehavior::Redraw() { m_control->Redraw(); }

void CEditBehavior::OnTextCorrected(std::string_view) {}

bool CEditBehavior::ShouldEnter(unsigned ch) const { return m_control->ShouldEnter(ch); }

CEditSelection::CEditSelection(CFormatEdit* control) : m_control(control) { Update(); }

CEditSelection::~CEditSelection() {
  // SetSel limits the saved positions to the present text, so it may have become shorter in the
  // meantime.
  if (m_control) m_control->SetSel(m_start, m_end);
}

void CEditSelection::Update() {
  if (m_control) m_control->GetSel(m_start, m_end);
}

}  // namespace zt
