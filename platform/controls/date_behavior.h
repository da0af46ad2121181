// A calendar date typed over a fixed template of two two-digit fields and a four-digit year, month or day first
// as the locale writes it. Digits that cannot lead to a date in the range are refused as they are typed, the
// separators are supplied, Up and Down step the field under the caret and text only goes from its end.
#pragma once

#include <chrono>
#include <string>

#include "platform/controls/date_time_edit_base.h"
#include "platform/controls/date_time_locale.h"

namespace zt {

class CDateBehavior : public virtual CDateTimeEditBase {
 public:
  explicit CDateBehavior(CFormatEdit* control, const DateTimeLocale& locale = UserDateTimeLocale());

  // Year, month and day of the text at 00:00:00; invalid for a text that is not a complete date.
  void GetDate(DateTimeValue& date) const;
  // False, with the value left as it was, for a text that is not a complete date.
  bool GetDate(std::chrono::local_seconds& date) const;
  void SetDate(int year, int month, int day);
  void SetDate(const DateTimeValue& date) { SetDate(date.year, date.month, date.day); }
  void SetDateToToday();

  // The fields as typed (0 when missing) and forced into their limits.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetValidYear() const;
  int GetValidMonth() const;
  int GetValidDay() const;
  void SetYear(int year);
  void SetMonth(int month);
  void SetDay(int day);

  // wholeDays: the limits are the given dates at 00:00:00; otherwise they keep their time of day.
  void SetRange(const DateTimeValue& minimum, const DateTimeValue& maximum, bool wholeDays = false);
  void GetRange(DateTimeValue* minimum, DateTimeValue* maximum) const;
  void SetSeparator(char separator);
  char GetSeparator() const { return m_separator; }
  void ShowDayBeforeMonth(bool dayFirst);
  bool IsDayShownBeforeMonth() const { return (m_flags & DayBeforeMonth) != 0; }

  std::string GetFormattedDate(int year, int month, int day) const;

  bool IsValid() const override;
  bool IsWithinRange(const DateTimeValue& value, bool dateOnly) const override;
  void ShowErrorMessage() const override;
  std::string GetValidText() const override;
  void OnChar(unsigned ch) override;
  void OnKeyDown(unsigned key) override;
  void OnKillFocus() override;

 protected:
  // The year is read from the last separator within this many characters (-1: the whole text).
  int m_yearSearchLimit = -1;

 private:
  int MonthStart() const { return IsDayShownBeforeMonth() ? 3 : 0; }
  int DayStart() const { return IsDayShownBeforeMonth() ? 0 : 3; }
  const std::string& DateText() const { return m_textOverride ? *m_textOverride : Text(); }
  int FieldAt(int start) const;

  int GetMinMonth() const;
  int GetMaxMonth() const;
  int GetMinDay() const;
  int GetMaxDay() const;
  bool IsValidYear(int year) const;
  bool IsValidMonth(int month) const;
  bool IsValidDay(int day) const;
  char GetMinMonthDigit(bool second) const;
  char GetMaxMonthDigit(bool second) const;
  char GetMinDayDigit(bool second) const;
  char GetMaxDayDigit(bool second) const;
  char GetMinYearDigit(int position) const;
  char GetMaxYearDigit(int position) const;
  // The limits of the field that starts at start.
  char MinDigit(int start, bool second) const;
  char MaxDigit(int start, bool second) const;
  bool IsValidFieldValue(int start, int value) const;
  bool AdjustMaxDay();
  bool AdjustMonthAndDay();
  void TypeYearDigit(unsigned ch, int s);

  DateTimeValue m_min = DateTimeValue::Make(1900, 1, 1);
  DateTimeValue m_max = DateTimeValue::Make(9998, 12, 31, 23, 59, 59);
  char m_separator = '/';
  // While the valid text of a text without any field is worked out, today's date stands in for it.
  mutable const std::string* m_textOverride = nullptr;
};

}  // namespace zt
