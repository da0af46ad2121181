/*
 * Pins down the rules that differ by kind of text object with tables of inputs and expected
 * results. The cases follow a value both ways, from list position to stored kind or code and back,
 * since the text page opens from the stored value and saves from the position. Positions and kinds
 * that a variant does not offer are included, so the fallback to the first entry is held as well.
 * No case depends on another.
 */
#include "pages/text/text_source_variants.h"

#include <gtest/gtest.h>

#include <string>

#include "model/label_object.h"
#include "model/special_text.h"

namespace zt {
namespace {

// Flags that compete are set together to prove the order: MICR with currency and international
// both 1 must still come out as MICR, and currency wins over international.
TEST(TextSourceVariantsTest, VariantTestsRunMicrCmc7CurrencyInternational) {
  struct Case {
    int32_t special, currency, international;
    TextVariant variant;
  };
  const Case cases[] = {
      {0, 0, 0, TextVariant::kPlain},
      {kSpecialTextMicr, 1, 1, TextVariant::kMicr},
      {kSpecialTextCmc7, 1, 1, TextVariant::kCmc7},
      {0, 1, 1, TextVariant::kCurrency},
      {0, 0, 1, TextVariant::kInternational},
  };
  for (const Case& c : cases) {
    CLabelObject o;
    o.kind = kindText;
    o.specialTextOption = c.special;
    o.textVariant = c.currency;
    o.textKindOption = c.international;
    EXPECT_EQ(TextVariantOf(o), c.variant) << c.special << c.currency << c.international;
  }
}

// Kinds and positions drift apart where a variant leaves kinds out. Currency position 4 stores
// kind 6 and kind 6 shows at 4, while kind 5 has no currency entry and shows at 0.
TEST(TextSourceVariantsTest, ListPositionsMapToKindsAndBack) {
  struct Case {
    TextVariant variant;
    size_t entries;
    const char* lastEntry;
    int32_t index, kind;      // the list position and the kind it stores
    int32_t stored, shownAt;  // a stored kind and the position that shows it
  };
  const Case cases[] = {
      {TextVariant::kPlain, 8, "Pick List", 7, 7, 6, 6},       {TextVariant::kPlain, 8, "Pick List", -1, 0, 9, 0},
      {TextVariant::kMicr, 4, "Prompt", 3, 3, 2, 2},           {TextVariant::kCmc7, 4, "Prompt", 9, 0, 1, 1},
      {TextVariant::kCurrency, 5, "Linked Field", 4, 6, 6, 4}, {TextVariant::kCurrency, 5, "Linked Field", 2, 2, 5, 0},
      {TextVariant::kCurrency, 5, "Linked Field", 3, 3, 7, 0}, {TextVariant::kInternational, 3, "Prompt", 2, 3, 3, 2},
      {TextVariant::kInternational, 3, "Prompt", 1, 1, 2, 0},  {TextVariant::kInternational, 3, "Prompt", 0, 0, 4, 0},
  };
  for (const Case& c : cases) {
    const auto entries = SourceEntries(c.variant);
    ASSERT_EQ(entries.size(), c.entries);
    EXPECT_EQ(entries.front(), "User Input");
    EXPECT_EQ(entries.back(), c.lastEntry);
    EXPECT_EQ(SourceKindOfIndex(c.variant, c.index), c.kind) << c.lastEntry << " index " << c.index;
    EXPECT_EQ(SourceIndexOfKind(c.variant, c.stored), c.shownAt) << c.lastEntry << " kind " << c.stored;
  }
}

TEST(TextSourceVariantsTest, EncodingPositionsSkipCodeOne) {
  const auto entries = EncodingEntries();
  ASSERT_EQ(entries.size(), 15u);
  EXPECT_EQ(entries[1], "(Japanese Shift-JIS) 932");
  EXPECT_EQ(EncodingCodeOfIndex(1), 2) << "Shift-JIS";
  EXPECT_EQ(EncodingCodeOfIndex(0), 0);
  EXPECT_EQ(EncodingCodeOfIndex(-1), 0) << "no selection";
  EXPECT_EQ(EncodingIndexOfCode(1), 1);
  // The round trip starts from positions because codes do not all survive it: code 1 shows at
  // position 1, which stores 2.
  for (int32_t index = 0; index < 15; ++index) EXPECT_EQ(EncodingIndexOfCode(EncodingCodeOfIndex(index)), index);
}

TEST(TextSourceVariantsTest, MicrAndCmc7TakeTheirCharactersOnlyFromUserInput) {
  const std::string micr = "0123456789 !@#$";
  const std::string cmc7 = "0123456789 !\"#$%ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (int value = 0; value < 256; ++value) {
    const auto c = static_cast<uint8_t>(value);
    // Delete (0x7F) counts as an editing key beside the codes below 0x20.
    const bool editingKey = value < 0x20 || value == 0x7F;
    const bool inMicr = micr.find(char(c)) != std::string::npos;
    const bool inCmc7 = cmc7.find(char(c)) != std::string::npos;
    EXPECT_EQ(AcceptsTypedCharacter(TextVariant::kMicr, 0, c), editingKey || inMicr) << value;
    EXPECT_EQ(AcceptsTypedCharacter(TextVariant::kCmc7, 0, c), editingKey || inCmc7) << value;
    for (int32_t source = 1; source < 8; ++source) {
      EXPECT_TRUE(AcceptsTypedCharacter(TextVariant::kMicr, source, c)) << value << " source " << source;
      EXPECT_TRUE(AcceptsTypedCharacter(TextVariant::kCmc7, source, c)) << value << " source " << source;
    }
    EXPECT_TRUE(AcceptsTypedCharacter(TextVariant::kPlain, 0, c)) << value;
  }
}

TEST(TextSourceVariantsTest, SpecialTextEditorTakesTheFontRow) {
  // Top 100 - 45 = 55, right 410 + 1 = 411 and bottom 180 + 1 = 181, so the height grows from 80
  // to 126, which is 46 more.
  const PixelRect editor{10, 100, 410, 180};
  EXPECT_EQ(SpecialTextEditorRect(editor), (PixelRect{10, 55, 411, 181}));
}

}  // namespace
}  // namespace zt
