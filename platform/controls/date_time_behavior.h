// A date, a space and a time of day in one text, or either alone (DateOnly, TimeOnly; DateOnly wins). The date
// and the time halves each handle their part of the text; this adds the space between them, the combined range
// (the time limits bind only on the first and the last day) and the combined message.
#pragma once

#include "platform/controls/date_behavior.h"
#include "platform/controls/time_behavior.h"

namespace zt {

class CDateTimeBehavior : public CDateBehavior, public CTimeBehavior {
 public:
  explicit CDateTimeBehavior(CFormatEdit* control, const DateTimeLocale& locale = UserDateTimeLocale());

  void SetDateTime(int year, int month, int day, int hour, int minute, int second);
  void SetDateTime(const DateTimeValue& value);
  void SetDateTimeToNow();
  // Invalid for an incomplete text.
  void GetDateTime(DateTimeValue& value) const;

  // The date limits take the dates, the time limits the times of day; wholeDays as for the date half.
  void SetRange(const DateTimeValue& minimum, const DateTimeValue& maximum, bool wholeDays = false);
  void GetRange(DateTimeValue* minimum, DateTimeValue* maximum) const;
  void SetSeparator(char separator, bool date);
  char GetSeparator(bool date) const;
  // Keeps the hour at 0 for a time alone and at 11 behind a date.
  bool ModifyFlags(unsigned add, unsigned remove);

  bool IsValid() const override;
  bool IsWithinRange(const DateTimeValue& value, bool dateOnly) const override;
  void ShowErrorMessage() const override;
  std::string GetValidText() const override;
  void OnChar(unsigned ch) override;
  void OnKeyDown(unsigned key) override;
  void OnKillFocus() override;

 private:
  bool IsDateOnly() const { return (m_flags & DateOnly) != 0; }
  bool IsTimeOnly() const { return !IsDateOnly() && (m_flags & TimeOnly) != 0; }
};

}  // namespace zt
