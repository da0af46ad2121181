#include "platform/core/field_tokens.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

std::vector<std::string> Names(std::string_view text) {
  std::vector<std::string> names;
  for (const FieldToken& t : FieldTokens(text)) names.push_back(t.name);
  return names;
}

TEST(FieldTokens, OneRuleForEveryReader) {
  struct Case {
    std::string text;
    std::vector<std::string> names;
  } cases[] = {
      {"A [[Name]] B [[\u0141\u00F3d\u017A]] C", {"Name", "\u0141\u00F3d\u017A"}},
      {"[[a [[b]] c]]", {"b"}},           // the last "[[" before a "]]" starts the name
      {"[[[[b]]", {"b"}},
      {"[[open", {}},
      {"]] [[]] [[x]]]]", {"", "x"}},
      {"[[a]][[b]]", {"a", "b"}},
      {"[[" + std::string(kMaxTokenNameLength + 1, 'n') + "]] [[short]]", {"short"}},
      // rich text: the name in RTF's notation, \' bytes in Windows-1252
      {"{\\rtf1 [[Gda\\u324?sk]] [[Caf\\'e9]] [[{\\b Bold}]]}", {"Gda\u0144sk", "Caf\u00E9", "Bold"}},
      // a letter after "\\" is passed over whole, and "\\'" without two hex digits is nothing: no half letter
      {"{\\rtf1 [[a\\\u0141b]] [[c\\'\u0144d]] [[e\\'f]]}", {"ab", "c\u0144d", "ef"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(c.text), c.names) << c.text;
    // What stands before any token is what every value of the text begins with.
    const std::vector<FieldToken> tokens = FieldTokens(c.text);
    EXPECT_LE(TokenFreeLength(c.text), tokens.empty() ? c.text.size() : tokens.front().begin) << c.text;
    const std::string filled = ReplaceFieldTokens(c.text, IsRichTextSource(c.text), [](const std::string&) {
      return std::optional<std::string>("v");
    });
    EXPECT_EQ(filled.substr(0, TokenFreeLength(c.text)), c.text.substr(0, TokenFreeLength(c.text))) << c.text;
  }
}

TEST(FieldTokens, AValueIsDataAndIsNeverReadForTokens) {
  const auto value = [](const std::string& name) -> std::optional<std::string> {
    if (name == "A") return std::string("[[B]]");
    if (name == "B") return std::string("secret");
    if (name == "Empty") return std::string();
    return std::nullopt;
  };
  EXPECT_EQ(ReplaceFieldTokens("x[[A]]y[[B]]z[[C]]", false, value), "x[[B]]ysecretz[[C]]");
  EXPECT_EQ(ReplaceFieldTokens("[[Empty]][[B]]", false, value), "secret");
  // The two halves of a token that values would form are two values.
  EXPECT_EQ(ReplaceFieldTokens("[[[[Empty]]B]]", false, value), "[[B]]");
  EXPECT_EQ(ReplaceFieldTokens("[[B]] [[B]]", false, value, 12), "secret [[B]]");
}

}  // namespace
}  // namespace zt
