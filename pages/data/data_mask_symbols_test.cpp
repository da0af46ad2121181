/*
 * Checks the mask symbols byte by byte and then through the edit behaviors that use them. The
 * first two tests run all 256 byte values against independently written lists of accepted
 * characters, so a class that is too wide fails as surely as one that is too narrow. The last two
 * type text into an edit and compare what remains.
 */
#include "pages/data/data_mask_symbols.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/controls/alphanumeric_behavior.h"
#include "platform/controls/edit_session_testing.h"
#include "platform/controls/masked_behavior.h"

namespace zt {
namespace {

using namespace testing;

const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const std::string kDigits = "0123456789";

// Both ends are included. The counter is an int, so a range ending at 127 or 206 finishes without
// wrapping as a char might.
std::string Range(int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c) s += static_cast<char>(c);
  return s;
}

// The reference points into the caller's vector, which must outlive it and must not be empty,
// because the fallback after a recorded failure is front().
const CMaskSymbol& SymbolOf(const std::vector<CMaskSymbol>& symbols, char symbol) {
  for (const CMaskSymbol& s : symbols)
    if (s.GetSymbol() == symbol) return s;
  ADD_FAILURE() << "no symbol " << symbol;
  return symbols.front();
}

TEST(DataMaskSymbols, EachSymbolOverAllBytes) {
  struct Case {
    char symbol;
    std::string accepted;
    bool upper;
  } cases[] = {
      {'?', kLetters + kDigits, false},
      {'#', kDigits, false},
      {'$', Range(0, 127), false},
      {'[', kDigits + "-$:/.+", false},
      {']', kLetters + kDigits + " $%+-./", true},
      {'{', Range(0, 95) + Range(195, 206) + Range('a', 'z'), true},
      {'}', Range(32, 127) + Range(195, 206), false},
      {':', Range('P', 'Y') + Range(200, 206), false},
      {'^', kLetters + kDigits + " $%+-./", true},
      {'@', kLetters + kDigits + "()", true},
  };
  const std::vector<CMaskSymbol> symbols = DataEditMaskSymbols();
  // This stops the test before any lookup if the table has changed size, and so keeps SymbolOf
  // away from an empty vector.
  ASSERT_EQ(symbols.size(), 10u);
  for (const Case& c : cases) {
    const CMaskSymbol& symbol = SymbolOf(symbols, c.symbol);
    for (int byte = 0; byte < 256; ++byte) {
      const char ch = static_cast<char>(byte);
      EXPECT_EQ(symbol.Validate(ch), c.accepted.find(ch) != std::string::npos) << c.symbol << " byte " << byte;
      // Conversion is checked on refused bytes too: 'a' (97) becomes 'A' (65) for the capital
      // classes, and every other byte must come back unchanged.
      const char want = c.upper && byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : ch;
      EXPECT_EQ(symbol.Convert(ch), want) << c.symbol << " byte " << byte;
    }
  }
}

TEST(DataMaskSymbols, TheOtherEditsAndTheBuilders) {
  const auto upc = UpcEditMaskSymbols();
  ASSERT_EQ(upc.size(), 1u);
  const auto second = SecondPartMaskSymbols();
  ASSERT_EQ(second.size(), 2u);
  for (int byte = 0; byte < 256; ++byte) {
    const char ch = static_cast<char>(byte);
    const bool digit = kDigits.find(ch) != std::string::npos;
    const bool alnum = digit || kLetters.find(ch) != std::string::npos;
    EXPECT_EQ(upc[0].Validate(ch), digit) << byte;
    EXPECT_EQ(SymbolOf(second, '#').Validate(ch), digit) << byte;
    EXPECT_EQ(SymbolOf(second, '?').Validate(ch), alnum) << byte;
    EXPECT_EQ(IsGs1BuilderChar(byte) != 0, alnum || std::string(".;,-/:").find(ch) != std::string::npos) << byte;
  }
}

TEST(DataMaskSymbols, TypedIntoAMaskedEdit) {
  struct Case {
    std::string mask, typed, want;
  } cases[] = {
      {"]]]]]", "ab-c*", "AB-C"},  // Code 39 in capitals, "*" refused
      {"[[[[", "1a$2", "1$2"},
      {"@@@@", "a(b)", "A(B)"},
      {"####", "1x23", "123"},
  };
  for (const Case& c : cases) {
    CFormatEdit edit;
    CMaskedBehavior behavior(&edit, c.mask);
    behavior.m_insertMode = true;
    behavior.GetSymbols() = DataEditMaskSymbols();
    Play(edit, "", 0, 0, Type(c.typed));
    EXPECT_EQ(edit.GetText(), c.want) << c.mask;
  }
}

TEST(DataMaskSymbols, FieldNameKeepsLettersAndDigits) {
  std::string printable;
  // The range is 32 to 126, so control characters and 127 are not typed.
  for (int c = 32; c < 127; ++c) printable += static_cast<char>(c);
  CFormatEdit edit;
  CAlphanumericBehavior behavior(&edit, 0, kFieldNameRefused);
  Play(edit, "", 0, 0, Type(printable));
  // The survivors keep their typing order, which is byte order: digits, then capitals, then small
  // letters. That is why the digits lead the expected text.
  EXPECT_EQ(edit.GetText(), kDigits + "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

}  // namespace
}  // namespace zt
