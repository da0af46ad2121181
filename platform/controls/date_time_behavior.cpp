/*
 * Joins the date and time halves in one text: ten characters of date, a blank at column 10 and the
 * time from column 11. Both halves share the control and the flags through virtual bases, and each
 * parses its own part of the text. The flags can reduce the field to a date or a time alone, in
 * which case most calls go straight to one half. Calls to a half are qualified with its class
 * name, since an unqualified virtual call would come back here.
 */
#include "platform/controls/date_time_behavior.h"

namespace zt {

// As the most derived class this one constructs the shared virtual bases, and the same
// initialisers in the halves are skipped.
CDateTimeBehavior::CDateTimeBehavior(CFormatEdit* control, const DateTimeLocale& locale)
    : CEditBehavior(control),
      CDateTimeEditBase(control),
      CDateBehavior(control, locale),
      CTimeBehavior(control, locale) {
  m_hourStart = 11;
  // The year sits in the first ten characters, whatever separator the time uses.
  m_yearSearchLimit = 10;
}

// Both positions are set before the base call, because a change of flags can reformat the text at
// once and would otherwise parse it with the old columns. A bit in both add and remove ends up
// set, as here add is applied last.
bool CDateTimeBehavior::ModifyFlags(unsigned add, unsigned remove) {
  unsigned flags = (m_flags & ~remove) | add;
  m_hourStart = (flags & TimeOnly) ? 0 : 11;
  m_yearSearchLimit = (flags & TimeOnly) ? -1 : 10;
  return CEditBehavior::ModifyFlags(add, remove);
}

void CDateTimeBehavior::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (IsDateOnly())
    SetDate(year, month, day);
  else if (IsTimeOnly())
    SetTime(hour, minute, second);
  else
    m_control->SetText(GetFormattedDate(year, month, day) + " " + GetFormattedTime(hour, minute, second, {}));
}

void CDateTimeBehavior::SetDateTime(const DateTimeValue& v) {
  SetDateTime(v.year, v.month, v.day, v.hour, v.minute, v.second);
}

void CDateTimeBehavior::SetDateTimeToNow() { SetDateTime(CurrentDateTime()); }

void CDateTimeBehavior::GetDateTime(DateTimeValue& value) const {
  if (IsDateOnly()) return GetDate(value);
  if (IsTimeOnly()) return GetTime(value);
  DateTimeValue date, time;
  GetDate(date);
  GetTime(time);
  value = DateTimeValue::Make(date.year, date.month, date.day, time.hour, time.minute, time.second);
  // Make sees only the combined numbers, so the validity of each half is carried over separately.
  value.valid = value.valid && date.valid && time.valid;
}

void CDateTimeBehavior::SetRange(const DateTimeValue& minimum, const DateTimeValue& maximum, bool wholeDays) {
  CDateBehavior::SetRange(minimum, maximum, wholeDays);
  CTimeBehavior::SetRange(minimum, maximum);
}

void CDateTimeBehavior::GetRange(DateTimeValue* minimum, DateTimeValue* maximum) const {
  // The date half stores complete values through both pointers, so it has to come first; called
  // second, it would overwrite what the time half had put there.
  CDateBehavior::GetRange(minimum, maximum);
  CTimeBehavior::GetRange(minimum, maximum);
}

void CDateTimeBehavior::SetSeparator(char separator, bool date) {
  if (date)
    CDateBehavior::SetSeparator(separator);
  else
    CTimeBehavior::SetSeparator(separator);
}

char CDateTimeBehavior::GetSeparator(bool date) const {
  return date ? CDateBehavior::GetSeparator() : CTimeBehavior::GetSeparator();
}

bool CDateTimeBehavior::IsValid() const {
  if (IsDateOnly()) return CDateBehavior::IsValid();
  if (IsTimeOnly()) return CTimeBehavior::IsValid();
  return CDateBehavior::IsValid() && CTimeBehavior::IsValid();
}

