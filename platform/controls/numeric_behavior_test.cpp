/*
 * Drives numeric and currency behaviors through a real edit control attached to a fake host that
 * records beeps, messages and focus returns. Keyboard and focus cases are table rows: RunSession
 * builds a fresh control, applies the row's setup, plays its events and compares text, selection
 * and host records. Values, masks, setters and messages are tested by direct calls. The locale
 * tests change process-wide settings and put them back, and the currency test takes its expected
 * conventions from the system's locale tool as well as from fixed facts.
 */
#include "platform/controls/numeric_behavior.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/controls/currency_behavior.h"
#include "platform/controls/edit_session_testing.h"
#include "platform/core/text.h"
#include "platform/core/user_messages.h"
#include "testsupport/private_locales.h"

namespace zt {
namespace {

using namespace testing;
using N = CNumericBehavior;

// The behavior takes the address of edit while it is being constructed, so edit has to be declared
// before it. The host is attached in the body, when all three members exist.
struct NumericControl {
  NumericControl(int whole, int decimals) : behavior(&edit, whole, decimals) { edit.Attach(&host); }
  CFormatEdit edit;
  CNumericBehavior behavior;
  FakeEditHost host;
};

using Setup = std::function<void(CNumericBehavior&)>;

// Returns a function instead of acting at once, because the control does not exist yet when the
// tables are built. Flags are added, so a NoNegative set through a negative digit count stays.
Setup Flags(unsigned flags) {
  return [=](N& n) { n.ModifyFlags(flags, 0); };
}
Setup Group(int digits) {
  return [=](N& n) { n.SetDigitsInGroup(digits); };
}
// Sets the range before the flags that react to it on leaving the control; both are in place
// before any event is played.
Setup Range(double minimum, double maximum, unsigned flags) {
  return [=](N& n) {
    n.SetRange(minimum, maximum);
    n.ModifyFlags(flags, 0);
  };
}
Setup Prefix(std::string prefix) {
  return [=](N& n) { n.SetPrefix(prefix); };
}
const Setup none = [](N&) {};

// One row of a table: digit limits and setup, starting text and selection, the events, then the
// expected outcome. The last three members default to no beep, no message and no focus return, so
// a row that leaves them out still asserts that nothing of the kind happened.
struct Session {
  const char* name;
  int whole, decimals;
  Setup setup;
  std::string text;
  int start, end;
  std::vector<EditEvent> events;
  std::string wantText;
  int wantStart, wantEnd;
  int wantBeeps = 0;
  std::vector<std::string> wantMessages = {};
  int wantFocusBacks = 0;
};

// Each row gets its own control and host, so counts and messages can't leak from one row to the
// next. The row's name is added to each check, as a failure in the shared loop would not show
// which row it came from.
void RunSession(const Session& s) {
  NumericControl c(s.whole, s.decimals);
  // Runs before Play, so the starting text is already subject to the row's prefix, grouping and
  // limits.
  s.setup(c.behavior);
  Play(c.edit, s.text, s.start, s.end, s.events);
  EXPECT_EQ(c.edit.GetText(), s.wantText) << s.name;
  EXPECT_EQ(c.edit.GetSelStart(), s.wantStart) << s.name;
  EXPECT_EQ(c.edit.GetSelEnd(), s.wantEnd) << s.name;
  EXPECT_EQ(c.host.beeps, s.wantBeeps) << s.name;
  EXPECT_EQ(c.host.messages, s.wantMessages) << s.name;
  EXPECT_EQ(c.host.focusBacks, s.wantFocusBacks) << s.name;
  for (unsigned style : c.host.styles) EXPECT_EQ(style, MB_ICONEXCLAMATION) << s.name;
}

// Covers the branches of OnChar and OnKeyDown, plus pasted and set text, which go through
// GetValidText alone. Caret positions matter as much as the text: 9 typed at 1 into "123" must
// leave the caret at 3 in "1,923", one for the digit and one for the new separator.
TEST(NumericBehavior, TypingAndPastingKeepANumber) {
  const Session sessions[] = {
      {"pasted decimals in an integer edit", 9, 0, none, "", 0, 0, One(PasteText("12.5")), "12", 0, 0},
      {"typed point in an integer edit", 9, 0, none, "12", 2, 2, Type("."), "12", 2, 2},
      {"sign typed with negatives forbidden", -9, 2, none, "12", 1, 1, Type("-"), "12", 1, 1},
      {"pasted negative with negatives forbidden", -9, 2, none, "", 0, 0, One(PasteText("-5")), "5", 0, 0},
      {"sign toggled on inside the number", 9, 0, none, "123", 1, 1, Type("-"), "-123", 2, 2},
      {"sign toggled off again", 9, 0, none, "123", 1, 1, Type("--"), "123", 1, 1},
      {"sign at the front overwrites itself", 9, 0, none, "-123", 0, 0, Type("-"), "-123", 1, 1},
      {"second point moves behind the first", 9, 4, none, "1.5", 0, 0, Type("."), "1.5", 2, 2},
      {"point over a selected point", 9, 4, none, "1.5", 1, 2, Type("."), "1.5", 2, 2},
      {"point then decimals", 9, 2, none, "12", 2, 2, Type(".345"), "12.34", 5, 5},
      {"full decimals overwrite inside", 9, 2, none, "1.25", 2, 2, Type("7"), "1.75", 3, 3},
      {"tenth whole digit at the end", 9, 0, none, "123456789", 9, 9, Type("1"), "123456789", 9, 9},
      {"tenth whole digit before the point", 9, 2, none, "123456789.5", 9, 9, Type("1"), "123456789.5", 9, 9},
      {"tenth whole digit inside overwrites", 9, 0, none, "123456789", 3, 3, Type("0"), "123056789", 4, 4},
      {"full whole part overwrites over a separator", 6, 0, Group(3), "123,456", 3, 3, Type("9"), "123,956", 5, 5},
      {"automatic point after a full whole part", 3, 2, Flags(N::AutoDecimalPoint), "123", 3, 3, Type("4"), "123.4", 5,
       5},
      {"grouping while typing", 9, 0, Group(3), "", 0, 0, Type("1234567"), "1,234,567", 9, 9},
      {"grouping keeps the caret on its digit", 9, 0, Group(3), "123", 1, 1, Type("9"), "1,923", 3, 3},
      {"grouping after a backspace", 9, 0, Group(3), "1,234", 5, 5, One(Backspace()), "123", 3, 3},
      {"negative grouping", 9, 0, Group(3), "-123", 4, 4, Type("4"), "-1,234", 6, 6},
      {"delete in front of a separator", 9, 0, Group(3), "1,234,567", 1, 1, One(Key(VK_DELETE)), "134,567", 1, 1},
      {"delete up to the end", 9, 0, Group(3), "1,234,567", 4, 9, One(Key(VK_DELETE)), "123", 3, 3},
      {"other characters are ignored", 9, 2, none, "12", 2, 2, Type("a, "), "12", 2, 2},
      {"prefix supplied before the first digit", 9, 0, Prefix("$ "), "", 0, 0, Type("5"), "$ 5", 3, 3},
      {"prefix with a digit of its own", 9, 0, Prefix("No1 "), "", 0, 0, Events({Type("5"), {SetTextTo("No1 57")}}),
       "No1 57", 0, 0},
      {"prefix character steps over itself", 9, 0, Prefix("$"), "$5", 0, 0, Type("$"), "$5", 1, 1},
      {"prefix cannot be deleted in part", 9, 0, Prefix("$"), "$12", 0, 0, One(Key(VK_DELETE)), "$12", 0, 0},
      {"prefix goes with the whole text", 9, 0, Prefix("$"), "$12", 0, 3, One(Key(VK_DELETE)), "", 0, 0},
      {"empty text stays empty under zero fill", 9, 2, Flags(N::PadDecimalsAlways | N::PadDecimalsExceptWhileTyping),
       "5.00", 0, 4, Events({{Key(VK_DELETE)}, {SetTextTo("")}}), "", 0, 0},
      {"zero fill always", 9, 2, Flags(N::PadDecimalsAlways), "", 0, 0, Type("5"), "5.00", 1, 1},
      {"zero fill except while typing", 9, 2, Flags(N::PadDecimalsExceptWhileTyping), "", 0, 0,
       Events({Type("5"), {SetTextTo("5")}}), "5.00", 0, 0},
      {"set text cuts surplus digits", 3, 1, none, "", 0, 0, One(SetTextTo("-12345.678")), "-123.6", 0, 0},
  };
  for (const Session& s : sessions) RunSession(s);
}

// The numbers in the rows are the KillFocus flags: 0x0010 returns the focus, 0x0040 adds the
// message for an invalid value, 0x0020 and 0x0080 do the same for empty text. Rows with padding
// show the order of the steps: with 0x0100 an empty text becomes "0000" and is no longer treated
// as empty.
TEST(NumericBehavior, LeavingTheControlActsOnTheFlags) {
  // Shared by the invalid and the empty case, since ShowErrorMessage words its text from the range
  // and not from what went wrong.
  const char* between = "Please specify a numeric value between 1 and 10.";
  const Session sessions[] = {
      {"range message and focus back",
       9,
       0,
       Range(1, 10, 0x0010 | 0x0040),
       "11",
       2,
       2,
       One(LoseFocus()),
       "11",
       2,
       2,
       0,
       {between},
       1},
      {"focus back without a message", 9, 0, Range(1, 10, 0x0010), "11", 2, 2, One(LoseFocus()), "11", 2, 2, 0, {}, 1},
      {"in range", 9, 0, Range(1, 10, 0x0001 | 0x0010 | 0x0040), "10", 2, 2, One(LoseFocus()), "10", 2, 2},
      {"beep when out of range", 9, 0, Range(1, 10, 0x0001), "0", 1, 1, One(LoseFocus()), "0", 1, 1, 1},
      {"fixed to the maximum", 9, 2, Range(1, 10, 0x0004), "11.5", 0, 0, One(LoseFocus()), "10", 0, 0},
      {"fixed to the minimum", 9, 2, Range(1, 10, 0x0004), "0.5", 0, 0, One(LoseFocus()), "1", 0, 0},
      {"empty beeps and is fixed", 9, 0, Range(1, 10, 0x0002 | 0x0008), "", 0, 0, One(LoseFocus()), "1", 0, 0, 1},
      {"empty message and focus back",
       9,
       0,
       Range(1, 10, 0x0020 | 0x0080),
       "",
       0,
       0,
       One(LoseFocus()),
       "",
       0,
       0,
       0,
       {between},
       1},
      {"empty ignored", 9, 2, Flags(0x0400 | 0x0200 | 0x0002), "", 0, 0, One(LoseFocus()), "", 0, 0},
      {"whole digits padded", 4, 0, Flags(0x0100), "12", 1, 1, One(LoseFocus()), "0012", 1, 1},
      {"negative whole digits padded", 4, 1, Flags(0x0100), "-12.5", 0, 0, One(LoseFocus()), "-0012.5", 0, 0},
      {"empty padded to zeros", 4, 0, Flags(0x0100), "", 0, 0, One(LoseFocus()), "0000", 0, 0},
      {"decimals padded", 9, 2, Flags(0x0200), "5", 1, 1, One(LoseFocus()), "5.00", 1, 1},
      {"empty decimals padded", 9, 2, Flags(0x0200), "", 0, 0, One(LoseFocus()), "0.00", 0, 0},
      {"sign alone padded", 9, 2, Flags(0x0200), "-", 1, 1, One(LoseFocus()), "0.00", 1, 1},
      {"leading zeros trimmed", 9, 2, Flags(0x0800), "007.5", 0, 0, One(LoseFocus()), "7.5", 0, 0},
      {"zero kept before the point", 9, 2, Flags(0x0800), ".5", 0, 0, One(LoseFocus()), "0.5", 0, 0},
      {"negative trimmed", 9, 0, Flags(0x0800), "-0012", 0, 0, One(LoseFocus()), "-12", 0, 0},
      {"only zeros trimmed", 9, 0, Flags(0x0800), "000", 0, 0, One(LoseFocus()), "0", 0, 0},
      {"trimmed and padded", 9, 2, Flags(0x0800 | 0x0200), "0012", 0, 0, One(LoseFocus()), "12.00", 0, 0},
      {"no flags leave the text alone", 9, 2, none, "007.5", 0, 0, One(LoseFocus()), "007.5", 0, 0},
  };
  for (const Session& s : sessions) RunSession(s);
}

TEST(NumericBehavior, ValuesAreCutNotRounded) {
  struct Case {
    int whole, decimals;
    double value;
    bool trim;
    const char* shown;
  } cases[] = {
      {9, 4, 2.99999, false, "2.9999"},      {9, 4, 5, false, "5.0000"}, {9, 4, 5, true, "5"},
      {9, 4, 1234567890, true, "123456789"}, {9, 0, -7.9, true, "-7"},   {9, 2, 0.125, true, "0.12"},
  };
  for (const Case& c : cases) {
    NumericControl control(c.whole, c.decimals);
    control.behavior.SetDouble(c.value, c.trim);
    EXPECT_EQ(control.edit.GetText(), c.shown) << c.value;
  }
}

TEST(NumericBehavior, ValuesReadTheNumberWhateverTheNumericLocale) {
  // A decimal-comma LC_NUMERIC must not change how numbers are written or read.
  PrivateLocales locales;
  ASSERT_TRUE(locales.Make("de_DE.UTF-8"));
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string at once, because a later setlocale call may overwrite the buffer that
  // previous points to.
  std::string saved = previous ? previous : "C";
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  // Edge cases of both readers: an empty text and a lone sign read as 0, a fraction is dropped
  // towards zero by GetInt, and ".5" has no whole digits for it to read.
  struct Case {
    const char* text;
    double asDouble;
    int asInt;
  } cases[] = {{"12.75", 12.75, 12}, {"", 0, 0}, {"-", 0, 0}, {"-3.5", -3.5, -3}, {".5", 0.5, 0}, {"7.", 7, 7}};
  for (const Case& c : cases) {
    NumericControl control(9, 4);
    control.edit.SetText(c.text);
    EXPECT_DOUBLE_EQ(control.behavior.GetDouble(), c.asDouble) << c.text;
    EXPECT_EQ(control.behavior.GetInt(), c.asInt) << c.text;
  }
  NumericControl comma(9, 2);
  comma.behavior.SetSeparators(',', '.');
  // Without trimming the text is "1,500000", which two decimal places cut to "1,50".
  comma.behavior.SetDouble(1.5, false);
  EXPECT_EQ(comma.edit.GetText(), "1,50");
  EXPECT_DOUBLE_EQ(comma.behavior.GetDouble(), 1.5);  // a comma point keeps its decimals
  NumericControl integer(9, 0);
  integer.behavior.SetInt(-42);
  EXPECT_EQ(integer.behavior.GetInt(), -42);
  // More digits than an int holds read as the nearest int, not as a wrapped or zero value.
  NumericControl prefixed(9, 2);
  // The digit in the prefix must not join the number. If the prefix were not taken off first, "No1
  // -2.5" would read as -12.5.
  prefixed.behavior.SetPrefix("No1 ");
  prefixed.behavior.SetDouble(-2.5);
  EXPECT_EQ(prefixed.edit.GetText(), "No1 -2.5");
  EXPECT_DOUBLE_EQ(prefixed.behavior.GetDouble(), -2.5);
  // Fifteen digits fit a long long, so these two checks reach the clamp and not the out-of-range
  // branch.
  NumericControl wide(15, 0);
  wide.edit.SetText("123456789012345");
  EXPECT_EQ(wide.behavior.GetInt(), INT_MAX);
  wide.edit.SetText("-123456789012345");
  EXPECT_EQ(wide.behavior.GetInt(), INT_MIN);
  // The checks since the switch are EXPECTs, which don't leave the function, so this line is
  // reached even when one of them fails.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// Checks that a mask survives SetMask and GetMask unchanged, and that a new mask replaces the
// former settings instead of adding to them.
TEST(NumericBehavior, MasksDescribeTheSettings) {
  NumericControl c(9, 4);
  EXPECT_EQ(c.behavior.GetMask(), "#########.####");
  c.behavior.SetMask("#,###.##");
  EXPECT_EQ(c.behavior.GetWholeDigits(), 4);
  EXPECT_EQ(c.behavior.GetDecimalPlaces(), 2);
  EXPECT_EQ(c.behavior.GetDigitsInGroup(), 3);
  EXPECT_EQ(c.behavior.GetPrefix(), "");
  EXPECT_EQ(c.behavior.GetMask(), "#,###.##");
  // Forbids negative values so that the check below can show that SetMask allows them again.
  c.behavior.SetNegativeAllowed(false);
  c.behavior.SetMask("$ ####");
  EXPECT_EQ(c.behavior.GetWholeDigits(), 4);
  EXPECT_EQ(c.behavior.GetDecimalPlaces(), 0);
  EXPECT_EQ(c.behavior.GetDigitsInGroup(), 0);
  EXPECT_EQ(c.behavior.GetPrefix(), "$ ");
  EXPECT_TRUE(c.behavior.IsNegativeAllowed());
  EXPECT_EQ(c.behavior.GetMask(), "$ ####");
  // Settings reformat the text at once.
  c.behavior.SetDouble(12345);
  EXPECT_EQ(c.edit.GetText(), "$ 1234");
  // The new mask has no prefix, so the "$ " still in the text is skipped as characters that are no
  // part of a number, and two of the four digits remain.
  c.behavior.SetMask("##.#");
  EXPECT_EQ(c.edit.GetText(), "12");
}

// The digit count's sign switches negative values off, on and off again, with the count itself
// unchanged between 5 and -5.
TEST(NumericBehavior, SettersKeepTheirRules) {
  NumericControl c(-9, 2);
  EXPECT_FALSE(c.behavior.IsNegativeAllowed());
  c.behavior.SetWholeDigits(5);
  EXPECT_TRUE(c.behavior.IsNegativeAllowed());
  c.behavior.SetWholeDigits(-5);
  EXPECT_FALSE(c.behavior.IsNegativeAllowed());
  // The same character for both keeps the decimal point and moves the group separator to '.'. The
  // comma stays set for the FormatDouble check at the end.
  c.behavior.SetSeparators(',', ',');
  char point = 0, separator = 0;
  c.behavior.GetSeparators(&point, &separator);
  EXPECT_EQ(point, ',');
  EXPECT_EQ(separator, '.');
  // Position -1 appends, while a count of 0 leaves the text as it is whatever the position.
  EXPECT_EQ(N::InsertZeros("12", -1, 2), "1200");
  EXPECT_EQ(N::InsertZeros("12", 0, 0), "12");
  EXPECT_EQ(c.behavior.FormatDouble(2.5, false), "2,500000");
}

// One case for each of the four wordings. A bound left at -DBL_MAX or DBL_MAX must not appear in
// the text as a number of 309 digits.
TEST(NumericBehavior, MessagesNameTheFiniteBounds) {
  struct Case {
    double minimum, maximum;
    const char* message;
  } cases[] = {
      {1, 10, "Please specify a numeric value between 1 and 10."},
      {-2.5, DBL_MAX, "Please specify a numeric value greater than or equal to -2.5."},
      {-DBL_MAX, 0.75, "Please specify a numeric value less than or equal to 0.75."},
      {-DBL_MAX, DBL_MAX, "Please specify a valid numeric value."},
  };
  for (const Case& c : cases) {
    NumericControl control(9, 2);
    control.behavior.SetRange(c.minimum, c.maximum);
    control.behavior.ShowErrorMessage();
    EXPECT_EQ(control.host.messages, std::vector<std::string>{c.message});
  }
  NumericControl translated(9, 0);
  // Replaces just the leading words. The bounds, " and " and the full stop come from the code,
  // hence the mixed-language result.
  translated.host.strings = {{206, "Zwischen "}};
  translated.behavior.SetRange(1, 10);
  translated.behavior.ShowErrorMessage();
  EXPECT_EQ(translated.host.messages, std::vector<std::string>{"Zwischen 1 and 10."});
}

TEST(NumericBehavior, ValidateAsksOnlyAnEnabledControl) {
  NumericControl c(9, 0);
  c.behavior.SetRange(1, 10);
  c.edit.SetText("20");
  // With show off, an invalid value is reported by the return value alone. The single focus return
  // counted further down confirms that this call didn't ask for one.
  EXPECT_FALSE(c.behavior.Validate(false));
  EXPECT_TRUE(c.host.messages.empty());
  EXPECT_FALSE(c.behavior.Validate(true));
  EXPECT_EQ(c.host.messages.size(), 1u);
  EXPECT_EQ(c.host.focusBacks, 1);
  // The text is still 20 and out of range, yet a disabled control passes, as the user could not
  // correct it.
  c.edit.EnableWindow(false);
  EXPECT_TRUE(c.behavior.Validate(true));
}

// What `locale -k LC_MONETARY` reports under a locale: keyword to value, quotes taken off.
std::map<std::string, std::string> MonetaryKeywords(const std::string& locale) {
  std::map<std::string, std::string> keywords;
  // LC_ALL outranks the other locale variables and applies to this one command, so the test's own
  // environment stays as it is. Error output is discarded.
  std::string command = "LC_ALL='" + locale + "' locale -k LC_MONETARY 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  // An empty map makes the caller's check on currency_symbol fail, so a missing tool doesn't pass
  // unnoticed.
  if (!pipe) return keywords;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    size_t equals = text.find('=');
    if (equals == std::string::npos) continue;
    std::string value = text.substr(equals + 1);
    // Both quotes must be there before they are removed. The size check keeps a value of one lone
    // quote from being cut to a negative length.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    keywords[text.substr(0, equals)] = value;
  }
  pclose(pipe);
  return keywords;
}

// Switches LC_MONETARY for the life of the object and restores it in the destructor, which also
// runs when a failed ASSERT leaves the test early. The setting belongs to the whole process. If
// the name is unknown, setlocale changes nothing and IsSet gives false.
class ScopedMonetaryLocale {
 public:
  explicit ScopedMonetaryLocale(const char* name) {
    const char* current = std::setlocale(LC_MONETARY, nullptr);
    // Stored as a copy before the next call, which may overwrite the string setlocale returned.
    m_saved = current ? current : "C";
    m_set = std::setlocale(LC_MONETARY, name) != nullptr;
  }
  ~ScopedMonetaryLocale() { std::setlocale(LC_MONETARY, m_saved.c_str()); }
  bool IsSet() const { return m_set; }

