/*
 * Runs EscapePrinterText over the edges of its escaped ranges, for families inside and outside 1
 * to 3.
 */
#include "barcode/printer_text.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapePrinterText, FamiliesOneToThreeWriteWhatTheCommandCannotCarryAsTildeAndThreeDigits) {
  struct Case {
    std::string text;
    int32_t family;
    std::string sent;
  };
  // The literal with \xD0 is split because a hex escape would swallow the digits after it, and the
  // text holding NUL needs an explicit length.
  const Case cases[] = {
      {"say \"hi\"", 2, "say ~034hi~034"},
      {"say \"hi\"", 5, "say \"hi\""},
      {"caf\xE9", 2, "caf~233"},
      {"a\tb", 2, "a~009b"},
      {"a\tb", 1, "a~009b"},
      {"x^y~z", 3, "x~094y~126z"},
      {"x^y~z", 0, "x^y~z"},
      {"\xD0" "12", 1, "~20812"},
      {std::string("\0A", 2), 2, "~000A"},
      {"\x7F}", 2, "~127}"},
      {"plain 123 ABC", 2, "plain 123 ABC"},
      {"", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << " text " << c.text);
    EXPECT_EQ(EscapePrinterText(c.text, c.family), c.sent);
  }
}

}  // namespace
