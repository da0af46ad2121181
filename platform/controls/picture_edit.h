// An edit control whose kind a picture chooses at run time ('#' stands for a digit): no '#' gives text of the
// picture's length, the five date and time pictures a date, time or date-time field, digits with a decimal
// point and group separators a number, anything else a mask. One behaviour of each kind works on the control;
// the one the last picture chose handles its events.
#pragma once

#include <string>
#include <string_view>

#include "platform/controls/alphanumeric_behavior.h"
#include "platform/controls/date_time_behavior.h"
#include "platform/controls/masked_behavior.h"
#include "platform/controls/numeric_behavior.h"

namespace zt {

class CPictureEdit {
 public:
  explicit CPictureEdit(CFormatEdit* control, const DateTimeLocale& locale = UserDateTimeLocale());
  CPictureEdit(const CPictureEdit&) = delete;
  CPictureEdit& operator=(const CPictureEdit&) = delete;

  void SetFormat(std::string_view picture);
  // The picture given last; empty before the first.
  const std::string& GetFormat() const { return m_picture; }

  CEditBehavior& Current() const { return *m_current; }
  CAlphanumericBehavior& Alphanumeric() { return m_alphanumeric; }
  CNumericBehavior& Numeric() { return m_numeric; }
  CMaskedBehavior& Masked() { return m_masked; }
  CDateTimeBehavior& DateTime() { return m_dateTime; }

 private:
  void Select(CEditBehavior& behavior);

  CFormatEdit* m_control;
  CAlphanumericBehavior m_alphanumeric;
  CNumericBehavior m_numeric;
  CMaskedBehavior m_masked;
  CDateTimeBehavior m_dateTime;
  CEditBehavior* m_current;
  std::string m_picture;
};

}  // namespace zt
