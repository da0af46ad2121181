#include "barcode/gs1/gs1_elements.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "barcode/data_verdict.h"
#include "barcode/gs1/gs1_ai.h"
#include "barcode/gs1/gs1_ai_lint.h"
#include "barcode/gs1/gs1_check_digits.h"
#include "barcode/gs1/gs1_short_keys.h"
#include "platform/core/local_clock.h"

namespace gs1 {

namespace {

using Fault = Refusal::Fault;

// A value quoted in a message is cut here, so that the message stays one readable line.
constexpr size_t kQuotedValueLimit = 40;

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
  if (value.size() > kQuotedValueLimit) {
    // Cut between letters, not inside one that UTF-8 writes in several bytes.
    size_t cut = kQuotedValueLimit;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(value.substr(0, cut)) + "...\"";
  }
  return "\"" + std::string(value) + "\"";
}

std::string Named(std::string_view ai, std::string_view value) {
  return "(" + std::string(ai) + ") " + Quoted(value);
}

// How the character at `at` of a text, which cannot stand in a value, is named: itself when it is visible (a
// letter beyond ASCII whole, as UTF-8 writes it), else its code.
std::string CharacterName(std::string_view text, size_t at) {
  const char c = text[at];
  const auto b = static_cast<unsigned char>(c);
  if (b > 32 && b < 127) return std::string("\"") + c + "\"";
  if (b >= 0xC2 && b <= 0xF4) {
    const std::string letter = zt::LetterAt(text, at);
    if (letter.size() == (b < 0xE0 ? 2u : b < 0xF0 ? 3u : 4u)) return "the letter \"" + letter + "\"";
  }
  if (b == 32) return "a space";
  char code[32];
  std::snprintf(code, sizeof code, "the character %u", static_cast<unsigned>(b));
  return code;
}

struct Outcome {
  std::string value;  // the value to encode
  std::string why;    // empty when the value passes
  Fault fault = Fault::other;
};

Outcome Refused(std::string why, Fault fault = Fault::other) { return {{}, std::move(why), fault}; }

bool IsNumericOnly(const AiEntry& entry) {
  for (const AiComponent& c : entry.components)
    if (c.charset != Charset::N) return false;
  return true;
}

const char* Unit(const AiEntry& entry) { return IsNumericOnly(entry) ? " digits" : " characters"; }

bool HasLinter(const AiComponent& c, Linter linter) {
  for (uint8_t i = 0; i < c.linterCount; ++i)
    if (c.linters[i] == linter) return true;
  return false;
}

// A single fixed-length numeric component that ends in a check digit: a key such as an SSCC or a GLN.
bool IsCheckedKey(const AiEntry& entry) {
  if (entry.components.size() != 1) return false;
  const AiComponent& c = entry.components[0];
  return c.charset == Charset::N && c.minLength == c.maxLength && HasLinter(c, Linter::csum);
}

// A key of 14 digits with its check digit alone is a GTIN field: (01), (02), (03).
bool IsGtinField(const AiEntry& entry) { return IsCheckedKey(entry) && entry.components[0].maxLength == 14; }

int32_t CheckDigitOf(std::string_view body) { return CalcMod10CheckDigit(body); }

bool HasRightCheckDigit(std::string_view digits) {
  return digits.back() - '0' == CheckDigitOf(digits.substr(0, digits.size() - 1));
}

// A GTIN field read with GS1's zeros takes a GTIN-14 as it is, and a GTIN-13, -12 or -8 whose check digit is
// right with the zeros GS1 puts in front of it.
Outcome GtinValue(std::string_view ai, std::string_view value) {
  const size_t n = value.size();
  if (n == 14) return {std::string(value), {}};
  if (n == 13 || n == 12 || n == 8) {
    if (!HasRightCheckDigit(value))
      return Refused(Named(ai, value) + " is not a GTIN-" + std::to_string(n) + ": it ends in the check digit " +
                         value.back() + " where " + std::to_string(CheckDigitOf(value.substr(0, n - 1))) + " belongs",
                     Fault::checkDigit);
    return {std::string(14 - n, '0') + std::string(value), {}};
  }
  return Refused(Named(ai, value) + " is not a GTIN: it has " + std::to_string(n) + (n == 1 ? " digit" : " digits") +
                     ", and a GTIN has 8, 12, 13 or 14",
                 n > 14 ? Fault::tooLong : Fault::tooShort);
}

// A key's value of digits as the AI's row of the short-key table reads it: shorter than the key, completed (a
// GTIN field's refused when it is no GTIN); longer, refused. Every other value as it is. GS1's check judges what
// comes back.
Outcome ShortKeyValue(const AiEntry& entry, std::string_view ai, std::string value) {
  if (!IsCheckedKey(entry) || !AllDigits(value)) return {std::move(value), {}};
  const size_t length = entry.components[0].maxLength, n = value.size();
  const ShortKey reading = ShortKeyReading(ai);
  if (reading == ShortKey::asGiven) return {std::move(value), {}};
  if (reading == ShortKey::gtinZeros && IsGtinField(entry)) return GtinValue(ai, value);
  if (n > length)
    return Refused(Named(ai, value) + " has " + std::to_string(n) + " digits; (" + std::string(ai) +
                       ") holds at most " + std::to_string(length),
                   Fault::tooLong);
  if (reading == ShortKey::checkDigitAdded && n < length) {
    value.insert(0, length - 1 - n, '0');
    value.push_back(static_cast<char>('0' + CheckDigitOf(value)));
  } else {
    value.insert(0, length - n, '0');
  }
  return {std::move(value), {}};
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

// An AI whose value is one date as YYMMDD.
bool IsDateField(const AiEntry& entry) {
  if (entry.components.size() != 1) return false;
  const AiComponent& c = entry.components[0];
  return c.maxLength == 6 && (HasLinter(c, Linter::yymmdd) || HasLinter(c, Linter::yymmd0));
}

// The date a data source wrote, as YYMMDD; empty why when value is no such date.
Outcome IsoDateValue(std::string_view ai, std::string_view value, int32_t currentYear, bool& isIso) {
  int32_t year = 0, month = 0, day = 0;
  isIso = ReadIsoDate(value, year, month, day);
  if (!isIso) return {std::string(value), {}};
  if (!IsDate(year, month, day, false)) return Refused(Named(ai, value) + " is not a date");
  if (FullYear(year % 100, currentYear) != year)
    return Refused(Named(ai, value) + " lies outside the 100 years that a two-digit year can name");
  char digits[40];  // room for any int, though a date's fields are two digits each
  std::snprintf(digits, sizeof digits, "%02d%02d%02d", year % 100, month, day);
  return {digits, {}};
}

std::string LengthFault(const AiEntry& entry, std::string_view ai, std::string_view value, Fault& fault) {
  const size_t min = MinValueLength(entry), max = MaxValueLength(entry), n = value.size();
  fault = n > max ? Fault::tooLong : Fault::tooShort;
  if (min == max && n != max) return Named(ai, value) + " must have " + std::to_string(max) + Unit(entry);
  if (n > max)
    return Named(ai, value) + " has " + std::to_string(n) + " characters; (" + std::string(ai) + ") holds at most " +
           std::to_string(max);
  if (n < min) return Named(ai, value) + " must have at least " + std::to_string(min) + Unit(entry);
  fault = Fault::other;
  return Named(ai, value) + " has " + std::to_string(n) + Unit(entry) + ", a length that the parts of (" +
         std::string(ai) + ") do not make";
}

// Holds the value to the entry's components in turn, each taking its length from what is left: first the
// characters of every part, then the length, then the checks of every part.
Outcome CheckComponents(const AiEntry& entry, std::string_view ai, std::string_view value, int32_t currentYear) {
  const size_t n = value.size();
  for (bool lint : {false, true}) {
    if (lint && (n < MinValueLength(entry) || n > MaxValueLength(entry))) {
      Fault fault{};
      std::string why = LengthFault(entry, ai, value, fault);
      return Refused(std::move(why), fault);
    }
    size_t pos = 0;
    for (const AiComponent& c : entry.components) {
      if (pos == n && (c.optional || !lint)) break;
      const size_t left = n - pos;
      const bool fixed = c.minLength == c.maxLength;
      if (lint && fixed && left < c.maxLength) {
        Fault fault{};
        std::string why = LengthFault(entry, ai, value, fault);
        return Refused(std::move(why), fault);
      }
      const std::string_view part = value.substr(pos, std::min<size_t>(left, c.maxLength));
      pos += part.size();
      if (!lint) {
        size_t padding = 0;
        // Base64url may end in "=" padding up to a length divisible by 3.
        if (c.charset == Charset::Z)
          while (padding < part.size() && part[part.size() - 1 - padding] == '=') ++padding;
        if (padding > 2 || (padding > 0 && part.size() % 3 != 0))
          return Refused(Named(ai, value) + " ends in \"=\" padding that base64url does not allow");
        if (const size_t i = FirstOutsideCharset(c.charset, part.substr(0, part.size() - padding));
            i != std::string_view::npos)
          // Named from the whole value: a letter of several bytes may run past the component's end.
          return Refused(Named(ai, value) + " holds " +
                             CharacterName(value, static_cast<size_t>(part.data() - value.data()) + i) + ", which (" +
                             std::string(ai) + ") cannot carry");
        continue;
      }
      for (uint8_t i = 0; i < c.linterCount; ++i) {
        const std::string fault = Lint(c.linters[i], part, currentYear);
        if (fault.empty()) continue;
        const Fault kind = c.linters[i] == Linter::csum ? Fault::checkDigit : Fault::other;
        if (part.size() == n) return Refused(Named(ai, value) + " " + fault, kind);
        return Refused(Named(ai, value) + ": its part " + Quoted(part) + " " + fault, kind);
      }
    }
    if (lint && pos < n) {
      Fault fault{};
      std::string why = LengthFault(entry, ai, value, fault);
      return Refused(std::move(why), fault);
    }
  }
  return {};
}

Outcome CheckValue(const AiEntry& entry, std::string_view ai, std::string_view value, int32_t currentYear) {
  if (value.empty()) return Refused("(" + std::string(ai) + ") has no value", Fault::tooShort);
  std::string given(value);
  if (IsDateField(entry)) {
    bool iso = false;
    Outcome date = IsoDateValue(ai, value, currentYear, iso);
    if (!date.why.empty()) return date;
    if (!iso && (value.size() != 6 || !AllDigits(value))) return Refused(Named(ai, value) + " is not a date (YYMMDD)");
    given = std::move(date.value);
  }
  Outcome key = ShortKeyValue(entry, ai, std::move(given));
  if (!key.why.empty()) return key;
  given = std::move(key.value);
  Outcome outcome = CheckComponents(entry, ai, given, currentYear);
  if (outcome.why.empty()) {
    outcome.value = std::move(given);
    return outcome;
  }
  // A refusal quotes the value as it was given, not as a key or a date was completed.
  if (given != value) {
    const std::string before = Named(ai, given), after = Named(ai, value);
    if (outcome.why.compare(0, before.size(), before) == 0) outcome.why.replace(0, before.size(), after);
  }
  return outcome;
}

bool SameAi(const Element& a, const Element& b) { return !a.custom && !b.custom && a.ai == b.ai; }

class Checker {
 public:
  Checker(Carrier carrier, int32_t currentYear) : m_carrier(carrier), m_year(currentYear) {
    m_result.elements.reserve(8);
  }

  bool Segment(std::string_view text, bool custom) {
    if (custom) return Custom(text);
    // An empty AI box in front of element strings typed as the data names no AI.
    if (text.substr(0, 2) == "()") text.remove_prefix(2);
    if (text.empty()) return true;
    if (text[0] == '(') return Bracketed(text);
    if (IsDigit(text[0])) return Plain(text);
    return NoIdentifier(text);
  }

  Checked& Finish() {
    if (!m_result.refusal.why.empty()) return m_result;
    if (m_result.elements.empty()) {
      Fail({}, {}, "the barcode has no data", Fault::tooShort);
      return m_result;
    }
    if (!CarrierRules() || !Pairs()) return m_result;
    m_result.ok = true;
    return m_result;
  }

 private:
  bool Fail(std::string ai, std::string_view value, std::string why, Fault fault = Fault::other) {
    m_result.ok = false;
    m_result.refusal = {std::move(ai), std::string(value), std::move(why), fault};
    return false;
  }

  bool NoIdentifier(std::string_view rest) {
    return Fail({}, rest, Quoted(rest) + " does not begin with an application identifier, such as (01)");
  }

  bool Bracketed(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
      if (text[pos] != '(') return NoIdentifier(text.substr(pos));
      const size_t close = text.find(')', pos + 1);
      if (close == std::string_view::npos) return NoIdentifier(text.substr(pos));
      const std::string ai(text.substr(pos + 1, close - pos - 1));
      std::string value;
      pos = close + 1;
      // Most values hold no escape: taken whole up to the next bracket.
      const size_t next = text.find('(', pos);
      const std::string_view plain = text.substr(pos, (next == std::string_view::npos ? text.size() : next) - pos);
      if (plain.find('\\') == std::string_view::npos) {
        value.assign(plain);
        pos += plain.size();
      }
      while (pos < text.size() && text[pos] != '(') {
        // "\(" stands for a "(" of the value.
        if (text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == '(') ++pos;
        value.push_back(text[pos++]);
      }
      if (!Add(ai, value)) return false;
    }
    return true;
  }

  bool Plain(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
      const AiEntry* entry = FindAiAtStart(text.substr(pos));
      if (!entry) return NoIdentifier(text.substr(pos));
      const size_t aiLength = std::strlen(entry->first);
      const size_t start = pos + aiLength;
      // A value of predefined length ends where its length says, any other at the segment's end.
      const size_t end = entry->fnc1 ? text.size() : std::min(text.size(), start + MaxValueLength(*entry));
      if (!Add(std::string(text.substr(pos, aiLength)), text.substr(start, end - start))) return false;
      pos = end;
    }
    return true;
  }

