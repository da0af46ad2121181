// GS1-128 data validation: lenient repair of every element, or a strict test of one element.
#include "barcode/gs1/gs1_128.h"
#include "barcode/gs1/gs1_128_ai_rules.h"
#include "barcode/gs1/gs1_check_digits.h"

#include <vector>

using namespace zt::gs1_128;

namespace {

constexpr char kSeparator = static_cast<char>(202);
constexpr size_t kMaxAiDigits = 4;

auto Byte(char c) { return static_cast<unsigned char>(c); }

// Cut at every separator; a trailing separator adds no empty segment, and the empty text has none.
std::vector<std::string> SplitSegments(const std::string& data) {
  std::vector<std::string> segments;
  std::string current;
  for (char c : data) {
    if (c == kSeparator) {
      segments.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!data.empty() && data.back() != kSeparator) segments.push_back(std::move(current));
  return segments;
}

// A custom identifier is not looked up: "(" identifier ")" value, each filtered to the custom characters.
std::string RepairCustomSegment(const std::string& segment) {
  std::string ai, value;
  size_t i = 0;
  for (; i < segment.size(); ++i) {
    if (segment[i] == ')') {
      ++i;
      break;
    }
    if (IsCustomAiChar(Byte(segment[i]))) ai.push_back(segment[i]);
  }
  for (; i < segment.size(); ++i)
    if (IsCustomAiChar(Byte(segment[i]))) value.push_back(segment[i]);
  return "(" + ai + ")" + value;
}

// Reads digits until they form a known identifier; false when none does within four digits.
bool ReadIdentifier(const std::string& segment, std::string& ai, const AiRule*& rule, std::string& rest) {
  for (size_t i = 0; i < segment.size(); ++i) {
    if (!IsDigitChar(Byte(segment[i]))) continue;
    ai.push_back(segment[i]);
    rule = FindRuleForDigits(ai);
    if (rule) {
      rest = segment.substr(i + 1);
      return true;
    }
    if (ai.size() >= kMaxAiDigits) return false;
  }
  return false;
}

std::string RepairValue(const AiRule& rule, const std::string& raw) {
  std::string value;
  for (char c : raw)
    if (IsValueChar(rule.chars, Byte(c))) value.push_back(c);
  const auto length = static_cast<int32_t>(value.size());
  if (rule.extra == RuleExtra::oddLength) {
    if (length % 2 == 0 && length < rule.max) value.insert(value.begin(), '0');
  } else if (length < rule.lenientMin) {
    value.insert(0, static_cast<size_t>(rule.lenientMin - length), '0');
  }
  const int32_t limit = rule.extra == RuleExtra::checkDigit ? rule.max - 1 : rule.max;
  if (static_cast<int32_t>(value.size()) > limit) value.resize(static_cast<size_t>(limit));
  if (rule.extra == RuleExtra::checkDigit)
    value.push_back(static_cast<char>('0' + gs1::CalcMod10CheckDigit(value)));
  return value;
}

}  // namespace

std::string CUCCEAN128Encoder::ValidateData(std::string& data, int32_t strict) {
  if (strict == 1) {
    ValidateStrict(data);
    return {};
  }
  return ValidateLenient(data);
}

std::string CUCCEAN128Encoder::ValidateLenient(const std::string& data) const {
  std::vector<std::string> segments = SplitSegments(data);
  std::string result;
  for (size_t j = 0; j < segments.size(); ++j) {
    // Beyond the six rows a label can hold, a segment is an ordinary element.
    const bool custom = j < kSegmentFlagCount && m_segmentFlags[j] == 1;
    std::string element;
    if (custom) {
      element = RepairCustomSegment(segments[j]);
    } else {
      std::string ai, rest;
      const AiRule* rule = nullptr;
      if (!ReadIdentifier(segments[j], ai, rule, rest)) return m_strDefaultData;
      element = "(" + ai + ")" + RepairValue(*rule, rest);
    }
    if (j > 0) result.push_back(kSeparator);
    result += element;
  }
  return result;
}

void CUCCEAN128Encoder::ValidateStrict(const std::string& data) const {
  if (data.empty() || data[0] != '(') throw CBarcodeException(CBarcodeException::invalidCharacter);
  const size_t close = data.find(')', 1);
  const std::string aiText = data.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  const std::string value = close == std::string::npos ? std::string() : data.substr(close + 1);
  const AiRule* rule = FindRuleForText(aiText);
  if (!rule) throw CBarcodeException(CBarcodeException::invalidCharacter);
  for (char c : value)
    if (!IsValueChar(rule->chars, Byte(c))) throw CBarcodeException(CBarcodeException::invalidCharacter);
  const auto length = static_cast<int32_t>(value.size());
  if (rule->extra == RuleExtra::oddLength && length % 2 == 0)
    throw CBarcodeException(CBarcodeException::invalidCharacter);
  if (length < rule->strictMin) throw CBarcodeException(CBarcodeException::dataTooShort);
  if (length > rule->max) throw CBarcodeException(CBarcodeException::dataTooLong);
}
