/*
 * Edits a date held as text in fixed columns: two-digit fields at 0 and 3, separators at 2 and 5,
 * the year at 6 to 9. The getters parse that text again on each call and the setters rewrite part
 * of it, so no parsed value can go stale. A typed character is checked against digit limits,
 * written, and followed by a correction of the fields it affects. The limits build on one another
 * in one direction: the month's need a valid year, and the day's need a valid year and month.
 */
#include "platform/controls/date_behavior.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/controls/edit_selection.h"

namespace zt {
namespace {

char Tens(int value) { return TwoDigits(value)[0]; }
char Units(int value) { return TwoDigits(value)[1]; }
// Compares the whole code and not its low byte, so a wide code such as 0x131 does not pass for
// '1', which is 0x31.
bool Within(unsigned ch, char low, char high) {
  return ch >= static_cast<unsigned char>(low) && ch <= static_cast<unsigned char>(high);
}

}  // namespace

// Both bases are virtual, so these two initialisers run only when this is the most derived class.
// A class derived from it has to pass the control to them itself.
CDateBehavior::CDateBehavior(CFormatEdit* control, const DateTimeLocale& locale)
    : CEditBehavior(control), CDateTimeEditBase(control), m_separator(locale.dateSeparator) {
  if (locale.dayBeforeMonth) m_flags |= DayBeforeMonth;
}

std::string CDateBehavior::GetFormattedDate(int year, int month, int day) const {
  int first = IsDayShownBeforeMonth() ? day : month;
  int second = IsDayShownBeforeMonth() ? month : day;
  char buffer[64];
  // The year is padded with blanks to four characters, which keeps the columns in place for a year
  // below 1000.
  std::snprintf(buffer, sizeof buffer, "%02d%c%02d%c%4d", first, m_separator, second, m_separator, year);
  return buffer;
}

void CDateBehavior::GetDate(DateTimeValue& date) const { date = DateTimeValue::Make(GetYear(), GetMonth(), GetDay()); }

bool CDateBehavior::GetDate(std::chrono::local_seconds& date) const {
  DateTimeValue value;
  GetDate(value);
  if (!value.valid) return false;
  date = value.ToLocal();
  return true;
}

void CDateBehavior::SetDate(int year, int month, int day) { m_control->SetText(GetFormattedDate(year, month, day)); }

void CDateBehavior::SetDateToToday() { SetDate(CurrentDateTime()); }

// A field counts only when both of its characters are there: the day of "12/3" needs five
// characters, finds four and reads as 0. atoi gives 0 for blanks too, so 0 stands for a missing
// field.
int CDateBehavior::FieldAt(int start) const {
  const std::string& text = DateText();
  if (static_cast<int>(text.size()) < start + 2) return 0;
  return std::atoi(text.substr(static_cast<size_t>(start), 2).c_str());
}

int CDateBehavior::GetMonth() const { return FieldAt(MonthStart()); }
int CDateBehavior::GetDay() const { return FieldAt(DayStart()); }

// Reads behind the last separator and not from column 6, so an incomplete text can give a small
// number: "12/3" yields 3. With the default minimum of 1900 such a value is no valid year.
int CDateBehavior::GetYear() const {
  std::string_view text = DateText();
  if (m_yearSearchLimit >= 0) text = text.substr(0, static_cast<size_t>(m_yearSearchLimit));
  size_t at = text.rfind(m_separator);
  if (at == std::string_view::npos || at == 0) return 0;
  return std::atoi(std::string(text.substr(at + 1, 4)).c_str());
}

// A missing or half-typed year lies below the minimum and is replaced by the current one, which is
// then limited as well. With a range inside 2011 and a clock in 2026, a missing year becomes 2011.
int CDateBehavior::GetValidYear() const {
  int year = GetYear();
  if (year < m_min.year) {
    year = CurrentDateTime().year;
    if (year < m_min.year) year = m_min.year;
  }
  return std::min(year, m_max.year);
}

int CDateBehavior::GetMinMonth() const { return GetValidYear() == m_min.year ? m_min.month : 1; }
int CDateBehavior::GetMaxMonth() const { return GetValidYear() == m_max.year ? m_max.month : 12; }
int CDateBehavior::GetValidMonth() const {
  // std::clamp is undefined when its lower bound exceeds the upper one. std::max keeps the two in
  // order even for a range whose minimum is later than its maximum.
  return std::clamp(GetMonth(), GetMinMonth(), std::max(GetMinMonth(), GetMaxMonth()));
}

int CDateBehavior::GetMinDay() const {
  return GetValidYear() == m_min.year && GetValidMonth() == m_min.month ? m_min.day : 1;
}

int CDateBehavior::GetMaxDay() const {
  if (GetValidYear() == m_max.year && GetValidMonth() == m_max.month) return m_max.day;
  return DaysInMonth(GetValidMonth(), GetValidYear());
}

int CDateBehavior::GetValidDay() const { return std::clamp(GetDay(), GetMinDay(), std::max(GetMinDay(), GetMaxDay())); }

bool CDateBehavior::IsValidYear(int year) const { return year >= m_min.year && year <= m_max.year; }

// The month is tested with the year and day that the text would be corrected to, so a missing day
// counts as the lowest one allowed.
bool CDateBehavior::IsValidMonth(int month) const {
  return IsWithinRange(DateTimeValue::Make(GetValidYear(), month, GetValidDay()), true);
}

bool CDateBehavior::IsValidDay(int day) const {
  return IsWithinRange(DateTimeValue::Make(GetValidYear(), GetValidMonth(), day), true);
}

// The limit of the second digit depends on the first, and CharAt supplies '0' when none is typed
// yet. That lets OnChar ask whether a lone 7 can stand for 07.
char CDateBehavior::GetMinMonthDigit(bool second) const {
  int year = GetValidYear();
  if (!second) return year == m_min.year ? Tens(m_min.month) : '0';
  char t = CharAt(MonthStart(), '0');
  // While the typed year is missing or out of range it may still become one in the middle of the
  // range, so the boundary year's month is not imposed on the second digit. A range inside a
  // single year leaves no such choice.
  bool asOtherYears = !IsValidYear(GetYear()) && m_min.year != m_max.year;
  if (year == m_min.year && !asOtherYears) return t == Tens(m_min.month) ? Units(m_min.month) : '0';
  return t == '1' ? '0' : '1';
}

char CDateBehavior::GetMaxMonthDigit(bool second) const {
  int year = GetValidYear();
  if (!second) return year == m_max.year ? Tens(m_max.month) : '1';
  char t = CharAt(MonthStart(), '0');
  bool asOtherYears = !IsValidYear(GetYear()) && m_min.year != m_max.year;
  if (year == m_max.year && !asOtherYears) return t == Tens(m_max.month) ? Units(m_max.month) : '9';
  return t == '1' ? '2' : '9';
}

// With a range that starts on 15 March, the first digit in that month is at least 1 and, after a
// 1, the second is at least 5. Elsewhere only day 00 has to be kept out.
char CDateBehavior::GetMinDayDigit(bool second) const {
  bool first = GetValidYear() == m_min.year && GetValidMonth() == m_min.month;
  if (!second) return first ? Tens(m_min.day) : '0';
  char t = CharAt(DayStart(), '0');
  if (first && t == Tens(m_min.day)) return Units(m_min.day);
  return t == '0' ? '1' : '0';
}

char CDateBehavior::GetMaxDayDigit(bool second) const {
  int year = GetValidYear(), month = GetValidMonth();
  bool last = year == m_max.year && month == m_max.month;
  if (!second) return last ? Tens(m_max.day) : Tens(DaysInMonth(month, year));
  char t = CharAt(DayStart(), '0');
  if (last && t == Tens(m_max.day)) return Units(m_max.day);
  if (t == '0' || t == '1' || (t == '2' && month != 2)) return '9';
  // 29 February stays possible until a year in the range decides it; AdjustMaxDay clips the day
  // then.
  if (month == 2 && !IsValidYear(GetYear())) return '9';
  return Units(DaysInMonth(month, year));
}

// Compares the digits in front of position with the same digits of the minimum. For 1900, a typed
// 1 equals the prefix and the next digit must be at least 9; a typed 2 is already above it, so 0
// will do.
char CDateBehavior::GetMinYearDigit(int position) const {
  std::string minS = std::to_string(m_min.year);
  if (position >= static_cast<int>(minS.size())) return '0';
  if (position == 0) return minS[0];
  std::string typed = std::to_string(GetYear());
  int minPrefix = std::atoi(minS.substr(0, static_cast<size_t>(position)).c_str());
  int typedPrefix = std::atoi(typed.substr(0, static_cast<size_t>(position)).c_str());
  return minPrefix < typedPrefix ? '0' : minS[static_cast<size_t>(position)];
}

// For a maximum of 9998, a typed 999 equals the prefix and holds the last digit to 8, while a
// typed 2 leaves the next digit free up to 9.
char CDateBehavior::GetMaxYearDigit(int position) const {
  std::string maxS = std::to_string(m_max.year);
  if (position >= static_cast<int>(maxS.size())) return '9';
  if (position == 0) return maxS[0];
  std::string typed = std::to_string(GetYear());
  int maxPrefix = std::atoi(maxS.substr(0, static_cast<size_t>(position)).c_str());
  int typedPrefix = std::atoi(typed.substr(0, static_cast<size_t>(position)).c_str());
  return maxPrefix > typedPrefix ? '9' : maxS[static_cast<size_t>(position)];
}

char CDateBehavior::MinDigit(int start, bool second) const {
  return start == MonthStart() ? GetMinMonthDigit(second) : GetMinDayDigit(second);
}

char CDateBehavior::MaxDigit(int start, bool second) const {
  return start == MonthStart() ? GetMaxMonthDigit(second) : GetMaxDayDigit(second);
}

bool CDateBehavior::IsValidFieldValue(int start, int value) const {
  return start == MonthStart() ? IsValidMonth(value) : IsValidDay(value);
}

bool CDateBehavior::IsWithinRange(const DateTimeValue& value, bool) const {
  return value.valid && m_min <= value && value <= m_max;
}

bool CDateBehavior::IsValid() const {
  // IsWithinRange is virtual, and true makes CDateTimeBehavior hand the check back to this class.
  // With false it would bring in the limits of the time.
  return IsWithinRange(DateTimeValue::Make(GetYear(), GetMonth(), GetDay()), true);
}

void CDateBehavior::ShowErrorMessage() const {
  Message("Please specify a date between " + GetFormattedDate(m_min.year, m_min.month, m_min.day) + " and " +
          GetFormattedDate(m_max.year, m_max.month, m_max.day) + ".");
}

// Limits year, month and day in that order. "02/3" reads as year 3, month 2 and day 0, and with a
// clock in 2026 it becomes 02/01/2026.
std::string CDateBehavior::GetValidText() const {
  if (DateText().empty()) return {};
  // In CDateTimeBehavior this call also requires a valid time. A good date beside a bad time
  // therefore goes on to the steps below, which leave it unchanged.
  if (IsValid()) return GetFormattedDate(GetYear(), GetMonth(), GetDay());
  std::string today;
  // Puts the old pointer back on leaving the function. Locals are destroyed in reverse order, so
  // this happens before today goes away and DateText is never left with a dead string.
  struct Restore {
    const std::string*& slot;
    const std::string* before;
    ~Restore() { slot = before; }
  } restore{m_textOverride, m_textOverride};
  if (GetYear() == 0 && GetMonth() == 0 && GetDay() == 0) {
    DateTimeValue now = CurrentDateTime();
    today = GetFormattedDate(now.year, now.month, now.day);
    m_textOverride = &today;
  }
  int year = GetValidYear(), month = GetValidMonth(), day = GetValidDay();
  // Limited fields can still miss the range when a limit has a time of day. With a minimum of 14
  // December 2026 08:00 the day becomes 14, whose midnight is too early; the month is already the
  // lowest, so the day moves on to 31.
  if (!IsWithinRange(DateTimeValue::Make(year, month, day), true)) month = GetMinMonth();
  if (!IsWithinRange(DateTimeValue::Make(year, month, day), true)) day = GetMaxDay();
  return GetFormattedDate(year, month, day);
}

void CDateBehavior::SetRange(const DateTimeValue& minimum, const DateTimeValue& maximum, bool wholeDays) {
  m_min = wholeDays ? DateTimeValue::Make(minimum.year, minimum.month, minimum.day) : minimum;
  m_max = wholeDays ? DateTimeValue::Make(maximum.year, maximum.month, maximum.day) : maximum;
  Redraw();
}

void CDateBehavior::GetRange(DateTimeValue* minimum, DateTimeValue* maximum) const {
  if (minimum) *minimum = m_min;
  if (maximum) *maximum = m_max;
}

void CDateBehavior::SetSeparator(char separator) {
  if (separator == m_separator) return;
  m_separator = separator;
  Redraw();
}

// The digits are not swapped, only read differently: 12/14/2026 turns into day 12 and month 14,
// and the month is then limited to 12.
void CDateBehavior::ShowDayBeforeMonth(bool dayFirst) {
  ModifyFlags(dayFirst ? unsigned(DayBeforeMonth) : 0u, dayFirst ? 0u : unsigned(DayBeforeMonth));
}

void CDateBehavior::SetMonth(int month) {
  CEditSelection keep(m_control);
  // Three characters are replaced, the two digits and the separator behind them. With a month of 0
  // nothing is selected here and the new text goes in at the current selection.
  if (GetMonth() > 0) m_control->SetSel(MonthStart(), MonthStart() + 3);
  m_control->ReplaceSel(TwoDigits(month) + m_separator, true);
  AdjustMaxDay();
}

void CDateBehavior::SetDay(int day) {
  CEditSelection keep(m_control);
  if (GetDay() > 0) m_control->SetSel(DayStart(), DayStart() + 3);
  m_control->ReplaceSel(TwoDigits(day) + m_separator, true);
}

void CDateBehavior::SetYear(int year) {
  CEditSelection keep(m_control);
  if (GetYear() > 0) m_control->SetSel(6, 10);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%4d", year);
  m_control->ReplaceSel(buffer, true);
  AdjustMonthAndDay();
}

// A day that is not valid becomes the highest one allowed, even if it was below the minimum. The
// result tells OnChar whether the day was rewritten and should be selected.
bool CDateBehavior::AdjustMaxDay() {
  int day = GetDay();
  if (day == 0 || IsValidDay(day)) return false;
  SetDay(GetMaxDay());
  return true;
}

bool CDateBehavior::AdjustMonthAndDay() {
  int month = GetMonth();
  if (month != 0 && !IsValidMonth(month)) {
    // SetMonth clips the day itself, so this path needs no further call.
    SetMonth(GetMinMonth());
    return true;
  }
  return AdjustMaxDay();
}

// The caret column picks the rule: first digit at 0 and 3, second digit at 1 and 4, separator at 2
// and 5, year at 6 to 9. Behind the year a printable character has no effect. Inside the text a
// character is written over the old one, at the end it is added.
void CDateBehavior::OnChar(unsigned ch) {
  InputScope scope(this);
  if (m_control->IsReadOnly()) return;
  int s = SelStart(), len = Length();
  if (ch < 32 || ch == 127) {
    ControlChar(ch);
    return;
  }
  const char c = AsciiOf(ch);
  if (s == 0 || s == 3) {
    const bool month = s == MonthStart();
    if (Within(ch, MinDigit(s, false), MaxDigit(s, false)) && ShouldEnter(ch)) {
      if (s < len) {
        Overwrite(s, std::string_view(&c, 1));
        // Typing 1 over the 0 of 09/15/2011 gives month 19. The second digit then falls to the
        // lowest one allowed, which makes 10, and is selected so that the next digit replaces it.
        if (s + 1 < Length() && !IsValidFieldValue(s, FieldAt(s))) {
          char lowest = MinDigit(s, true);
          Overwrite(s + 1, std::string_view(&lowest, 1));
          m_control->SetSel(s + 1, s + 2);
        }
      } else {
        DefaultOnChar(ch);
      }
      if (month) AdjustMaxDay();
    } else if (s == len && MinDigit(s, false) == '0' && Within(ch, MinDigit(s, true), MaxDigit(s, true)) &&
               ShouldEnter(ch)) {
      m_control->ReplaceSel(std::string("0") + c, true);
      if (month) AdjustMaxDay();
    }
  } else if (s == 1 || s == 4) {
    const int start = s - 1;
    const bool month = start == MonthStart();
    if (Within(ch, MinDigit(start, true), MaxDigit(start, true)) && ShouldEnter(ch)) {
      if (s < len) {
        Overwrite(s, std::string_view(&c, 1));
        if (month && GetDay() > 0 && AdjustMaxDay()) m_control->SetSel(DayStart(), DayStart() + 2);
      } else {
        DefaultOnChar(ch);
        if (month) AdjustMaxDay();
      }
    } else if (c == m_separator && s == len && MinDigit(start, false) == '0' &&
               IsValidFieldValue(start, CharAt(start, '0') - '0') && ShouldEnter(ch)) {
      // Completes a single digit when the separator follows it: "1" and then "/" become "01/".
      m_control->SetSel(start, s);
      m_control->ReplaceSel(std::string("0") + CharAt(start, '0') + m_separator, true);
    }
  } else if (s == 2 || s == 5) {
    const bool separator = c == m_separator;
    bool digit;
    if (s == 2)
      digit = Within(ch, MinDigit(3, false), MaxDigit(3, false)) ||
              (s == len && MinDigit(3, false) == '0' && Within(ch, MinDigit(3, true), MaxDigit(3, true)));
    else
      digit = Within(ch, GetMinYearDigit(0), GetMaxYearDigit(0));
    if ((separator || digit) && ShouldEnter(ch)) {
      Overwrite(s, std::string_view(&m_separator, 1));
      // The digit is posted again and not written here, so it arrives with the caret behind the
      // separator and passes the checks of the next field.
      if (digit && !separator) PostChar(ch);
    }
  } else if (s >= 6 && s <= 9) {
    TypeYearDigit(ch, s);
  }
}

void CDateBehavior::TypeYearDigit(unsigned ch, int s) {
  const int p = s - 6;
  if (!Within(ch, GetMinYearDigit(p), GetMaxYearDigit(p)) || !ShouldEnter(ch)) return;
  const char c = AsciiOf(ch);
  if (s < Length()) {
    Overwrite(s, std::string_view(&c, 1));
    const int last = std::min(9, Length() - 1);
    // Finds the first later digit that no longer fits and resets everything from there. Typing 1
    // over the 2 of 2011 leaves 1011; its 0 is below the 9 that 1900 demands, so the rest becomes
    // 900 and is selected.
    for (int q = s + 1; q <= last; ++q) {
      if (Within(static_cast<unsigned char>(CharAt(q, '0')), GetMinYearDigit(q - 6), GetMaxYearDigit(q - 6))) continue;
      std::string lowest;
      for (int r = q; r <= last; ++r) lowest += GetMinYearDigit(r - 6);
      m_control->SetSel(q, last + 1);
      m_control->ReplaceSel(lowest, true);
      m_control->SetSel(q, last + 1);
      break;
    }
  } else {
    DefaultOnChar(ch);
  }
  // An unfinished year such as 201 must not change the month or day, so 29 February survives until
  // the fourth digit is in.
  if (IsValidYear(GetYear())) {
    AdjustMaxDay();
    AdjustMonthAndDay();
  }
}

void CDateBehavior::OnKeyDown(unsigned key) {
  InputScope scope(this);
  if (m_control->IsReadOnly()) return;
  if (key == VK_UP || key == VK_DOWN) {
    const int s = SelStart();
    const bool up = key == VK_UP;
    // The column directly behind a field still belongs to it: 2 steps the first field, 5 the
    // second and 10 the year.
    if (s >= 6 && s <= 10) {
      int year = GetYear();
      // Up leaves a missing or unfinished year alone, since that lies below the minimum.
      if (up && year >= m_min.year && year < m_max.year) SetYear(year + 1);
      if (!up && year > m_min.year) SetYear(year - 1);
    } else if (s >= MonthStart() && s <= MonthStart() + 2) {
      int month = GetMonth();
      if (up && month >= GetMinMonth() && month < GetMaxMonth()) SetMonth(month + 1);
      if (!up && month > GetMinMonth()) SetMonth(month - 1);
    } else if (s >= DayStart() && s <= DayStart() + 2) {
      int day = GetDay();
      if (up && day >= GetMinDay() && day < GetMaxDay()) SetDay(day + 1);
      if (!up && day > GetMinDay()) SetDay(day - 1);
    }
    return;
  }
  if (key == VK_DELETE) {
    DeleteKey();
    return;
  }
  m_control->DefaultKeyDown(key);
}

// An empty text is filled by setting a blank. GetValidText returns an empty text as it is, whereas
// a blank has no fields and yields today's date.
void CDateBehavior::OnKillFocus() {
  KillFocusChecks([this](bool empty) {
    if (empty)
      m_control->SetText(" ");
    else
      Redraw();
  });
}

}  // namespace zt