  bool Add(const std::string& ai, std::string_view value) {
    const AiEntry* entry = FindAi(ai);
    if (!entry) {
      if (ai.empty()) return Fail(ai, value, "() names no application identifier");
      return Fail(ai, value, "(" + ai + ") is not a GS1 application identifier");
    }
    Outcome outcome = CheckValue(*entry, ai, value, m_year);
    if (!outcome.why.empty()) return Fail(ai, value, outcome.why, outcome.fault);
    m_result.elements.push_back({ai, std::move(outcome.value), false, entry->fnc1});
    PushEntry(entry);
    return true;
  }

  // A row of a custom identifier: "(" identifier ")" value, both of the characters such a row may hold.
  bool Custom(std::string_view text) {
    const size_t close = text.find(')');
    if (text.empty() || text[0] != '(' || close == std::string_view::npos)
      return Fail({}, text, Quoted(text) + " is not a custom identifier in brackets followed by its value");
    const std::string_view ai = text.substr(1, close - 1), value = text.substr(close + 1);
    for (std::string_view part : {ai, value})
      for (size_t i = 0; i < part.size(); ++i)
        if (!IsCustomAiChar(static_cast<unsigned char>(part[i])))
          return Fail(std::string(ai), value,
                      Named(ai, value) + " holds " + CharacterName(part, i) + ", which a custom identifier cannot carry");
    m_result.elements.push_back({std::string(ai), std::string(value), true, true});
    PushEntry(nullptr);
    return true;
  }

