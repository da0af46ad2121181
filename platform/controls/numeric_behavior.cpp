/*
 * Keeps the text of an edit control a well-formed number while the user types, deletes, pastes or
 * leaves. GetNumericText strips a text to sign, digits and one decimal point, GetValidText cuts
 * that to the digit limits, and GetSeparatedText puts prefix and group separators back. OnChar and
 * OnKeyDown judge a key by the text before the change, and AdjustSeparators then regroups the
 * result and moves the caret. OnKillFocus trims and pads before it tests for empty text and range,
 * because padding can turn an empty text into a number.
 */
#include "platform/controls/numeric_behavior.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "platform/controls/edit_selection.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"

namespace zt {

CNumericBehavior::CNumericBehavior(CFormatEdit* control, int wholeDigits, int decimalPlaces)
    : CEditBehavior(control), m_wholeDigits(std::abs(wholeDigits)), m_decimalPlaces(decimalPlaces) {
  if (wholeDigits < 0) m_flags |= NoNegative;
}

// The sign of n is a setting of its own: 5 allows negative values again even where they were
// forbidden, -5 forbids them. Both parts are compared, so a change from 5 to -5 still redraws.
void CNumericBehavior::SetWholeDigits(int n) {
  unsigned flags = n < 0 ? (m_flags | NoNegative) : (m_flags & ~NoNegative);
  if (std::abs(n) == m_wholeDigits && flags == m_flags) return;
  m_wholeDigits = std::abs(n);
  m_flags = flags;
  Redraw();
}

void CNumericBehavior::SetDecimalPlaces(int n) {
  if (n == m_decimalPlaces) return;
  m_decimalPlaces = n;
  Redraw();
}

void CNumericBehavior::SetNegativeAllowed(bool allowed) {
  const unsigned bit = NoNegative;
  // ModifyFlags takes the bits to add, then the bits to remove. The flag forbids, so allowing
  // means removing it.
  ModifyFlags(allowed ? 0u : bit, allowed ? bit : 0u);
}

void CNumericBehavior::SetDigitsInGroup(int n) {
  if (n == m_digitsInGroup) return;
  m_digitsInGroup = n;
  Redraw();
}

void CNumericBehavior::SetSeparators(char decimalPoint, char groupSeparator) {
  // The two must differ, or a group separator would be read as the decimal point. The group
  // separator gives way: ',' for both ends as point ',' and separator '.'.
  if (decimalPoint == groupSeparator) groupSeparator = decimalPoint == ',' ? '.' : ',';
  if (decimalPoint == m_decimalPoint && groupSeparator == m_groupSeparator) return;
  m_decimalPoint = decimalPoint;
  m_groupSeparator = groupSeparator;
  Redraw();
}

void CNumericBehavior::GetSeparators(char* decimalPoint, char* groupSeparator) const {
  if (decimalPoint) *decimalPoint = m_decimalPoint;
  if (groupSeparator) *groupSeparator = m_groupSeparator;
}

void CNumericBehavior::SetPrefix(std::string_view prefix) {
  if (prefix == m_prefix) return;
  m_prefix = prefix;
  Redraw();
}

void CNumericBehavior::SetRange(double minimum, double maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
  Redraw();
}

void CNumericBehavior::GetRange(double* minimum, double* maximum) const {
  if (minimum) *minimum = m_minimum;
  if (maximum) *maximum = m_maximum;
}

// Reads the mask from its right end, so the decimals come first and the first group separator met
// gives the group size. "#,###.##" yields two decimals, four whole digits and groups of three.
// Earlier limits, grouping and prefix are dropped, and negative values are allowed again.
void CNumericBehavior::SetMask(std::string_view mask) {
  m_wholeDigits = m_decimalPlaces = m_digitsInGroup = 0;
  m_flags &= ~NoNegative;
  m_prefix.clear();
  int end = static_cast<int>(mask.size());
  int decimalAt = -1;
  for (int i = end - 1; i >= 0; --i) {
    char c = mask[static_cast<size_t>(i)];
    if (c == '#') {
      // Until a decimal point turns up, digits count as decimals; without one they are moved to
      // the whole part after the loop.
      ++(decimalAt < 0 ? m_decimalPlaces : m_wholeDigits);
    } else if (decimalAt < 0 && (c == '.' || c == m_decimalPoint)) {
      decimalAt = i;
      m_decimalPoint = c;
    } else if (c == ',' || c == m_groupSeparator) {
      if (m_digitsInGroup == 0) {
        // Group size is the distance to the decimal point or the mask's end: in "#,###.##" the
        // point is at 5 and the separator at 1, so 5 - 1 - 1 = 3.
        m_digitsInGroup = (decimalAt < 0 ? end : decimalAt) - i - 1;
        m_groupSeparator = c;
      }
    } else {
      // The first character that is no mask symbol ends the scan; it and all text to its left
      // become the prefix, so "$ ####" gives "$ ".
      m_prefix = mask.substr(0, static_cast<size_t>(i) + 1);
      break;
    }
  }
  if (decimalAt < 0) {
    m_wholeDigits = m_decimalPlaces;
    m_decimalPlaces = 0;
  }
  Redraw();
}

// Formats a number made of zeros and then swaps the zeros for '#'. Starting with '#' would not
// work, as GetNumericText drops anything that is no digit, point or sign.
std::string CNumericBehavior::GetMask() const {
  std::string zeros(static_cast<size_t>(std::max(m_wholeDigits, 0)), '0');
  if (m_decimalPlaces > 0) zeros += m_decimalPoint + std::string(static_cast<size_t>(m_decimalPlaces), '0');
  std::string mask = GetSeparatedText(zeros);
  std::replace(mask.begin(), mask.end(), '0', '#');
  return mask;
}

void CNumericBehavior::SetDouble(double value, bool trim) { m_control->SetText(FormatDouble(value, trim)); }

// Asks for standard symbols because from_chars accepts just '.' and '-', whatever separators are
// set. Empty text or a lone sign gives 0, so a caller can't tell those from a real zero.
double CNumericBehavior::GetDouble() const {
  std::string text = GetNumericText(NumberPart(m_control->GetText()), true);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return error == std::errc() ? value : 0;
}

void CNumericBehavior::SetInt(int value) { m_control->SetText(std::to_string(value)); }

// Parsing stops at the decimal point, so "12.75" gives 12 and ".5" gives 0.
int CNumericBehavior::GetInt() const {
  std::string text = GetNumericText(NumberPart(m_control->GetText()), true);
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Too many digits even for long long: the sign picks the nearest int. Values that fit long long
  // but not int are clamped below.
  if (error == std::errc::result_out_of_range) return text[0] == '-' ? INT_MIN : INT_MAX;
  if (error != std::errc()) return 0;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Both bounds are inclusive. Empty text counts as 0 and is therefore invalid under a range of 1 to
// 10.
bool CNumericBehavior::IsValid() const {
  double value = GetDouble();
  return m_minimum <= value && value <= m_maximum;
}

bool CNumericBehavior::Validate(bool show) {
  if (!m_control->IsWindowEnabled() || IsValid()) return true;
  if (show) {
    ShowErrorMessage();
    if (IEditHost* host = m_control->Host()) host->FocusBack();
  }
  return false;
}

// A sign counts wherever it stands and is moved to the front; several signs act as one. Decimal
// points after the first are dropped, but the digits behind them stay.
std::string CNumericBehavior::GetNumericText(std::string_view text, bool standardSymbols) const {
  std::string digits;
  bool negative = false, point = false;
  for (char c : text) {
    if (IsDigitChar(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (c == m_decimalPoint && !point) {
      point = true;
      digits += standardSymbols ? '.' : m_decimalPoint;
    } else if (c == m_negativeSign) {
      negative = true;
    }
  }
  if (negative) digits.insert(digits.begin(), standardSymbols ? '-' : m_negativeSign);
  return digits;
}

int CNumericBehavior::GetGroupSeparatorCount(std::string_view text) const {
  return static_cast<int>(std::count(text.begin(), text.end(), m_groupSeparator));
}

std::string CNumericBehavior::FormatDouble(double value, bool trim) const {
  // The longest double in fixed notation has 309 whole digits; with sign, point and six decimals
  // that is 317 characters.
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0.000000");
  if (m_decimalPoint != '.') std::replace(text.begin(), text.end(), '.', m_decimalPoint);
  // Six decimals are written for finite values, so the loop stops at the point at the latest and
  // can't eat whole digits: "10.000000" becomes "10." and then "10".
  if (trim) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == m_decimalPoint) text.pop_back();
  }
  return text;
}

// Separators already present are removed first, so text that is already grouped can be passed
// again. Text without sign, digit or point gives an empty result, without even the prefix.
std::string CNumericBehavior::GetSeparatedText(std::string_view text) const {
  std::string numeric = GetNumericText(text);
  size_t point = numeric.find(m_decimalPoint);
  std::string whole = numeric.substr(0, point);
  std::string decimals = point == std::string::npos ? std::string() : numeric.substr(point);
  if (m_digitsInGroup >= 1) {
    size_t firstDigit = !whole.empty() && whole[0] == m_negativeSign ? 1 : 0;
    // Works from the right and stops before a separator could land directly behind the sign or at
    // the front: "-1234" in groups of three gets one at index 2, giving "-1,234", while "-123"
    // gets none.
    for (size_t pos = whole.size(); pos > firstDigit + static_cast<size_t>(m_digitsInGroup);) {
      pos -= static_cast<size_t>(m_digitsInGroup);
      whole.insert(whole.begin() + static_cast<std::ptrdiff_t>(pos), m_groupSeparator);
    }
  }
  if (whole.empty() && decimals.empty()) return {};
  return m_prefix + whole + decimals;
}

// The result is a view into the caller's text and is valid just as long as that text.
std::string_view CNumericBehavior::NumberPart(std::string_view text) const {
  // The prefix may hold digits or signs of its own ("No. 1 "), which are no part of the number.
  if (!m_prefix.empty() && text.substr(0, m_prefix.size()) == m_prefix) text.remove_prefix(m_prefix.size());
  return text;
}

// A count of zero or less returns the text unchanged, so callers pass the difference of wanted and
// present digits without checking it. A position past the end appends.
std::string CNumericBehavior::InsertZeros(std::string text, int position, int count) {
  if (count <= 0) return text;
  size_t at = position < 0 ? text.size() : std::min(static_cast<size_t>(position), text.size());
  text.insert(at, static_cast<size_t>(count), '0');
  return text;
}

std::string CNumericBehavior::GetValidText() const {
  const std::string_view text = NumberPart(m_control->GetText());
  std::string result;
  // The sign is kept out of result until the end, so that lengths and pointAt count digits alone.
  bool negative = false;
  int pointAt = -1;
  for (char c : text) {
    int length = static_cast<int>(result.size());
    if (c == m_negativeSign && IsNegativeAllowed()) {
      negative = true;
    } else if (IsDigitChar(static_cast<unsigned char>(c))) {
      if (pointAt < 0) {
        // Surplus whole digits are skipped without ending the loop, because the decimals behind
        // them are still wanted: "-12345.678" with limits 3 and 1 becomes "-123.6".
        if (length < m_wholeDigits) result += c;
      } else {
        if (length - pointAt - 1 >= m_decimalPlaces) break;
        result += c;
      }
    } else if (c == m_decimalPoint && pointAt < 0) {
      // Without decimal places the number ends here; reading on would turn "12.5" into 125.
      if (m_decimalPlaces <= 0) break;
      pointAt = length;
      result += c;
    }
  }
  // While AdjustSeparators runs, the second flag doesn't pad, so typing "5" leaves "5" and setting
  // the same text gives "5.00". Empty text is never padded, which lets the user clear the control.
  bool pad = (m_flags & PadDecimalsAlways) || ((m_flags & PadDecimalsExceptWhileTyping) && !m_adjusting);
  if (m_decimalPlaces > 0 && !result.empty() && pad) {
    if (pointAt < 0) {
      pointAt = static_cast<int>(result.size());
      result += m_decimalPoint;
    }
    int decimals = static_cast<int>(result.size()) - pointAt - 1;
    result = InsertZeros(result, -1, m_decimalPlaces - decimals);
  }
  if (negative) result.insert(result.begin(), m_negativeSign);
  return GetSeparatedText(result);
}

void CNumericBehavior::OnChar(unsigned ch) {
  CFormatEdit& edit = *m_control;
  if (edit.IsReadOnly()) return;
  int start, end;
  edit.GetSel(start, end);
  // Positions are characters: the text and the prefix one byte a character (beyond the prefix all is ASCII).
  const std::string text = OneBytePerCharacter(edit.GetText());
  const std::string prefix = OneBytePerCharacter(m_prefix);
  const int length = static_cast<int>(text.size());
  const std::string numeric = GetNumericText(NumberPart(edit.GetText()));
  // The search starts behind the prefix, so a point inside a prefix such as "No. 1 " is not taken
  // for the number's own.
  const size_t textPoint = text.find(m_decimalPoint, prefix.size());
  const size_t numericPoint = numeric.find(m_decimalPoint);
  const int prefixLength = static_cast<int>(prefix.size());
  const int separators = GetGroupSeparatorCount(text);
  const char c = AsciiOf(ch);
  bool adjust = false;

  // Typing inside the prefix: its own next character steps the caret forward, while a character
  // that can start a number completes the prefix and is handled again behind it. Other printable
  // characters do nothing.
  if (start < prefixLength && IsPrintableChar(ch)) {
    if (c == prefix[static_cast<size_t>(start)] && ShouldEnter(ch)) {
      if (length > start) {
        if (end < length) edit.SetSel(start, start + 1);
        edit.ReplaceSel(std::string_view(&c, 1), true);
      } else {
        DefaultOnChar(ch);
      }
    } else if ((IsDigitChar(ch) || c == m_negativeSign || c == m_decimalPoint) && ShouldEnter(ch)) {
      if (end < length) edit.SetSel(start, std::max(end, prefixLength));
      edit.ReplaceSel(Mid(m_prefix, start), true);
      OnChar(ch);
    }
    return;
  }

  if (c == m_negativeSign && IsNegativeAllowed()) {
    // In front of the number, a sign already there is overwritten by itself, which moves the caret
    // past it. If there is none, the key falls through to the normal insertion at the end.
    if (start == prefixLength) {
      if (!numeric.empty() && numeric[0] == m_negativeSign && ShouldEnter(ch)) {
        edit.SetSel(start, start + 1);
        edit.ReplaceSel(std::string_view(&c, 1), true);
        return;
      }
    } else if (ShouldEnter(ch)) {
      // Elsewhere the key toggles the sign at the front. The kept selection shifts with the text,
      // so in "123" a caret at 1 goes to 2 in "-123" and back to 1.
      CEditSelection selection(&edit);
      if (length > prefixLength && text[static_cast<size_t>(prefixLength)] == m_negativeSign) {
        edit.SetSel(prefixLength, prefixLength + 1);
        edit.ReplaceSel("", true);
        selection.Shift(-1);
      } else {
        edit.SetSel(prefixLength, prefixLength);
        edit.ReplaceSel(std::string_view(&c, 1), true);
        selection.Shift(1);
      }
      return;
    }
  } else if (c == m_decimalPoint && m_decimalPlaces > 0) {
    if (textPoint != std::string::npos) {
      int point = static_cast<int>(textPoint);
      // A selection that covers the old point replaces it. Otherwise a second point just moves the
      // caret behind the first.
      if (start <= point && point < end) {
        adjust = true;
      } else {
        if (ShouldEnter(ch)) edit.SetSel(point + 1, point + 1);
        return;
      }
    } else {
      adjust = true;
    }
  } else if (IsDigitChar(ch) && textPoint != std::string::npos && start > static_cast<int>(textPoint)) {
    int decimals = static_cast<int>(numeric.size() - numericPoint) - 1;
    // With the decimals full, a digit overwrites the one at the caret and is ignored at the end:
    // "1.25" with 7 typed at 2 becomes "1.75".
    if (decimals >= m_decimalPlaces) {
      if (start < length && ShouldEnter(ch)) {
        edit.SetSel(start, start + 1);
        edit.ReplaceSel(std::string_view(&c, 1), true);
      }
      return;
    }
  } else if (IsDigitChar(ch)) {
    const int negative = !numeric.empty() && numeric[0] == m_negativeSign ? 1 : 0;
    const int wholeLength = static_cast<int>(numericPoint == std::string::npos ? numeric.size() : numericPoint);
    // The caret stands at the end of a full whole part. The digit is dropped unless
    // AutoDecimalPoint makes it the first decimal, as "123" and 4 give "123.4" with three whole
    // digits.
    if (start == m_wholeDigits + negative + separators + prefixLength) {
      if ((m_flags & AutoDecimalPoint) && m_decimalPlaces > 0) {
        if (end < length) edit.SetSel(start, start + 2);
        const char entered[2] = {m_decimalPoint, c};
        edit.ReplaceSel(std::string_view(entered, 2), true);
      }
      return;
    }
    // The whole part is full but the caret is inside it, so the digit overwrites the next one,
    // stepping over a separator: 9 typed at 3 in "123,456" gives "123,956".
    if (wholeLength >= m_wholeDigits + negative) {
      if (ShouldEnter(ch)) {
        int at = start;
        if (at < length && text[static_cast<size_t>(at)] == m_groupSeparator) ++at;
        edit.SetSel(at, at + 1);
        edit.ReplaceSel(std::string_view(&c, 1), true);
      }
      return;
    }
    adjust = true;
  } else if (!IsPrintableChar(ch)) {
    adjust = true;
  } else {
    return;
  }

  if (!ShouldEnter(ch)) return;
  DefaultOnChar(ch);
  if (adjust) AdjustSeparators(separators);
}

// Needs the separator count from before the edit; the difference tells how far the caret must move
// to stay at its digit. After 9 is typed into "123" at 1, the count goes from 0 to 1 and the caret
// from 2 to 3 in "1,923".
void CNumericBehavior::AdjustSeparators(int oldSeparatorCount) {
  CFormatEdit& edit = *m_control;
  CEditSelection selection(&edit);
  m_adjusting = true;
  std::string valid = GetValidText();
  if (valid != edit.GetText()) edit.SetText(valid);
  int separators = GetGroupSeparatorCount(valid);
  if (separators != oldSeparatorCount && selection.GetStart() > CharacterCount(m_prefix))
    selection.Shift(separators - oldSeparatorCount);
  m_adjusting = false;
}

void CNumericBehavior::OnKeyDown(unsigned key) {
  CFormatEdit& edit = *m_control;
  if (key != VK_DELETE) {
    edit.DefaultKeyDown(key);
    return;
  }
  int start, end;
  edit.GetSel(start, end);
  const std::string text = OneBytePerCharacter(edit.GetText());
  const int length = static_cast<int>(text.size());
  const int prefixLength = CharacterCount(m_prefix);
  // A deletion that starts in the prefix is refused unless it reaches the end of the text, so the
  // prefix goes only together with the number.
  if (start < prefixLength && length > prefixLength) {
    if (end == length) edit.DefaultKeyDown(key);
    return;
  }
  // Deleting the separator itself would change nothing, as regrouping puts it back. The caret
  // steps over it, and the digit behind is deleted.
  if (start == end && start < length && text[static_cast<size_t>(start)] == m_groupSeparator) {
    ++start;
    ++end;
    edit.SetSel(start, end);
  }
  int separators = GetGroupSeparatorCount(text);
  edit.DefaultKeyDown(key);
  AdjustSeparators(separators);
  // After a deletion up to the end, the shift for lost separators would pull the caret in front of
  // remaining digits. Deleting 4 to 9 in "1,234,567" leaves "123", where the shift gives 2 instead
  // of the end.
  if (end == length) edit.SetSel(start, start);
}

void CNumericBehavior::OnKillFocus() {
  CFormatEdit& edit = *m_control;
  const std::string numeric = GetNumericText(NumberPart(edit.GetText()));
  std::string work = numeric;
  bool trimmed = false;
  if ((m_flags & KillFocusTrimLeadingZeros) && !work.empty()) {
    bool negative = work[0] == m_negativeSign;
    if (negative) work.erase(0, 1);
    // For a text of zeros find_first_not_of gives npos, which min turns into the whole length. One
    // zero is then put back, as it is before a bare point: "000" becomes "0" and ".5" becomes
    // "0.5".
    work.erase(0, std::min(work.find_first_not_of('0'), work.size()));
    if (work.empty() || work[0] == m_decimalPoint) work.insert(work.begin(), '0');
    if (negative) work.insert(work.begin(), m_negativeSign);
    trimmed = true;
  }
  // The mask covers the KillFocus flags. If none of them is set, the text is not even checked
  // against the range.
  if (!trimmed && ((m_flags & 0x0FFF) == 0 || (work.empty() && (m_flags & KillFocusIgnoreEmpty)))) return;

  if ((m_flags & KillFocusPadDecimals) && m_decimalPlaces > 0) {
    size_t point = work.find(m_decimalPoint);
    if (point == std::string::npos) {
      if (work.empty() || work == std::string(1, m_negativeSign)) work = "0";
      point = work.size();
      work += m_decimalPoint;
    }
    int decimals = static_cast<int>(work.size() - point) - 1;
    work = InsertZeros(work, -1, m_decimalPlaces - decimals);
  }
  if ((m_flags & KillFocusPadWholeDigits) && m_wholeDigits > 0) {
    if (work.empty()) {
      work.assign(static_cast<size_t>(m_wholeDigits), '0');
    } else {
      int sign = work[0] == m_negativeSign ? 1 : 0;
      size_t point = std::min(work.find(m_decimalPoint), work.size());
      // The zeros go between sign and digits: "-12.5" with four whole digits has its point at 3,
      // so 4 - (3 - 1) = 2 are added, giving "-0012.5".
      work = InsertZeros(work, sign, m_wholeDigits - (static_cast<int>(point) - sign));
    }
  }
  if (work != numeric) {
    CEditSelection selection(&edit);
    edit.SetText(work);
  }

  IEditHost* host = edit.Host();
  // Each reaction has its own flag, but a message also needs the focus flag of the same group.
  // Fixing the value doesn't cancel the message or the return of the focus.
  if (work.empty()) {
    if ((m_flags & KillFocusBeepIfEmpty) && host) host->Beep();
    if (m_flags & KillFocusFixIfEmpty) AdjustWithinRange();
    if ((m_flags & KillFocusFocusIfEmpty) && (m_flags & KillFocusMessageIfEmpty)) ShowErrorMessage();
    if ((m_flags & KillFocusFocusIfEmpty) && host) host->FocusBack();
  } else if (!IsValid()) {
    if ((m_flags & KillFocusBeepIfInvalid) && host) host->Beep();
    if (m_flags & KillFocusFixIfInvalid) AdjustWithinRange();
    if ((m_flags & KillFocusFocusIfInvalid) && (m_flags & KillFocusMessageIfInvalid)) ShowErrorMessage();
    if ((m_flags & KillFocusFocusIfInvalid) && host) host->FocusBack();
  }
}

void CNumericBehavior::AdjustWithinRange() {
  if (IsValid()) return;
  if (m_control->GetText().empty())
    m_control->SetText(" ");
  else
    Redraw();
  // Read again, since reformatting may have cut digits and so changed the value.
  double value = GetDouble();
  if (value < m_minimum)
    SetDouble(m_minimum, true);
  else if (value > m_maximum)
    SetDouble(m_maximum, true);
}

void CNumericBehavior::ShowErrorMessage() const {
  IEditHost* host = m_control->Host();
  if (!host) return;
  // The two DBL_MAX limits are the defaults and stand for no bound, so they are not named in the
  // message.
  bool hasMinimum = m_minimum > -DBL_MAX, hasMaximum = m_maximum < DBL_MAX;
  // Just the leading words can come from the host's strings; an empty string selects the built-in
  // English text.
  auto text = [host](uint32_t id, const char* builtIn) {
    std::string loaded = host->LoadString(id);
    return loaded.empty() ? std::string(builtIn) : loaded;
  };
  std::string message;
  if (hasMinimum && hasMaximum)
    message = text(206, "Please specify a numeric value between ") + FormatDouble(m_minimum, true) + " and " +
              FormatDouble(m_maximum, true) + ".";
  else if (hasMinimum)
    message =
        text(207, "Please specify a numeric value greater than or equal to ") + FormatDouble(m_minimum, true) + ".";
  else if (hasMaximum)
    message = text(208, "Please specify a numeric value less than or equal to ") + FormatDouble(m_maximum, true) + ".";
  else
    message = text(205, "Please specify a valid numeric value.");
  host->ShowMessage(message, MB_ICONEXCLAMATION);
}

}  // namespace zt
