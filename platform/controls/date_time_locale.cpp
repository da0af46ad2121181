/*
 * Derives the field order, separators, clock and AM/PM symbols from the C library's LC_TIME
 * strings, without changing the process's own locale. Each format is split into conversion letters
 * with the character after them, and the date and time readers scan these until one settles the
 * question. Whatever a format does not settle keeps its default.
 */
#include "platform/controls/date_time_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>
#include <vector>

#include "platform/core/text.h"

namespace zt {
namespace {

// The conversion letter of each "%" field in order, with the character that follows the field.
struct Field {
  char letter;
  char after;
};

// "%d.%m.%Y" gives d with '.', m with '.' and Y with '\0', the mark for the end of the format.
std::vector<Field> Fields(std::string_view format) {
  std::vector<Field> fields;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    size_t j = i + 1;
    // Flags, widths and the E/O modifiers of glibc's formats.
    while (j < format.size() && std::string_view("-_0^#EO123456789").find(format[j]) != std::string_view::npos) ++j;
    if (j >= format.size()) break;
    fields.push_back({format[j], j + 1 < format.size() ? format[j + 1] : '\0'});
    i = j;
  }
  return fields;
}

void ReadDate(std::string_view format, DateTimeLocale& out) {
  std::vector<Field> fields = Fields(format);
  if (fields.empty()) return;
  // %D stands for month/day/year with slashes, so the default order already fits.
  if (fields[0].letter == 'D') {
    out.dateSeparator = '/';
    return;
  }
  // A '%' here means that the next field follows directly, with no separator to take.
  if (fields[0].after != '\0' && fields[0].after != '%') out.dateSeparator = fields[0].after;
  for (const Field& f : fields) {
    if (f.letter == 'm' || f.letter == 'b' || f.letter == 'B' || f.letter == 'h' || f.letter == 'F') return;
    if (f.letter == 'd' || f.letter == 'e') {
      out.dayBeforeMonth = true;
      return;
    }
  }
}

void ReadTime(std::string_view format, std::string_view ampmFormat, DateTimeLocale& out) {
  // Assumed until a 12-hour field or an AM/PM mark turns up anywhere in the format.
  out.twentyFourHour = true;
  for (const Field& f : Fields(format)) {
    if (f.letter == 'I' || f.letter == 'l' || f.letter == 'r' || f.letter == 'p') out.twentyFourHour = false;
  }
  for (const Field& f : Fields(format)) {
    if (f.letter == 'T' || f.letter == 'R') {
      out.timeSeparator = ':';
      return;
    }
    if (f.letter == 'r') {
      // %r refers to the locale's AM/PM format. The empty second format ends the recursion after
      // one level, even if that format contains %r itself.
      ReadTime(ampmFormat, {}, out);
      // Set again because the inner call starts by assuming the 24-hour clock.
      out.twentyFourHour = false;
      return;
    }
    if (f.letter == 'H' || f.letter == 'k' || f.letter == 'I' || f.letter == 'l') {
      if (f.after != '\0' && f.after != '%') out.timeSeparator = f.after;
      return;
    }
  }
}

}  // namespace

DateTimeLocale ReadDateTimeLocale(const char* localeName) {
  DateTimeLocale out;
  locale_t locale = newlocale(LC_TIME_MASK, localeName ? localeName : "", static_cast<locale_t>(0));
  if (!locale) return out;
  ReadDate(nl_langinfo_l(D_FMT, locale), out);
  ReadTime(nl_langinfo_l(T_FMT, locale), nl_langinfo_l(T_FMT_AMPM, locale), out);
  // Longer symbols count as not reported, as a three-character buffer would have them.
  const char* codeset = nl_langinfo_l(CODESET, locale);
  std::string am = LocaleText(nl_langinfo_l(AM_STR, locale), codeset);
  std::string pm = LocaleText(nl_langinfo_l(PM_STR, locale), codeset);
  // The time edit works on single-byte symbols.
  if (am.size() <= 2 && pm.size() <= 2 && IsAscii(am) && IsAscii(pm)) {
    out.am = am;
    out.pm = pm;
  }
  // Both symbols are replaced together, so they always have the same, non-zero length.
  if (out.am.empty() || out.am.size() != out.pm.size()) {
    out.am = "AM";
    out.pm = "PM";
  }
  freelocale(locale);
  return out;
}

const DateTimeLocale& UserDateTimeLocale() {
  // Read once; later changes to the environment have no effect.
  static const DateTimeLocale locale = ReadDateTimeLocale("");
  return locale;
}

}  // namespace zt