  // GS1's invalid pairs ("ex"), and an AI given twice with two values. Its mandatory associations ("req") are not
  // held here: GS1 evaluates them over every carrier on the item, and another barcode may hold the partner.
  bool Pairs() {
    const std::vector<gs1::Element>& elements = m_result.elements;
    for (size_t i = 0; i < elements.size(); ++i) {
      const gs1::Element& a = elements[i];
      if (a.custom) continue;
      for (size_t j = i + 1; j < elements.size(); ++j) {
        const gs1::Element& b = elements[j];
        if (b.custom) continue;
        if (SameAi(a, b)) {
          if (a.value != b.value)
            return Fail(a.ai, b.value,
                        "(" + a.ai + ") is given twice with two values, " + Quoted(a.value) + " and " + Quoted(b.value));
          continue;
        }
        if (Excludes(*EntryOf(i), b.ai) || Excludes(*EntryOf(j), a.ai))
          return Fail(a.ai, a.value, "(" + a.ai + ") and (" + b.ai + ") must not appear together");
      }
    }
    return true;
  }

  static bool Excludes(const AiEntry& entry, const std::string& other) {
    for (const AiPattern& pattern : entry.excluded)
      if (MatchesPattern(pattern, other)) return true;
    return false;
  }

  size_t Separators() const {
    size_t count = 0;
    for (size_t i = 0; i + 1 < m_result.elements.size(); ++i) count += m_result.elements[i].fnc1After ? 1 : 0;
    return count;
  }

