// libFuzzer target: any bytes as a text with [[field]] tokens, plain and as rich text. Input: the text. Tokens
// lie in order within the text, each "[[", a name holding neither "[[" nor "]]", then "]]"; a value put in a
// token's place is never read again for tokens; replacing never grows the text past its bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/field_tokens.h"
#include "platform/core/text.h"

namespace {

void Check(bool holds) {
  if (!holds) abort();
}

void Tokens(std::string_view text, bool rich) {
  const std::vector<zt::FieldToken> tokens = zt::FieldTokens(text, rich);
  size_t last = 0;
  std::string removed;
  for (const zt::FieldToken& t : tokens) {
    Check(t.begin >= last && t.begin + 4 <= t.end && t.end <= text.size());
    Check(text.substr(t.begin, 2) == "[[" && text.substr(t.end - 2, 2) == "]]");
    const std::string_view between = text.substr(t.begin + 2, t.end - t.begin - 4);
    Check(between.find("[[") == std::string_view::npos && between.find("]]") == std::string_view::npos);
    if (!rich) Check(t.name == between);
    if (zt::IsValidUtf8(between)) Check(zt::IsValidUtf8(t.name));
    removed.append(text.substr(last, t.begin - last));
    last = t.end;
  }
  removed.append(text.substr(last));

  const auto none = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
  Check(zt::ReplaceFieldTokens(text, rich, none) == text);
  const auto empty = [](const std::string&) -> std::optional<std::string> { return std::string(); };
  Check(zt::ReplaceFieldTokens(text, rich, empty) == removed);
  // A value that is itself a token stays as written: it is data.
  const auto token = [](const std::string&) -> std::optional<std::string> { return std::string("[[x]]"); };
  const std::string once = zt::ReplaceFieldTokens(text, rich, token);
  Check(once.size() == removed.size() + 5 * tokens.size());
  const size_t bound = text.size() + 16;
  const auto big = [](const std::string& name) -> std::optional<std::string> { return std::string(8, 'v') + name; };
  Check(zt::ReplaceFieldTokens(text, rich, big, bound).size() <= bound);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Tokens(text, false);
  Tokens(text, true);
  return 0;
}
