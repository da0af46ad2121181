#include "barcode/linear/code93.h"

#include "barcode/linear/code39.h"
#include "barcode/linear/code93_tables.h"
#include "platform/core/text.h"

namespace zt::code93 {

namespace {

// The Code 39 full ASCII shift characters and the Code 93 shift symbols that take their place.
int ShiftValue(char shift) {
  switch (shift) {
    case '$': return 43;
    case '%': return 44;
    case '/': return 45;
    case '+': return 46;
    default: return -1;
  }
}

}  // namespace

int CharValue(char c) { return code39::CharValue(c); }

std::vector<int> SymbolValues(std::string_view data) {
  std::vector<int> values;
  values.reserve(data.size() * 2);
  for (char c : data) {
    int own = CharValue(c);
    if (own >= 0) {
      values.push_back(own);
      continue;
    }
    // Everything else is the Code 39 full ASCII pair with its shift character made a shift symbol.
    std::string_view pair = code39::FullAsciiPair(static_cast<unsigned char>(c));
    if (pair.size() != 2) continue;
    values.push_back(ShiftValue(pair[0]));
    values.push_back(CharValue(pair[1]));
  }
  return values;
}

CheckPair CheckValues(const std::vector<int>& values) {
  CheckPair p;
  int sum = 0;
  int weight = 1;
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    sum += *it * weight;
    weight = weight == 20 ? 1 : weight + 1;
  }
  p.c = sum % 47;
  sum = p.c;
  weight = 2;
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    sum += *it * weight;
    weight = weight == 15 ? 1 : weight + 1;
  }
  p.k = sum % 47;
  return p;
}

std::string ValueText(int value) {
  switch (value) {
    case 43: return "($)";
    case 44: return "(%)";
    case 45: return "(/)";
    case 46: return "(+)";
    default: break;
  }
  if (value < 0 || value > 42) return {};
  return std::string(1, code39::ValueChar(value));
}

std::string_view Pattern(int value) {
  if (value < 0 || value >= static_cast<int>(kCode93PatternCount)) return {};
  return kCode93Patterns[static_cast<size_t>(value)];
}

std::string Validate(std::string& data, std::string_view fallback) {
  if (data.empty()) return std::string(fallback);
  data = MakeUpper(data);
  // Code 93 carries the Code 39 set without shifts.
  return code39::Validate(data, fallback, kMaxData);
}

}  // namespace zt::code93

