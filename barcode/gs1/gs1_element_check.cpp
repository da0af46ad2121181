#include "barcode/gs1/gs1_element_check.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "barcode/gs1/gs1_128_ai_rules.h"
#include "barcode/gs1/gs1_ai.h"
#include "barcode/gs1/gs1_check_digits.h"
#include "barcode/gs1/rss_expanded.h"

namespace zt::gs1_128 {

namespace {

constexpr char kSeparator = static_cast<char>(202);
constexpr char kFnc1 = static_cast<char>(208);
// A value quoted in a message is cut here, so that the message stays one readable line.
constexpr size_t kQuotedValueLimit = 40;

auto Byte(char c) { return static_cast<unsigned char>(c); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (!IsDigit(c)) return false;
  return !text.empty();
}

int32_t Number(std::string_view digits) {
  int32_t n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

std::string Quoted(std::string_view value) {
  if (value.size() > kQuotedValueLimit) return "\"" + std::string(value.substr(0, kQuotedValueLimit)) + "...\"";
  return "\"" + std::string(value) + "\"";
}

std::string Element(std::string_view ai, std::string_view value) {
  return "(" + std::string(ai) + ") " + Quoted(value);
}

// How a character that cannot stand in a value is named: itself when it is visible, else its code.
std::string CharacterName(char c) {
  const unsigned char b = Byte(c);
  if (b == 208 || b == 202) return "an FNC1";
  if (b > 32 && b < 127) return std::string("\"") + c + "\"";
  if (b == 32) return "a space";
  char code[32];
  std::snprintf(code, sizeof code, "the character %u", static_cast<unsigned>(b));
  return code;
}

struct Outcome {
  bool ok = true;
  std::string value;  // the value to encode
  std::string why;
};

Outcome Refused(std::string why) { return {false, {}, std::move(why)}; }

bool IsDateAi(std::string_view ai) {
  return ai == "11" || ai == "12" || ai == "13" || ai == "15" || ai == "16" || ai == "17";
}

// The identifiers whose value ends in a modulo-10 check digit, with the value's length.
int32_t CheckedLength(std::string_view ai) {
  if (ai == "00" || ai == "8018") return 18;
  if (ai == "402") return 17;
  if (ai.size() == 3 && ai >= "410" && ai <= "415") return 13;
  return 0;
}

int32_t CheckDigitOf(std::string_view body) { return gs1::CalcMod10CheckDigit(body); }

bool HasRightCheckDigit(std::string_view digits) {
  return digits.back() - '0' == CheckDigitOf(digits.substr(0, digits.size() - 1));
}

std::string WrongCheckDigit(std::string_view ai, std::string_view value) {
  return Element(ai, value) + " ends in the check digit " + value.back() + " where " +
         std::to_string(CheckDigitOf(value.substr(0, value.size() - 1))) + " belongs";
}

// (01) and (02): a GTIN of 14 digits as it is; 13 digits that are a GTIN-13, or 12 or 8 that are a GTIN-12 or
// GTIN-8, with the zeros GS1 puts in front; 13 digits that are not a GTIN-13 as a GTIN-14 whose check digit
// is to be added (the form the GS1 data rows ask for).
Outcome CheckGtin(std::string_view ai, std::string_view value) {
  const size_t n = value.size();
  if (n == 14) {
    if (!HasRightCheckDigit(value)) return Refused(WrongCheckDigit(ai, value));
    return {true, std::string(value), {}};
  }
  if (n == 13) {
    if (HasRightCheckDigit(value)) return {true, "0" + std::string(value), {}};
    return {true, std::string(value) + static_cast<char>('0' + CheckDigitOf(value)), {}};
  }
  if (n == 12 || n == 8) {
    if (!HasRightCheckDigit(value))
      return Refused(Element(ai, value) + " is not a GTIN-" + std::to_string(n) + ": it ends in the check digit " +
                     value.back() + " where " + std::to_string(CheckDigitOf(value.substr(0, n - 1))) + " belongs");
    return {true, std::string(14 - n, '0') + std::string(value), {}};
  }
  return Refused(Element(ai, value) + " is not a GTIN: it has " + std::to_string(n) +
                 " digits, and a GTIN has 8, 12, 13 or 14");
}

int32_t DaysInMonth(int32_t year, int32_t month) {
  static const int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// GS1's rule for the century of a two-digit year: within 49 years before and 50 after the current year.
int32_t FullYear(int32_t yy, int32_t currentYear) {
  const int32_t century = currentYear / 100 * 100;
  const int32_t difference = yy - currentYear % 100;
  if (difference >= 51) return century - 100 + yy;
  if (difference <= -50) return century + 100 + yy;
  return century + yy;
}

bool IsDay(int32_t year, int32_t month, int32_t day) {
  // GS1 writes a day of 00 for a date known only to its month.
  return month >= 1 && month <= 12 && day >= 0 && day <= DaysInMonth(year, month);
}

// A date as data sources write one: YYYY-MM-DD, then optionally a time after a space or "T".
bool ReadIsoDate(std::string_view text, int32_t& year, int32_t& month, int32_t& day) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
  if (!AllDigits(text.substr(0, 4)) || !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2))) return false;
  if (text.size() > 10) {
    const std::string_view time = text.substr(11);
    if (text[10] != ' ' && text[10] != 'T') return false;
    if (time.size() < 5 || !AllDigits(time.substr(0, 2)) || time[2] != ':' || !AllDigits(time.substr(3, 2)))
      return false;
    for (char c : time.substr(5))
      if (!IsDigit(c) && c != ':' && c != '.') return false;
  }
  year = Number(text.substr(0, 4));
  month = Number(text.substr(5, 2));
  day = Number(text.substr(8, 2));
  return true;
}

Outcome CheckDate(std::string_view ai, std::string_view value, int32_t currentYear) {
  int32_t year = 0, month = 0, day = 0;
  if (ReadIsoDate(value, year, month, day)) {
    if (!IsDay(year, month, day) || day == 0) return Refused(Element(ai, value) + " is not a date");
    if (FullYear(year % 100, currentYear) != year)
      return Refused(Element(ai, value) + " lies outside the 100 years that a two-digit year can name");
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d%02d%02d", year % 100, month, day);
    return {true, digits, {}};
  }
  if (value.size() == 6 && AllDigits(value)) {
    const int32_t yy = Number(value.substr(0, 2));
    if (IsDay(FullYear(yy, currentYear), Number(value.substr(2, 2)), Number(value.substr(4, 2))))
      return {true, std::string(value), {}};
  }
  return Refused(Element(ai, value) + " is not a date (YYMMDD)");
}

Outcome CheckByRule(const AiRule& rule, std::string_view ai, std::string_view value, int32_t currentYear) {
  if (value.empty()) return Refused("(" + std::string(ai) + ") has no value");
  if (IsDateAi(ai)) return CheckDate(ai, value, currentYear);
  for (char c : value)
    if (!IsValueChar(rule.chars, Byte(c)))
      return Refused(Element(ai, value) + " holds " + CharacterName(c) + ", which (" + std::string(ai) +
                     ") cannot carry");
  if (ai == "01" || ai == "02") return CheckGtin(ai, value);
  const auto length = static_cast<int32_t>(value.size());
  if (ai == "00" && length == 17) return {true, std::string(value) + static_cast<char>('0' + CheckDigitOf(value)), {}};
  if (const int32_t checked = CheckedLength(ai)) {
    if (length != checked)
      return Refused(Element(ai, value) + " must have " + std::to_string(checked) + " digits" +
                     (ai == "00" ? " (17 without its check digit)" : ""));
    if (!HasRightCheckDigit(value)) return Refused(WrongCheckDigit(ai, value));
    return {true, std::string(value), {}};
  }
  if (rule.extra == RuleExtra::oddLength && length % 2 == 0)
    return Refused(Element(ai, value) + " must have an odd number of digits");
  const bool fixed = rule.lenientMin == rule.max;
  if (fixed && length != rule.max)
    return Refused(Element(ai, value) + " must have " + std::to_string(rule.max) +
                   (rule.chars == ValueChars::digits ? " digits" : " characters"));
  if (length > rule.max)
    return Refused(Element(ai, value) + " has " + std::to_string(length) + " characters; (" + std::string(ai) +
                   ") holds at most " + std::to_string(rule.max));
  if (length < rule.strictMin)
    return Refused(Element(ai, value) + " must have at least " + std::to_string(rule.strictMin) + " characters");
  return {true, std::string(value), {}};
}

// An identifier that DataBar Expanded carries as given: its value needs only characters that the symbol holds.
Outcome CheckUnlisted(std::string_view ai, std::string_view value) {
  if (value.empty()) return Refused("(" + std::string(ai) + ") has no value");
  for (char c : value)
    if (c == '(' || c == ')' || !CRSS14ExpandedEncoder::IsValidDataChar(c))
      return Refused(Element(ai, value) + " holds " + CharacterName(c) + ", which GS1 DataBar Expanded cannot carry");
  return {true, std::string(value), {}};
}

class Checker {
 public:
  Checker(Gs1Symbol symbol, int32_t currentYear) : m_symbol(symbol), m_year(currentYear) {}

