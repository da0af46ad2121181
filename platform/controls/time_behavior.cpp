/*
 * Edits a time of day in place, with the control's text as the only store of the value. The
 * getters read fields at fixed offsets from m_hourStart: hour at 0, minute at 3, second at 6, and
 * the symbol at 6 or, with seconds, at 9. The setters select a field and replace it, and OnChar
 * and OnKeyDown pick the field by the caret's offset, so every field must stay two digits wide.
 * Typing limits digits only; the allowed range is applied by AdjustWithinRange when the focus
 * leaves.
 */
#include "platform/controls/time_behavior.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/controls/edit_selection.h"

namespace zt {
namespace {

bool Within(unsigned ch, char low, char high) {
  return ch >= static_cast<unsigned char>(low) && ch <= static_cast<unsigned char>(high);
}
// The cast matters: toupper is undefined for negative values, which a plain char above 127 may
// have.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

// The bases named here are virtual, so a class derived from this one has to initialise them
// itself; these initialisers then do not run.
CTimeBehavior::CTimeBehavior(CFormatEdit* control, const DateTimeLocale& locale)
    : CEditBehavior(control),
      CDateTimeEditBase(control),
      m_separator(locale.timeSeparator),
      m_am(locale.am),
      m_pm(locale.pm) {
  if (locale.twentyFourHour) m_flags |= TwentyFourHourFormat;
  // Both symbols are replaced together when their lengths differ, because SetAMPM selects
  // m_am.size() characters whichever symbol is in the text.
  if (m_am.empty() || m_am.size() != m_pm.size()) {
    m_am = "AM";
    m_pm = "PM";
  }
}

// 1 to 11 PM gain 12, 12 PM stays 12 and 12 AM becomes 0. Other hours, including the -1 of a
// missing field, pass through unchanged.
int CTimeBehavior::ConvertTo24Hour(int hour, const std::string& symbol) const {
  if (symbol == m_pm && hour >= 1 && hour < 12) return hour + 12;
  if (symbol == m_am && hour == 12) return 0;
  return hour;
}

// 0 gives 12 AM, 12 gives 12 PM and 15 gives 3 PM. The symbol may be null when only the hour is
// wanted.
int CTimeBehavior::ConvertTo12Hour(int hour, std::string* symbol) const {
  if (symbol) *symbol = hour >= 12 ? m_pm : m_am;
  if (hour >= 12) hour -= 12;
  return hour == 0 ? 12 : hour;
}

// A valid symbol marks the hour as a 12-hour one: 3 with PM prints as 15 on a 24-hour clock and
// stays 3 on a 12-hour clock. Without a symbol, 15:05 becomes "03:05 PM".
std::string CTimeBehavior::GetFormattedTime(int hour, int minute, int second, std::string symbol) const {
  if (Is24()) {
    if (IsValidAMPM(symbol)) hour = ConvertTo24Hour(hour, symbol);
  } else if (!IsValidAMPM(symbol)) {
    hour = ConvertTo12Hour(hour, &symbol);
  }
  std::string text = TwoDigits(hour) + m_separator + TwoDigits(minute);
  if (IsShowingSeconds()) text += m_separator + TwoDigits(second);
  if (!Is24()) text += " " + symbol;
  return text;
}

// Only a text that is too short gives -1. Two characters that are not digits read as 0, since that
// is what atoi returns.
int CTimeBehavior::GetHour() const {
  if (Length() < m_hourStart + 2) return -1;
  return std::atoi(Text().substr(static_cast<size_t>(m_hourStart), 2).c_str());
}

int CTimeBehavior::GetMinute() const {
  if (Length() < m_hourStart + 5) return -1;
  return std::atoi(Text().substr(static_cast<size_t>(m_hourStart + 3), 2).c_str());
}

// Unlike the hour and minute, both characters are checked for digits: in "10:30 AM" these offsets
// hold the symbol, and the result must be -1.
int CTimeBehavior::GetSecond() const {
  char tens = CharAt(m_hourStart + 6, 'x'), units = CharAt(m_hourStart + 7, 'x');
  if (!IsDigitChar(static_cast<unsigned char>(tens)) || !IsDigitChar(static_cast<unsigned char>(units))) return -1;
  return (tens - '0') * 10 + (units - '0');
}

// A missing field, -1, is raised to the lower limit: 0 for a 24-hour reading, 1 on a 12-hour
// clock.
int CTimeBehavior::GetValidHour(bool twentyFourHour) const {
  return std::clamp(GetHour(), GetMinHour(twentyFourHour), GetMaxHour(twentyFourHour));
}
int CTimeBehavior::GetValidMinute() const { return std::clamp(GetMinute(), 0, 59); }
int CTimeBehavior::GetValidSecond() const { return std::clamp(GetSecond(), 0, 59); }

// Returns the index of the symbol itself, past its space. 0 can mean "none" because a symbol that
// is found has at least that space before it.
int CTimeBehavior::FindAMPMPosition(const std::string& text) const {
  size_t at = text.find(" " + m_am);
  if (at == std::string::npos) at = text.find(" " + m_pm);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Takes everything up to the end of the text, so extra characters behind the symbol make it fail
// IsValidAMPM.
std::string CTimeBehavior::GetAMPM() const {
  int at = FindAMPMPosition(Text());
  return at == 0 ? std::string() : Text().substr(static_cast<size_t>(at));
}

std::string CTimeBehavior::GetValidAMPM() const {
  std::string symbol = GetAMPM();
  return IsValidAMPM(symbol) ? symbol : m_am;
}

void CTimeBehavior::GetTime(DateTimeValue& time) const {
  int hour = GetHour();
  if (!Is24()) hour = ConvertTo24Hour(hour, GetAMPM());
  // Missing seconds count as 0, since the text may not show them, but a missing hour or minute
  // goes in as -1 and makes the time invalid.
  time = DateTimeValue::TimeOfDay(hour, GetMinute(), GetValidSecond());
}

bool CTimeBehavior::GetTime(std::chrono::local_seconds& time) const {
  DateTimeValue value;
  GetTime(value);
  if (!value.valid) return false;
  time = DateTimeValue::Make(1970, 1, 1, value.hour, value.minute, value.second).ToLocal();
  return true;
}

void CTimeBehavior::SetTime(int hour, int minute, int second) {
  // The empty symbol makes GetFormattedTime take the hour as a 24-hour one, so callers pass 15,
  // not 3, for the afternoon.
  m_control->SetText(GetFormattedTime(hour, minute, second, {}));
}

void CTimeBehavior::SetTimeToNow() { SetTime(CurrentDateTime()); }

std::string CTimeBehavior::CurrentTimeText() const {
  DateTimeValue now = CurrentDateTime();
  return GetFormattedTime(now.hour, now.minute, now.second, {});
}

// On a 12-hour clock a leading 0 needs at least 1 behind it, because there is no hour 00.
char CTimeBehavior::GetMinHourDigit(bool second) const {
  if (!second) return '0';
  return CharAt(m_hourStart, '0') == '0' && !Is24() ? '1' : '0';
}

// The second digit depends on the first: up to 3 after 2, up to 2 after 1 on a 12-hour clock,
// otherwise up to 9.
char CTimeBehavior::GetMaxHourDigit(bool second) const {
  if (!second) return Is24() ? '2' : '1';
  char t = CharAt(m_hourStart, '0');
  if (t == '2') return '3';
  if (t == '1' && !Is24()) return '2';
  return '9';
}

bool CTimeBehavior::CheckTime(bool withRange) const {
  int hour = GetHour(), minute = GetMinute(), second = GetSecond();
  if (hour < 0 || minute < 0) return false;
  // The text has to match the display settings: seconds present exactly when shown, and a symbol
  // only on a 12-hour clock.
  if ((second >= 0) != IsShowingSeconds()) return false;
  std::string symbol = GetAMPM();
  if (Is24() ? !symbol.empty() : !IsValidAMPM(symbol)) return false;
  if (!Is24()) hour = ConvertTo24Hour(hour, symbol);
  // Hidden seconds take those of the minimum, so a text in the minimum's own minute is not judged
  // too early: with a minimum of 10:30:20, "10:30" passes.
  if (!IsShowingSeconds()) second = m_min.second;
  DateTimeValue time = DateTimeValue::TimeOfDay(hour, minute, second);
  if (!time.valid) return false;
  return !withRange || IsWithinRange(time, false);
}

bool CTimeBehavior::IsValid() const { return CheckTime(true); }

// Both limits are inclusive and the range does not wrap past midnight. The value must carry the
// same date as the limits, as TimeOfDay gives it.
bool CTimeBehavior::IsWithinRange(const DateTimeValue& value, bool) const {
  return value.valid && m_min <= value && value <= m_max;
}

void CTimeBehavior::ShowErrorMessage() const {
  Message("Please specify a time between " + GetFormattedTime(m_min.hour, m_min.minute, m_min.second, {}) + " and " +
          GetFormattedTime(m_max.hour, m_max.minute, m_max.second, {}) + ".");
}

// An empty text stays empty, a well-formed one is rewritten whatever the range, and one without a
// readable field becomes the current time.
std::string CTimeBehavior::GetValidText() const {
  if (Text().empty()) return {};
  if (CheckTime(false)) return GetFormattedTime(GetHour(), GetMinute(), GetSecond(), GetAMPM());
  if (GetHour() < 0 && GetMinute() < 0 && GetSecond() < 0) return CurrentTimeText();
  // Repairs each field on its own: on a 24-hour clock "10:75" becomes "10:59". The hour is clamped
  // to 0 to 23 even on a 12-hour clock, so "15:30" without a symbol can still turn into "03:30
  // PM".
  return GetFormattedTime(GetValidHour(true), GetValidMinute(), GetValidSecond(), GetAMPM());
}

void CTimeBehavior::SetRange(const DateTimeValue& minimum, const DateTimeValue& maximum) {
  m_min = DateTimeValue::TimeOfDay(minimum.hour, minimum.minute, minimum.second);
  m_max = DateTimeValue::TimeOfDay(maximum.hour, maximum.minute, maximum.second);
  Redraw();
}

void CTimeBehavior::GetRange(DateTimeValue* minimum, DateTimeValue* maximum) const {
  auto put = [](DateTimeValue* out, const DateTimeValue& bound) {
    if (out) *out = DateTimeValue::Make(out->year, out->month, out->day, bound.hour, bound.minute, bound.second);
  };
  put(minimum, m_min);
  put(maximum, m_max);
}

void CTimeBehavior::SetSeparator(char separator) {
  if (separator == m_separator) return;
  m_separator = separator;
  Redraw();
}

void CTimeBehavior::Show24HourFormat(bool on) {
  ModifyFlags(on ? unsigned(TwentyFourHourFormat) : 0u, on ? 0u : unsigned(TwentyFourHourFormat));
}

void CTimeBehavior::ShowSeconds(bool on) {
  ModifyFlags(on ? unsigned(WithSeconds) : 0u, on ? 0u : unsigned(WithSeconds));
}

void CTimeBehavior::SetAMPMSymbols(const std::string& am, const std::string& pm) {
  m_am = am.empty() ? "AM" : am;
  m_pm = pm.empty() ? "PM" : pm;
  Redraw();
}

void CTimeBehavior::GetAMPMSymbols(std::string* am, std::string* pm) const {
  if (am) *am = m_am;
  if (pm) *pm = m_pm;
}

void CTimeBehavior::SetHour(int hour) {
  CEditSelection keep(m_control);
  // The selection covers the separator too, because the replacement writes it again. Without an
  // hour in the text, the new one goes in at the current selection.
  if (GetHour() >= 0) m_control->SetSel(m_hourStart, m_hourStart + 3);
  std::string symbol;
  if (!Is24() && hour >= 13) hour = ConvertTo12Hour(hour, &symbol);
  m_control->ReplaceSel(TwoDigits(hour) + m_separator, true);
  // An hour of 13 or more also switches an existing symbol: SetHour(15) on "10:30 AM" gives "03:30
  // PM".
  if (!symbol.empty() && IsValidAMPM(GetAMPM())) SetAMPM(symbol == m_am);
}

void CTimeBehavior::SetMinute(int minute) {
  CEditSelection keep(m_control);
  // With seconds shown, the separator behind the minutes is replaced along with them; without, the
  // minutes are the last field and AdjustAMPM completes the text.
  if (GetMinute() >= 0) m_control->SetSel(m_hourStart + 3, m_hourStart + (IsShowingSeconds() ? 6 : 5));
  m_control->ReplaceSel(IsShowingSeconds() ? TwoDigits(minute) + m_separator : TwoDigits(minute), true);
  if (!IsShowingSeconds()) AdjustAMPM();
}

void CTimeBehavior::SetSecond(int second) {
  if (!IsShowingSeconds()) return;
  CEditSelection keep(m_control);
  if (GetSecond() >= 0) m_control->SetSel(m_hourStart + 6, m_hourStart + 8);
  m_control->ReplaceSel(TwoDigits(second), true);
  AdjustAMPM();
}

void CTimeBehavior::SetAMPM(bool am) {
  if (Is24()) return;
  CEditSelection keep(m_control);
  // Starts at the space before the symbol, so that space and symbol are written as one piece.
  m_control->SetSel(AMPMStart() - 1, AMPMStart() + static_cast<int>(m_am.size()));
  m_control->ReplaceSel(" " + (am ? m_am : m_pm), true);
}

// Supplies AM only where no valid symbol stands; a PM already there is kept.
void CTimeBehavior::AdjustAMPM() {
  if (!Is24() && !IsValidAMPM(GetAMPM())) SetAMPM(true);
}

// Returns true when the character was used up. Nothing happens until the text holds a complete
// symbol.
bool CTimeBehavior::HandleAMPMCharacter(unsigned ch) {
  if (Is24()) return false;
  const int p = FindAMPMPosition(Text());
  if (p == 0) return false;
  const int s = SelStart(), e = SelEnd(), len = Length();
  const char u = Upper(AsciiOf(ch));
  if (u == 'A' || u == 'P') {
    SetAMPM(u == 'A');
    // The caret moves on only if the letter typed begins one of the symbols; from the space before
    // the symbol it takes two steps, ending behind the first letter.
    if (u == Upper(m_am[0]) || u == Upper(m_pm[0])) {
      if (s == p) PostKey(VK_RIGHT);
      if (s + 1 == p) {
        PostKey(VK_RIGHT);
        PostKey(VK_RIGHT);
      }
    }
    return true;
  }
  if (s <= p) return false;
  // Lets a selected tail of the symbol be typed over. With the M of "10:30 AM" selected, typing m
  // writes M back and drops the selection; the repeated call then finds the same letter at the
  // caret and steps over it.
  if ((s == len && !IsValidAMPM(GetAMPM())) || (e == len && e != s)) {
    const std::string& symbol = Upper(CharAt(p, ' ')) == Upper(m_am[0]) ? m_am : m_pm;
    const size_t index = static_cast<size_t>(s - p);
    if (index < symbol.size() && u == Upper(symbol[index])) {
      m_control->ReplaceSel(symbol.substr(index), true);
      m_control->SetSel(s, s);
      return HandleAMPMCharacter(ch);
    }
    return false;
  }
  if (s < len && s == e && u == Upper(CharAt(s, ' '))) {
    PostKey(VK_RIGHT);
    return true;
  }
  return false;
}

void CTimeBehavior::OnChar(unsigned ch) {
  InputScope scope(this);
  if (m_control->IsReadOnly()) return;
  if (ch < 32 || ch == 127) {
    ControlChar(ch);
    return;
  }
  const int h = m_hourStart, s = SelStart(), len = Length();
  const char c = AsciiOf(ch);
  // This view points at c, so it is valid only within this call.
  const std::string_view typed(&c, 1);
  const bool seconds = IsShowingSeconds();
  const int at = s - h;
  // A separator or a digit of the field behind it written at s; the digit comes again at s + 1.
  auto separatorOrDigit = [&](char low, char high, bool insertOverSpace) {
    const bool separator = c == m_separator, digit = Within(ch, low, high);
    if ((separator || digit) && ShouldEnter(ch)) {
      // When seconds are added to "10:30 AM", offset 5 holds the space before the symbol.
      // Inserting keeps that space, where overwriting would lose it.
      if (insertOverSpace && (s == len || CharAt(s, ' ') == ' ')) {
        m_control->SetSel(s, s);
        m_control->ReplaceSel(std::string_view(&m_separator, 1), true);
      } else {
        Overwrite(s, std::string_view(&m_separator, 1));
      }
      if (digit && !separator) PostChar(ch);
    }
    return digit;
  };
  switch (at) {
    case 0:
      if (Within(ch, GetMinHourDigit(false), GetMaxHourDigit(false)) && ShouldEnter(ch)) {
        if (s < len) {
          Overwrite(s, typed);
          // A new first digit can make the hour impossible: 2 typed over the 1 of "19" gives 29.
          // The second digit is then set to the lowest one allowed, giving 20, and selected so
          // that the next key replaces it.
          if (s + 1 < Length() && !IsValidHour(GetHour(), false)) {
            char lowest = GetMinHourDigit(true);
            Overwrite(s + 1, std::string_view(&lowest, 1));
            m_control->SetSel(s + 1, s + 2);
          }
        } else {
          DefaultOnChar(ch);
        }
      } else if (s == len && Within(ch, GetMinHourDigit(true), GetMaxHourDigit(true)) && ShouldEnter(ch)) {
        // A digit too large to come first is taken as the whole hour: 7 in an empty text gives
        // "07".
        m_control->ReplaceSel(std::string("0") + c, true);
      } else {
        HandleAMPMCharacter(ch);
      }
      return;
    case 1:
      if (Within(ch, GetMinHourDigit(true), GetMaxHourDigit(true)) && ShouldEnter(ch)) {
        if (s < len)
          Overwrite(s, typed);
        else
          DefaultOnChar(ch);
      } else if (c == m_separator && s == len && IsValidHour(CharAt(h, '0') - '0', false) && ShouldEnter(ch)) {
        // A separator after a single digit completes the hour: "7" becomes "07:".
        m_control->SetSel(h, s);
        m_control->ReplaceSel(std::string("0") + CharAt(h, '0') + m_separator, true);
      } else {
        HandleAMPMCharacter(ch);
      }
      return;
    case 2:
      if (!separatorOrDigit('0', '5', false)) HandleAMPMCharacter(ch);
      return;
    case 3:
      if (Within(ch, '0', '5') && ShouldEnter(ch)) {
        if (s < len) {
          Overwrite(s, typed);
        } else {
          DefaultOnChar(ch);
        }
      } else {
        HandleAMPMCharacter(ch);
      }
      return;
    case 4:
      if (Within(ch, '0', '9') && ShouldEnter(ch)) {
        if (s < len)
          Overwrite(s, typed);
        else
          DefaultOnChar(ch);
        // The last digit of the last field brings in the symbol: on a 12-hour clock "10:3" and 5
        // give "10:35 AM".
        if (!seconds) AdjustAMPM();
      } else {
        HandleAMPMCharacter(ch);
      }
      return;
    case 5:
      if (!seconds) {
        if (!Is24()) {
          if (c == ' ') Overwrite(s, typed);
          AdjustAMPM();
        }
      } else {
        separatorOrDigit('0', '5', true);
      }
      HandleAMPMCharacter(ch);
      return;
    case 6:
    case 7:
      if (seconds) {
        if (Within(ch, '0', at == 6 ? '5' : '9') && ShouldEnter(ch)) {
          // A space here belongs to the symbol, so the digit is inserted before it; other
          // characters are overwritten.
          if (s < len && CharAt(s, ' ') != ' ') {
            Overwrite(s, typed);
          } else {
            m_control->SetSel(s, s);
            m_control->ReplaceSel(typed, true);
          }
          if (at == 7) AdjustAMPM();
        }
      }
      HandleAMPMCharacter(ch);
      return;
    case 8:
      if (seconds && !Is24() && c == ' ') {
        Overwrite(s, typed);
        AdjustAMPM();
      }
      HandleAMPMCharacter(ch);
      return;
    default:
      HandleAMPMCharacter(ch);
  }
}

void CTimeBehavior::OnKeyDown(unsigned key) {
  InputScope scope(this);
  if (m_control->IsReadOnly()) return;
  if (key == VK_UP || key == VK_DOWN) {
    const int h = m_hourStart, s = SelStart();
    const bool up = key == VK_UP;
    // The symbol has to be tested before the seconds further down: without seconds it starts at
    // offset 6, where the seconds would otherwise be.
    const int ampm = AMPMStart();
    if (s >= h && s <= h + 2) {
      int hour = GetHour();
      const std::string symbol = GetAMPM();
      const bool withSymbol = IsValidAMPM(symbol);
      if (up) {
        if (hour < GetMinHour(false)) return;
        if (withSymbol) {
          if (hour == 11 && symbol == m_pm) return;
          if (hour == 11 && symbol == m_am) SetAMPM(false);
          // The 12-hour clock runs 12, 1, 2 up to 11, so 12 counts as 0 going up and 1 as 13 going
          // down. Stepping stops at 11 PM and at 12 AM, and the symbol switches between 11 AM and
          // 12 PM.
          if (hour == 12) hour = 0;
        }
        if (hour < GetMaxHour(false)) SetHour(hour + 1);
      } else {
        if (hour > GetMaxHour(false)) return;
        if (withSymbol) {
          if (hour == 12 && symbol == m_am) return;
          if (hour == 12 && symbol == m_pm) SetAMPM(true);
          if (hour == 1) hour = 13;
        }
        if (hour > GetMinHour(false)) SetHour(hour - 1);
      }
    } else if (s >= h + 3 && s <= h + 5) {
      int minute = GetMinute();
      // Minutes stop at 0 and 59 and never carry into the hour.
      if (up && minute >= 0 && minute < 59) SetMinute(minute + 1);
      if (!up && minute > 0 && minute <= 59) SetMinute(minute - 1);
    } else if (s >= ampm && s <= ampm + static_cast<int>(m_am.size())) {
      // Up and Down do the same here: PM or an invalid symbol becomes AM, and AM becomes PM.
      if (!Is24()) SetAMPM(GetAMPM() == m_pm || !IsValidAMPM(GetAMPM()));
    } else if (s >= h + 6 && s <= h + 8) {
      int second = GetSecond();
      if (up && second >= 0 && second < 59) SetSecond(second + 1);
      if (!up && second > 0 && second <= 59) SetSecond(second - 1);
    }
    return;
  }
  if (key == VK_DELETE) {
    DeleteKey();
    return;
  }
  m_control->DefaultKeyDown(key);
}

void CTimeBehavior::AdjustWithinRange() {
  if (IsValid()) return;
  if (Text().empty())
    m_control->SetText(" ");
  else
    Redraw();
  DateTimeValue time;
  // Read only after the text has been set or redrawn above, since the comparison must use what the
  // control now holds.
  GetTime(time);
  if (!time.valid) return;
  // Moves to the nearer limit: with 09:00 to 17:00 allowed, 18:30 becomes 17:00.
  if (time < m_min)
    SetTime(m_min);
  else if (m_max < time)
    SetTime(m_max);
}

void CTimeBehavior::OnKillFocus() {
  KillFocusChecks([this](bool) { AdjustWithinRange(); });
}

}  // namespace zt
