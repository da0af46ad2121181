// A time of day typed over a fixed template: hours and minutes, optionally seconds, and on a 12-hour clock a
// space and the AM or PM symbol. Impossible digits are refused, separators supplied, A and P switch the symbol,
// Up and Down step the field under the caret; the range is enforced when the control loses the focus.
#pragma once

#include <chrono>
#include <string>

#include "platform/controls/date_time_edit_base.h"
#include "platform/controls/date_time_locale.h"

namespace zt {

class CTimeBehavior : public virtual CDateTimeEditBase {
 public:
  explicit CTimeBehavior(CFormatEdit* control, const DateTimeLocale& locale = UserDateTimeLocale());

  // The time of the text on 1899-12-30; invalid for an incomplete text.
  void GetTime(DateTimeValue& time) const;
  // 1970-01-01 at the time of the text; false, with the value left as it was, for an incomplete text.
  bool GetTime(std::chrono::local_seconds& time) const;
  void SetTime(int hour, int minute, int second);
  void SetTime(const DateTimeValue& time) { SetTime(time.hour, time.minute, time.second); }
  void SetTimeToNow();

  // The fields as typed, -1 when missing, and forced into their limits.
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetValidHour(bool twentyFourHour) const;
  int GetValidMinute() const;
  int GetValidSecond() const;
  std::string GetAMPM() const;
  std::string GetValidAMPM() const;
  void SetHour(int hour);
  void SetMinute(int minute);
  void SetSecond(int second);
  void SetAMPM(bool am);

  // Only the times of day of the limits count.
  void SetRange(const DateTimeValue& minimum, const DateTimeValue& maximum);
  // Each limit keeps the date it holds and takes the bound's time of day.
  void GetRange(DateTimeValue* minimum, DateTimeValue* maximum) const;
  void SetSeparator(char separator);
  char GetSeparator() const { return m_separator; }
  void Show24HourFormat(bool on);
  bool IsShowing24HourFormat() const { return (m_flags & TwentyFourHourFormat) != 0; }
  void ShowSeconds(bool on);
  bool IsShowingSeconds() const { return (m_flags & WithSeconds) != 0; }
  // An empty symbol becomes "AM" or "PM"; give symbols of equal length.
  void SetAMPMSymbols(const std::string& am, const std::string& pm);
  void GetAMPMSymbols(std::string* am, std::string* pm) const;

  // An empty symbol on a 12-hour clock: the hour is taken as a 24-hour one and the symbol supplied.
  std::string GetFormattedTime(int hour, int minute, int second, std::string symbol) const;

  bool IsValid() const override;
  bool IsWithinRange(const DateTimeValue& value, bool dateOnly) const override;
  void ShowErrorMessage() const override;
  std::string GetValidText() const override;
  void OnChar(unsigned ch) override;
  void OnKeyDown(unsigned key) override;
  void OnKillFocus() override;

 protected:
  int m_hourStart = 0;
  bool HandleAMPMCharacter(unsigned ch);
  std::string CurrentTimeText() const;
  const DateTimeValue& TimeMinimum() const { return m_min; }
  const DateTimeValue& TimeMaximum() const { return m_max; }
  char GetMinHourDigit(bool second) const;
  char GetMaxHourDigit(bool second) const;

 private:
  int AMPMStart() const { return m_hourStart + (IsShowingSeconds() ? 9 : 6); }
  bool Is24() const { return IsShowing24HourFormat(); }
  int FindAMPMPosition(const std::string& text) const;
  bool IsValidAMPM(const std::string& symbol) const { return symbol == m_am || symbol == m_pm; }
  int ConvertTo24Hour(int hour, const std::string& symbol) const;
  int ConvertTo12Hour(int hour, std::string* symbol) const;
  int GetMinHour(bool twentyFourHour) const { return twentyFourHour || Is24() ? 0 : 1; }
  int GetMaxHour(bool twentyFourHour) const { return twentyFourHour || Is24() ? 23 : 12; }
  bool IsValidHour(int hour, bool twentyFourHour) const {
    return hour >= GetMinHour(twentyFourHour) && hour <= GetMaxHour(twentyFourHour);
  }
  // The time read from the text; withRange adds the range test.
  bool CheckTime(bool withRange) const;
  void AdjustAMPM();
  void AdjustWithinRange();

  DateTimeValue m_min = DateTimeValue::TimeOfDay(0, 0, 0);
  DateTimeValue m_max = DateTimeValue::TimeOfDay(23, 59, 59);
  char m_separator = ':';
  std::string m_am = "AM";
  std::string m_pm = "PM";
};

}  // namespace zt
