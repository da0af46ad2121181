#include "platform/controls/currency_behavior.h"

#include <climits>
#include <clocale>
#include <langinfo.h>
#include <optional>
#include <string>

#include "platform/core/text.h"

namespace zt {
namespace {

// The C library's strings in the locale's code set; nothing when there is no text.
std::optional<std::string> MonetaryText(const char* text) {
  if (!text || !*text) return std::nullopt;
  return LocaleText(text, nl_langinfo(CODESET));
}

// The edit holds its point and separator as single ASCII characters: another keeps the preset.
std::optional<char> MonetaryChar(const char* text) {
  const std::optional<std::string> s = MonetaryText(text);
  if (!s || s->size() != 1 || !IsAscii(*s)) return std::nullopt;
  return (*s)[0];
}

}  // namespace

CCurrencyBehavior::CCurrencyBehavior(CFormatEdit* control) : CNumericBehavior(control, 9, 4) {
  SetDecimalPlaces(2);
  SetDigitsInGroup(3);
  SetPrefix("$");
  ModifyFlags(PadDecimalsExceptWhileTyping | KillFocusTrimLeadingZeros | KillFocusIgnoreEmpty | KillFocusPadDecimals,
              0);

  const lconv* conventions = std::localeconv();
  if (!conventions) return;
  std::string prefix = GetPrefix();
  if (auto symbol = MonetaryText(conventions->currency_symbol)) prefix = Left(*symbol, 9);
  if (conventions->mon_grouping && conventions->mon_grouping[0] != 0) {
    char group = conventions->mon_grouping[0];
    SetDigitsInGroup(group == CHAR_MAX || group < 0 ? 0 : group);
  }
  if (conventions->frac_digits != CHAR_MAX && conventions->frac_digits >= 0) SetDecimalPlaces(conventions->frac_digits);
  // The symbol's place as the four cases of the Windows setting: before, after, before with a blank, after with
  // a blank. Only a symbol in front is shown.
  if (conventions->p_cs_precedes == 0)
    prefix.clear();
  else if (conventions->p_cs_precedes == 1 && conventions->p_sep_by_space == 1)
    prefix += ' ';
  SetPrefix(prefix);
  char point = 0, separator = 0;
  GetSeparators(&point, &separator);
  if (auto c = MonetaryChar(conventions->mon_decimal_point)) point = *c;
  if (auto c = MonetaryChar(conventions->mon_thousands_sep)) separator = *c;
  SetSeparators(point, separator);
}

}  // namespace zt