  bool CheckSegment(std::string_view segment, bool custom) {
    if (custom) return CheckCustom(segment);
    size_t pos = 0;
    while (pos < segment.size()) {
      std::string ai;
      size_t valueStart = 0, valueEnd = 0;
      if (segment[pos] == '(') {
        const size_t close = segment.find(')', pos + 1);
        if (close == std::string_view::npos) return NoIdentifier(segment.substr(pos));
        ai = std::string(segment.substr(pos + 1, close - pos - 1));
        valueStart = close + 1;
        valueEnd = std::min(segment.find('(', valueStart), segment.size());
      } else if (IsDigit(segment[pos])) {
        // Element strings without brackets: the identifier is the first digits that form a known one, and an
        // element of predefined length ends where its length says.
        for (size_t n = 2; n <= 4 && pos + n <= segment.size() && ai.empty(); ++n)
          if (FindRuleForDigits(segment.substr(pos, n))) ai = std::string(segment.substr(pos, n));
        if (ai.empty()) return NoIdentifier(segment.substr(pos));
        valueStart = pos + ai.size();
        valueEnd = std::min(segment.find('(', valueStart), segment.size());
        if (const int32_t total = gs1::PredefinedElementLength(ai); total > 0)
          valueEnd = std::min(valueEnd, pos + static_cast<size_t>(total));
      } else {
        return NoIdentifier(segment.substr(pos));
      }
      if (!CheckElement(ai, segment.substr(valueStart, valueEnd - valueStart))) return false;
      pos = valueEnd;
    }
    return true;
  }