// Without dateOnly just the time of day of value is used; the date comes from the text. The time
// limits bind only on the first and last date: for 1 March 08:00 to 5 March 17:00, 20:00 is
// allowed on the 3rd but not on the 5th.
bool CDateTimeBehavior::IsWithinRange(const DateTimeValue& value, bool dateOnly) const {
  if (dateOnly) return CDateBehavior::IsWithinRange(value, true);
  if (m_flags & TimeOnly) return CTimeBehavior::IsWithinRange(value, false);
  DateTimeValue dateMin, dateMax;
  CDateBehavior::GetRange(&dateMin, &dateMax);
  const DateTimeValue& timeMin = TimeMinimum();
  const DateTimeValue& timeMax = TimeMaximum();
  DateTimeValue built = DateTimeValue::Make(GetYear(), GetMonth(), GetDay(), value.hour, value.minute, value.second);
  DateTimeValue low =
      DateTimeValue::Make(dateMin.year, dateMin.month, dateMin.day, timeMin.hour, timeMin.minute, timeMin.second);
  DateTimeValue high =
      DateTimeValue::Make(dateMax.year, dateMax.month, dateMax.day, timeMax.hour, timeMax.minute, timeMax.second);
  return built.valid && low <= built && built <= high;
}

void CDateTimeBehavior::ShowErrorMessage() const {
  if (IsDateOnly()) return CDateBehavior::ShowErrorMessage();
  if (IsTimeOnly()) return CTimeBehavior::ShowErrorMessage();
  DateTimeValue dateMin, dateMax;
  CDateBehavior::GetRange(&dateMin, &dateMax);
  const DateTimeValue& timeMin = TimeMinimum();
  const DateTimeValue& timeMax = TimeMaximum();
  Message("Please specify a date and time between " + GetFormattedDate(dateMin.year, dateMin.month, dateMin.day) + " " +
          GetFormattedTime(timeMin.hour, timeMin.minute, timeMin.second, {}) + " and " +
          GetFormattedDate(dateMax.year, dateMax.month, dateMax.day) + " " +
          GetFormattedTime(timeMax.hour, timeMax.minute, timeMax.second, {}) + ".");
}

std::string CDateTimeBehavior::GetValidText() const {
  if (IsDateOnly()) return CDateBehavior::GetValidText();
  if (IsTimeOnly()) return CTimeBehavior::GetValidText();
  if (Text().empty()) return {};
  std::string date = CDateBehavior::GetValidText();
  // A text without any date field is replaced by today's date, which holds no time: the time is now.
  std::string time =
      GetYear() == 0 && GetMonth() == 0 && GetDay() == 0 ? CurrentTimeText() : CTimeBehavior::GetValidText();
  return date.empty() || time.empty() ? date + time : date + " " + time;
}

void CDateTimeBehavior::OnChar(unsigned ch) {
  InputScope scope(this);
  if (m_control->IsReadOnly()) return;
  if (IsDateOnly()) return CDateBehavior::OnChar(ch);
  if (IsTimeOnly()) return CTimeBehavior::OnChar(ch);
  const int s = SelStart();
  if (s < 10) {
    CDateBehavior::OnChar(ch);
    HandleAMPMCharacter(ch);
  } else if (s == 10) {
    // Column 10 lies behind the year, so the date half ignores printable characters here. The call
    // is for control characters such as backspace.
    CDateBehavior::OnChar(ch);
    auto within = [ch](char low, char high) {
      return ch >= static_cast<unsigned char>(low) && ch <= static_cast<unsigned char>(high);
    };
    const bool space = ch == ' ';
    // A digit that fits only as the second digit of an hour is accepted while column 11 is still
    // empty, since it may stand for an hour with a leading zero.
    const bool digit = within(GetMinHourDigit(false), GetMaxHourDigit(false)) ||
                       (Length() < 12 && within(GetMinHourDigit(true), GetMaxHourDigit(true)));
    if ((space || digit) && ShouldEnter(ch)) {
      Overwrite(10, " ");
      // Posted again so that the digit arrives behind the blank, at column 11, and is checked by
      // the time half.
      if (digit) PostChar(ch);
    }
    if (!digit) HandleAMPMCharacter(ch);
  } else {
    CTimeBehavior::OnChar(ch);
  }
}

// Delete and the remaining keys go through the date half alone, even with the caret in the time,
// because passing them to both would carry them out twice. Up and Down are offered to both, and
// the date half steps nothing beyond column 10.
void CDateTimeBehavior::OnKeyDown(unsigned key) {
  InputScope scope(this);
  if (IsTimeOnly()) return CTimeBehavior::OnKeyDown(key);
  CDateBehavior::OnKeyDown(key);
  if ((key == VK_UP || key == VK_DOWN) && !IsDateOnly()) CTimeBehavior::OnKeyDown(key);
}

// The date half's handling serves the combined text too: the blank it sets has no date fields, so
// GetValidText answers with today's date and the current time.
void CDateTimeBehavior::OnKillFocus() { CDateBehavior::OnKillFocus(); }

}  // namespace zt
