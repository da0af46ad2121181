// Text functions, and the database-value helpers that go with them.
#include "render/variables/text_functions.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "model/label_object.h"
#include "platform/core/text.h"

namespace zt {

namespace {

// Round writes at most this many decimals.
constexpr int32_t kMaxRoundDecimals = 12;
// Padding stops here: a count read from a damaged or hostile file must not exhaust memory.
constexpr size_t kMaxPaddedLength = 1 << 20;

std::string Repeated(std::string_view text, int64_t times, size_t valueLength) {
  std::string out;
  for (int64_t i = 0; i < times && out.size() + text.size() + valueLength <= kMaxPaddedLength; ++i) out += text;
  return out;
}

std::string RoundText(std::string_view value, int32_t count) {
  double number = 0.0;
  if (!ScanDouble(value, number)) return std::string(value);
  const int decimals = std::clamp(count, 0, kMaxRoundDecimals);
  char buf[400];  // the largest double with 12 decimals takes 309 + 13 characters
  const auto result = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(buf, result.ptr) : std::string(value);
}

bool IsMicrCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '!' || c == '@' || c == '#' || c == '$' || c == ' ';
}

}  // namespace

std::string ApplyTextFunctionRules(std::string_view value, int32_t code, int32_t count, int32_t start,
                                   std::string_view padText) {
  // Counts are in characters: a letter of several bytes is one and is never cut.
  const auto length = static_cast<int64_t>(CharacterCount(value));
  switch (code) {
    case functionLeftpad:
      return Repeated(padText, count - length, value.size()) + std::string(value);
    case functionRightpad:
      return std::string(value) + Repeated(padText, count - length, value.size());
    case functionLength:
      return Format("%d", static_cast<int>(length));
    case functionMakeLowerCase:
      return MakeLower(value);
    case functionMakeUpperCase:
      return MakeUpper(value);
    case functionTrim:
      return Trim(value);
    case functionLeft:
      return Left(value, count);
    case functionRight:
      return Right(value, count);
    case functionMid:
      return Mid(value, start, count);
    case functionPrependFnc1:
      return std::string(kTextFunctionFnc1) + std::string(value);
    case functionAppendFnc1:
      return std::string(value) + std::string(kTextFunctionFnc1);
    case functionRound:
      return RoundText(value, count);
    case functionFilterMicrE13b: {
      std::string out;
      std::copy_if(value.begin(), value.end(), std::back_inserter(out), IsMicrCharacter);
      return out;
    }
    default:
      return std::string(value);
  }
}

// pickOption1 to pickOption3 and pickText1 are the text object's function, count, start and pad text.
std::string CLabelObject::ApplyTextFunction(const std::string& value) const {
  if (kind != kindText) return value;
  return ApplyTextFunctionRules(value, pickOption1, pickOption2, pickOption3, pickText1);
}

std::string CLabelObject::StripTrailingDot(const std::string& value) {
  if (!value.empty() && value.back() == '.') return value.substr(0, value.size() - 1);
  return value;
}

}  // namespace zt