  bool CarrierRules() {
    size_t characters = Separators();
    for (const gs1::Element& e : m_result.elements) characters += e.ai.size() + e.value.size();
    const std::vector<gs1::Element>& elements = m_result.elements;
    switch (m_carrier) {
      case Carrier::gs1_128:
        if (characters > kGs1128MaxCharacters)
          return Fail({}, m_result.Bracketed(),
                      "the data has " + std::to_string(characters) + " characters; GS1-128 holds at most " +
                          std::to_string(kGs1128MaxCharacters),
                      Fault::tooLong);
        return true;
      case Carrier::dataBarExpanded:
        for (const gs1::Element& e : elements)
          if (e.custom) return Fail(e.ai, e.value, "GS1 DataBar Expanded carries no custom identifier");
        if (characters > kDataBarExpandedMaxDigits)
          return Fail({}, m_result.Bracketed(),
                      "the data has " + std::to_string(characters) +
                          " characters; GS1 DataBar Expanded holds at most " +
                          std::to_string(kDataBarExpandedMaxDigits) + " digits (" +
                          std::to_string(kDataBarExpandedMaxLetters) + " letters)",
                      Fault::tooLong);
        return true;
      case Carrier::dataBar:
      case Carrier::dataBarLimited: {
        const char* name = m_carrier == Carrier::dataBar ? "GS1 DataBar" : "GS1 DataBar Limited";
        if (elements.size() != 1 || elements[0].custom || elements[0].ai != "01")
          return Fail(elements[0].ai, elements[0].value, std::string(name) + " carries one GTIN (01) alone");
        if (m_carrier == Carrier::dataBarLimited && elements[0].value[0] > '1')
          return Fail("01", elements[0].value,
                      Named("01", elements[0].value) + " begins with " + elements[0].value[0] +
                          ": GS1 DataBar Limited carries only GTINs that begin with 0 or 1");
        return true;
      }
      case Carrier::dataMatrix:
      case Carrier::qrCode:
      case Carrier::composite:
        return true;
    }
    return true;
  }

