// The control half of the edit family: a single-line edit's text, selection and state with the handlers that
// every member shares (cut, clear, paste, set text). What a character, key or loss of focus does is decided by
// the behaviour half (edit_behavior.h) that the control routes them to. Text is the program's UTF-8; positions,
// lengths and typed characters are characters (code points), as the toolkit's edit counts them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controls/edit_host.h"

namespace zt {

class CEditBehavior;

class CFormatEdit {
 public:
  CFormatEdit() = default;
  virtual ~CFormatEdit() = default;
  CFormatEdit(const CFormatEdit&) = delete;
  CFormatEdit& operator=(const CFormatEdit&) = delete;

  // The window: while there is none, Redraw does nothing. Attaching brings the text into its valid form.
  void Attach(IEditHost* host);
  IEditHost* Host() const { return m_host; }
  void SetBehavior(CEditBehavior* behavior) { m_behavior = behavior; }

  const std::string& GetText() const { return m_text; }
  // The text's length in characters.
  int Length() const;
  std::string GetTrimmedText() const;
  // Every text the program sets passes the set-text check: the control shows and keeps the valid form.
  void SetText(std::string_view text);
  void GetSel(int& start, int& end) const {
    start = m_start;
    end = m_end;
  }
  int GetSelStart() const { return m_start; }
  int GetSelEnd() const { return m_end; }
  // Clamped to the text; a negative start selects nothing at the end.
  void SetSel(int start, int end);
  bool IsReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  bool IsWindowEnabled() const { return m_enabled; }
  void EnableWindow(bool enabled) { m_enabled = enabled; }
  // Takes over what the window shows without any check (the shell, before it hands on an event).
  void LoadWindowState(std::string_view text, int start, int end);

  // Events as the window receives them, routed to the behaviour or the shared handlers.
  void Char(unsigned ch);
  void KeyDown(unsigned key);
  void KillFocus();
  void Cut();
  void Clear();
  void Paste(std::string_view clipboard);
  // A left click; false when the click is to get the toolkit's own processing.
  bool LeftButtonDown(bool hasFocus);

  // The standard processing of a plain edit control.
  void DefaultChar(unsigned ch);
  void DefaultKeyDown(unsigned key);
  void DefaultPaste(std::string_view clipboard);
  // Replaces the selection and puts the caret behind the new text.
  void ReplaceSel(std::string_view text, bool undoable);
  bool CanUndo() const { return m_undo.has_value(); }
  // Swaps the text with the one before the last undoable change.
  void Undo();

  // Shared handlers.
  void OnCut();
  void OnClear();
  void OnPaste(std::string_view clipboard);
  void OnSetText(std::string_view text);

  virtual void Redraw();
  // Text that reached the window past the handlers (a drop, a middle-click paste, an input method), loaded with
  // LoadWindowState, brought into its valid form as Redraw does; the behaviour learns what it lost.
  void TextArrived();
  virtual std::string GetValidText() const;
  virtual bool ShouldEnter(unsigned ch) const;

  void SetBackgroundColor(uint32_t color);
  uint32_t GetBackgroundColor();
  void SetTextColor(uint32_t color);
  uint32_t GetTextColor();
  // Whether the window is to draw with the control's own colours rather than the standard ones.
  bool HasOwnColors() const { return m_background.has_value() || (m_internalFlags & 1) != 0; }

 private:
  void SetWindowText(std::string_view text);
  void Changed();

  IEditHost* m_host = nullptr;
  CEditBehavior* m_behavior = nullptr;
  std::string m_text;
  int m_start = 0;
  int m_end = 0;
  bool m_readOnly = false;
  bool m_enabled = true;
  struct UndoState {
    std::string text;
    int start = 0;
    int end = 0;
  };
  std::optional<UndoState> m_undo;
  std::optional<uint32_t> m_background;
  uint32_t m_textColor = 0;
  uint32_t m_internalFlags = 0;
};

// Printable in the sense of the family: not a control character (C0, DEL or C1), nor beyond Unicode.
inline bool IsPrintableChar(unsigned ch) { return ch >= 0x20 && !(ch >= 0x7F && ch <= 0x9F) && ch <= 0x10FFFF; }
// The ASCII character of a typed one, or 0: the behaviours that take digits and signs compare with these.
inline char AsciiOf(unsigned ch) { return ch < 0x80 ? static_cast<char>(ch) : '\0'; }
// The text with each letter beyond ASCII as the one byte 0x01: an index into it is a character position, for
// the behaviours whose own characters (digits, signs, separators, masks) are all ASCII.
std::string OneBytePerCharacter(std::string_view text);
inline bool IsDigitChar(unsigned ch) { return ch >= '0' && ch <= '9'; }

}  // namespace zt