  ElementCheck& Result() { return m_result; }

 private:
  bool Refuse(std::string ai, std::string_view value, std::string why) {
    m_result.ok = false;
    m_result.refusal = {std::move(ai), std::string(value), std::move(why)};
    return false;
  }

  bool NoIdentifier(std::string_view rest) {
    return Refuse({}, rest, Quoted(rest) + " does not begin with an application identifier, such as (01)");
  }

  void Add(std::string_view ai, std::string_view value, int32_t flag) {
    if (m_symbol == Gs1Symbol::gs1_128 && !m_result.text.empty()) m_result.text += kSeparator;
    m_result.text += "(" + std::string(ai) + ")" + std::string(value);
    m_result.flags.push_back(flag);
  }

  bool CheckElement(const std::string& ai, std::string_view value) {
    const bool digits = ai.size() >= 2 && ai.size() <= 4 && AllDigits(ai);
    const AiRule* rule = digits ? FindRuleForDigits(ai) : nullptr;
    Outcome outcome;
    if (rule) {
      outcome = CheckByRule(*rule, ai, value, m_year);
    } else if (digits && m_symbol == Gs1Symbol::dataBarExpanded) {
      outcome = CheckUnlisted(ai, value);
    } else {
      return Refuse(ai, value, "(" + ai + ") is not an application identifier that this barcode can carry");
    }
    if (!outcome.ok) return Refuse(ai, value, outcome.why);
    Add(ai, outcome.value, 0);
    return true;
  }

  // A row of a custom identifier: "(" identifier ")" value, both of the characters such a row may hold.
  bool CheckCustom(std::string_view segment) {
    const size_t close = segment.find(')');
    if (segment.empty() || segment[0] != '(' || close == std::string_view::npos)
      return Refuse({}, segment, Quoted(segment) + " is not a custom identifier in brackets followed by its value");
    const std::string_view ai = segment.substr(1, close - 1), value = segment.substr(close + 1);
    for (std::string_view part : {ai, value})
      for (char c : part)
        if (!IsCustomAiChar(Byte(c)))
          return Refuse(std::string(ai), value,
                        Element(ai, value) + " holds " + CharacterName(c) + ", which a custom identifier cannot carry");
    Add(ai, value, 1);
    return true;
  }

  Gs1Symbol m_symbol;
  int32_t m_year;
  ElementCheck m_result;
};

}  // namespace

ElementCheck CheckElementStrings(std::string_view data, const std::vector<int32_t>& customFlags, Gs1Symbol symbol,
                                 int32_t currentYear) {
  Checker checker(symbol, currentYear);
  size_t start = 0;
  size_t segment = 0;
  bool any = false;
  for (size_t i = 0; i <= data.size(); ++i) {
    if (i < data.size() && data[i] != kSeparator && data[i] != kFnc1) continue;
    const std::string_view part = data.substr(start, i - start);
    // An empty segment (a leading or doubled FNC1) carries nothing.
    if (!part.empty()) {
      const bool custom = segment < customFlags.size() && customFlags[segment] == 1;
      if (!checker.CheckSegment(part, custom)) return checker.Result();
      any = true;
    }
    ++segment;
    start = i + 1;
  }
  ElementCheck& result = checker.Result();
  if (!any) {
    result.refusal = {{}, {}, "the barcode has no data"};
    return result;
  }
  if (symbol == Gs1Symbol::dataBarExpanded) {
    if (result.text.size() > CRSS14ExpandedEncoder::kMaxInput) {
      result.refusal = {{}, result.text,
                        "the data has " + std::to_string(result.text.size()) +
                            " characters, more than GS1 DataBar Expanded holds"};
      return result;
    }
    CRSS14ExpandedEncoder encoder;
    encoder.EncodeData(result.text, 0);
    if (!encoder.GetMessageText().empty()) {
      result.refusal = {{}, result.text, encoder.GetMessageText()};
      return result;
    }
  }
  result.ok = true;
  return result;
}

ElementCheck CheckElementStrings(std::string_view data, const std::vector<int32_t>& customFlags, Gs1Symbol symbol) {
  const auto now = std::chrono::system_clock::now();
  const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(now)};
  return CheckElementStrings(data, customFlags, symbol, static_cast<int32_t>(today.year()));
}

}  // namespace zt::gs1_128
