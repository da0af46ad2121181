// What the date, time and date-time edits share: the flags word's bits, the key presses they hand back to the
// control once the current handler is done, and the loss-of-focus checks. The date and the time halves derive
// virtually from it, so that a date-time behaviour holds one control, one flags word and one queue.
#pragma once

#include <deque>
#include <string>

#include "platform/controls/date_time_value.h"
#include "platform/controls/edit_behavior.h"

namespace zt {

inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_DOWN = 0x28;

class CDateTimeEditBase : public virtual CEditBehavior {
 public:
  enum Flags : unsigned {
    KillFocusBeepIfInvalid = 0x0001,
    KillFocusBeepIfEmpty = 0x0002,
    KillFocusFixIfInvalid = 0x0004,
    KillFocusFixIfEmpty = 0x0008,
    KillFocusFocusIfInvalid = 0x0010,
    KillFocusFocusIfEmpty = 0x0020,
    KillFocusMessageIfInvalid = 0x0040,
    KillFocusMessageIfEmpty = 0x0080,
    DateOnly = 0x0100,
    TimeOnly = 0x0200,
    DayBeforeMonth = 0x1000,
    TwentyFourHourFormat = 0x2000,
    WithSeconds = 0x4000,
  };

  virtual bool IsValid() const = 0;
  // dateOnly: the check concerns the date alone (the date half always asks this way).
  virtual bool IsWithinRange(const DateTimeValue& value, bool dateOnly) const = 0;
  virtual void ShowErrorMessage() const = 0;
  // True when disabled or valid; otherwise shows the message when asked and takes the focus back.
  bool CheckIfValid(bool showError);

 protected:
  explicit CDateTimeEditBase(CFormatEdit* control) : CEditBehavior(control) {}

  // Handlers open a scope; key presses posted inside it reach the control when the outermost scope closes.
  class InputScope {
   public:
    explicit InputScope(CDateTimeEditBase* owner) : m_owner(owner) { ++owner->m_depth; }
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

   private:
    CDateTimeEditBase* m_owner;
  };
  void PostChar(unsigned ch) { m_posted.push_back({false, ch}); }
  void PostKey(unsigned key) { m_posted.push_back({true, key}); }

  const std::string& Text() const { return m_control->GetText(); }
  // In characters; the edit's own characters are all ASCII, any other letter reads as 0x01.
  int Length() const { return m_control->Length(); }
  int SelStart() const { return m_control->GetSelStart(); }
  int SelEnd() const { return m_control->GetSelEnd(); }
  char CharAt(int position, char missing) const {
    return position >= 0 && position < Length() ? OneBytePerCharacter(Text())[static_cast<size_t>(position)] : missing;
  }
  // The typed character replaces the one at position (undoable); at the end it is appended.
  void Overwrite(int position, std::string_view text);
  // Control characters: Backspace away from the end only moves the caret left.
  void ControlChar(unsigned ch);
  // Delete only shortens the text from its end.
  void DeleteKey();
  void Beep() const;
  void FocusBack() const;
  void Message(const std::string& text) const;
  // The loss-of-focus checks; repair(empty) mends the text when a Fix bit asks for it.
  template <class Repair>
  void KillFocusChecks(Repair repair);

 private:
  struct Posted {
    bool key;
    unsigned code;
  };
  std::deque<Posted> m_posted;
  int m_depth = 0;
};

template <class Repair>
void CDateTimeEditBase::KillFocusChecks(Repair repair) {
  if ((m_flags & 0xFF) == 0) return;
  if (Text().empty()) {
    if (m_flags & KillFocusBeepIfEmpty) Beep();
    if (m_flags & KillFocusFixIfEmpty) repair(true);
    if ((m_flags & KillFocusMessageIfEmpty) && (m_flags & KillFocusFocusIfEmpty)) ShowErrorMessage();
    if (m_flags & KillFocusFocusIfEmpty) FocusBack();
  } else if (!IsValid()) {
    if (m_flags & KillFocusBeepIfInvalid) Beep();
    if (m_flags & KillFocusFixIfInvalid) repair(false);
    if ((m_flags & KillFocusMessageIfInvalid) && (m_flags & KillFocusFocusIfInvalid)) ShowErrorMessage();
    if (m_flags & KillFocusFocusIfInvalid) FocusBack();
  }
}

// "%02d"-style two digits.
std::string TwoDigits(int value);

}  // namespace zt
