#include "platform/controls/currency_behavior.h"

#include <climits>
#include <clocale>
#include <optional>
#include <string>

#include "platform/core/text.h"

namespace zt {
namespace {

// The C library's strings are in the locale's code set, UTF-8 here; nothing when there is no text or Windows-1252
// cannot hold it, so that the preset stays.
std::optional<std::string> MonetaryText(const char* text) {
  if (!text || !*text) return std::nullopt;
  return FromUtf8Exact(text);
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
  if (auto symbol = MonetaryText(conventions->currency_symbol)) prefix = symbol->substr(0, 9);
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
  if (auto text = MonetaryText(conventions->mon_decimal_point)) point = (*text)[0];
  if (auto text = MonetaryText(conventions->mon_thousands_sep)) separator = (*text)[0];
  SetSeparators(point, separator);
}

}  // namespace zt