 private:
  std::string m_saved;
  bool m_set = false;
};

// Compares the currency settings with two sources: what the locale tool reports, and a few fixed
// facts that would expose a wrong reading of its output. The two locales differ on purpose: one
// puts the symbol in front of the amount, the other gives no prefix and uses a decimal comma.
TEST(CurrencyBehavior, FollowsTheMonetaryConventionsOfTheLocale) {
  PrivateLocales locales;
  struct Case {
    const char* locale;
    const char* prefix;  // known facts of the two locales, beside what `locale` reports
    char point;
  } cases[] = {{"de_DE.UTF-8", "", ','}, {"en_US.UTF-8", "$", '.'}};
  for (const Case& c : cases) {
    ASSERT_TRUE(locales.Make(c.locale)) << "localedef could not build " << c.locale;
    std::map<std::string, std::string> k = MonetaryKeywords(c.locale);
    ASSERT_FALSE(k["currency_symbol"].empty()) << c.locale;
    // In force before the currency behavior is built, so that its settings are taken under this
    // locale.
    ScopedMonetaryLocale scoped(c.locale);
    ASSERT_TRUE(scoped.IsSet()) << c.locale;

    CFormatEdit edit;
    CCurrencyBehavior currency(&edit);
    FakeEditHost host;
    edit.Attach(&host);
    // A symbol that follows the amount gives an empty prefix. A space is added only where the
    // locale separates symbol and amount with one.
    std::string prefix =
        k["p_cs_precedes"] == "1" ? (k["currency_symbol"]) + (k["p_sep_by_space"] == "1" ? " " : "") : "";
    EXPECT_EQ(currency.GetPrefix(), prefix) << c.locale;
    EXPECT_EQ(currency.GetPrefix(), c.prefix) << c.locale;
    // The value may be a list such as "3;3"; stoi stops at the first character that is no digit
    // and so takes the first group.
    int group = std::stoi(k["mon_grouping"]);
    EXPECT_EQ(currency.GetDigitsInGroup(), group) << c.locale;
    int decimals = std::stoi(k["frac_digits"]);
    EXPECT_EQ(currency.GetDecimalPlaces(), decimals) << c.locale;
    char point = 0, separator = 0;
    currency.GetSeparators(&point, &separator);
    EXPECT_EQ(point, k["mon_decimal_point"][0]) << c.locale;
    EXPECT_EQ(point, c.point) << c.locale;
    EXPECT_EQ(separator, k["mon_thousands_sep"][0]) << c.locale;

    // The expected amount below is written out in groups of three, so any other size has to stop
    // the test here.
    ASSERT_EQ(group, 3) << c.locale;
    currency.SetDouble(1234567.5);
    std::string amount = prefix + "1" + separator + "234" + separator + "567" + point + "5";
    // The 5 is already one decimal, so one zero less than the number of decimals is missing: with
    // two decimals "$1,234,567.5" becomes "$1,234,567.50".
    amount.append(static_cast<size_t>(decimals - 1), '0');
    EXPECT_EQ(edit.GetText(), amount) << c.locale;
    EXPECT_DOUBLE_EQ(currency.GetDouble(), 1234567.5) << c.locale;
  }
}

// The "C" locale has no currency symbol, grouping or digit count, so the behavior's own values
// must show: "$", groups of three and two decimals.
TEST(CurrencyBehavior, KeepsThePresetWhereTheLocaleGivesNothing) {
  ScopedMonetaryLocale scoped("C");
  CFormatEdit edit;
  CCurrencyBehavior currency(&edit);
  FakeEditHost host;
  edit.Attach(&host);
  EXPECT_EQ(currency.GetPrefix(), "$");
  EXPECT_EQ(currency.GetDigitsInGroup(), 3);
  EXPECT_EQ(currency.GetDecimalPlaces(), 2);
  // SetDouble trims to 1234.5, and the second decimal is then padded back because the text is set
  // and not typed.
  currency.SetDouble(1234.5);
  EXPECT_EQ(edit.GetText(), "$1,234.50");
  // Typing does not pad; leaving the control trims and pads.
  Play(edit, "", 0, 0, Type("0012"));
  EXPECT_EQ(edit.GetText(), "$0,012");
  // Leaving strips the zeros in front and adds the decimals, so "$0,012" becomes "$12.00"; the
  // separator goes with the digits it divided.
  edit.KillFocus();
  EXPECT_EQ(edit.GetText(), "$12.00");
  // Empty text is the exception to the padding and must not turn into a zero amount.
  Play(edit, "", 0, 0, One(LoseFocus()));
  EXPECT_EQ(edit.GetText(), "");
}

}  // namespace
}  // namespace zt