  Carrier m_carrier;
  int32_t m_year;
  Checked m_result;
  void PushEntry(const AiEntry* entry) {
    if (m_entryCount < m_firstEntries.size())
      m_firstEntries[m_entryCount] = entry;
    else
      m_moreEntries.push_back(entry);
    ++m_entryCount;
  }
  const AiEntry* EntryOf(size_t i) const {
    return i < m_firstEntries.size() ? m_firstEntries[i] : m_moreEntries[i - m_firstEntries.size()];
  }

  // Each element's entry, null for a custom row: the first few in place, as most data has few elements.
  std::array<const AiEntry*, 8> m_firstEntries{};
  std::vector<const AiEntry*> m_moreEntries;
  size_t m_entryCount = 0;
};

}  // namespace

std::string Checked::Bracketed() const {
  size_t size = 0;
  for (const gs1::Element& e : elements) size += e.ai.size() + e.value.size() + 2;
  std::string text;
  text.reserve(size);  // an escaped bracket may still grow it
  for (const gs1::Element& e : elements) {
    text += '(';
    text += e.ai;
    text += ')';
    for (char c : e.value) {
      if (c == '(' && !e.custom) text += '\\';
      text += c;
    }
  }
  return text;
}

std::string Checked::ElementString(std::string_view fnc1) const {
  std::string text;
  for (size_t i = 0; i < elements.size(); ++i) {
    text += elements[i].ai + elements[i].value;
    if (elements[i].fnc1After && i + 1 < elements.size()) text += fnc1;
  }
  return text;
}

Checked CheckElementStrings(std::span<const Segment> segments, Carrier carrier, int32_t currentYear) {
  Checker checker(carrier, currentYear);
  for (const Segment& segment : segments)
    if (!checker.Segment(segment.text, segment.custom)) break;
  return std::move(checker.Finish());
}

Checked CheckElementStrings(std::span<const Segment> segments, Carrier carrier) {
  return CheckElementStrings(segments, carrier, zt::CurrentUtcYear());
}

bool IsCustomAiChar(unsigned char c) {
  return IsDigit(static_cast<char>(c)) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c != 0 && std::strchr(" !#$%&*+,-./:;<=>@_`{|}~", c) != nullptr);
}

}  // namespace gs1
