// The behaviour half of an edit control: what typed characters, keys, pastes and the loss of focus do, and the
// valid form of the text. A behaviour works on its control (format_edit.h) through the pointer it is built with.
#pragma once

#include <string>
#include <string_view>

#include "platform/controls/format_edit.h"

namespace zt {

class CEditBehavior {
 public:
  // Registers itself as the control's behaviour.
  explicit CEditBehavior(CFormatEdit* control);
  virtual ~CEditBehavior() = default;
  CEditBehavior(const CEditBehavior&) = delete;
  CEditBehavior& operator=(const CEditBehavior&) = delete;

  // Flags = (flags AND NOT remove) OR add; false, with nothing done, when that changes nothing.
  bool ModifyFlags(unsigned add, unsigned remove);
  unsigned GetFlags() const { return m_flags; }

  virtual std::string GetValidText() const = 0;
  virtual void OnChar(unsigned ch) = 0;
  virtual void OnKeyDown(unsigned key);
  virtual void OnKillFocus();
  virtual void OnPaste(std::string_view clipboard);
  // The masked edit's click; false: the toolkit processes the click.
  virtual bool OnLButtonDown(bool hasFocus);
  virtual void Redraw();
  // Text that reached the window as it is (CFormatEdit::TextArrived) is about to lose what GetValidText leaves out.
  virtual void OnTextCorrected(std::string_view text);
  virtual bool ShouldEnter(unsigned ch) const;

  void DefaultOnChar(unsigned ch) { m_control->DefaultChar(ch); }
  CFormatEdit* Control() const { return m_control; }

 protected:
  CFormatEdit* const m_control;
  unsigned m_flags = 0;
};

}  // namespace zt
