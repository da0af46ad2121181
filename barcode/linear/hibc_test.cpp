/*
 * Checks HIBC at three levels: the check-character arithmetic alone, the drawn symbol read back as
 * Code 128, and the verdict the generator gives on data. The drawing tests go through a configured
 * generator and compare the decoded text with the human-readable text, so symbol and caption
 * cannot drift apart. The verdict table runs with the check flag on and off and pins the exact
 * refusal phrases.
 */
#include "barcode/linear/hibc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/linear/code128.h"
#include "barcode/linear/linear_test_util.h"
#include "barcode/symbology_table.h"

namespace zt {
namespace {

// The sum is 41 for "+", 10 for "A", 1+2+3, 11, 19, 12, 5, 13, 6, 14, 7 and 1, together 145; 145 -
// 3*43 = 16, the value of "G". Empty data sums to 0, hence "0".
TEST(HibcRules, CheckCharacter) {
  EXPECT_EQ(hibc::CheckValue("+A123BJC5D6E71"), 16);  // 145 mod 43
  EXPECT_EQ(hibc::WithCheckChar("+A123BJC5D6E71"), "+A123BJC5D6E71G");
  EXPECT_EQ(hibc::WithCheckChar(""), "0");
  EXPECT_EQ(hibc::CharValue('%'), 42);
  EXPECT_EQ(hibc::CharValue('a'), -1);
  EXPECT_EQ(hibc::ValueChar(41), '+');
}

TEST(HibcDrawn, Code128WithTheCheckCharacter) {
  struct Case {
    std::string data;
    int32_t check;
    std::string read;
    std::string text;  // with start/stop, without the Code 128 check value
  } cases[] = {
      {"+A123BJC5D6E71", 1, "+A123BJC5D6E71G", "*+A123BJC5D6E71G*"},
      {"+A123BJC5D6E71G", 0, "+A123BJC5D6E71G", "*+A123BJC5D6E71G*"},
  };
  // Both cases must give the same symbol: one has the "G" added by the flag, the other brings it
  // in the data with the flag off. Configure sets the general check-digit flag to 0, which leaves
  // HIBC's own flag as set here.
  for (const auto& c : cases) {
    CBarcodeGenerator generator;
    generator.SetHIBCCheck(c.check);
    testing::Configure(generator, kSymHIBC, c.data);
    auto d = testing::Decode(testing::DrawToImage(generator), "Code128");
    ASSERT_TRUE(d.ok) << c.data << " " << d.error;
    EXPECT_EQ(d.text, c.read);
    if (c.text.empty()) continue;
    BarcodeDrawParams params;  // start/stop not asked for: HIBC shows them anyway
    generator.SetDrawParams(&params);
    EXPECT_EQ(generator.GetText(), c.text);
  }
}

TEST(HibcDrawn, CheckValueShownIsTheSymbolDrawn) {
  CBarcodeGenerator generator;
  testing::Configure(generator, kSymHIBC, "+A123BJC5D6E71");
  const std::string shown = generator.GetCheckDigitText();  // data-only build, as the data page does
  generator.CreateEncoder(kSymHIBC);
  auto* encoder = dynamic_cast<CCode128Encoder*>(generator.GetEncoder());
  ASSERT_NE(encoder, nullptr);
  // Taken into a local vector because the encoder is released before the values are compared.
  const std::vector<int32_t> values = encoder->GetSymbolValues();
  generator.ReleaseEncoder();
  // The last value is the stop character, so the Code 128 check value is the one before it.
  EXPECT_EQ(shown, std::to_string(values[values.size() - 2]));
  BarcodeDrawParams params;
  params.showCheckDigit = 1;
  generator.SetDrawParams(&params);
  EXPECT_EQ(generator.GetText(), "*+A123BJC5D6E71G" + shown + "*");
}

// The data exactly as given (no flag character added, no layout demanded), with the check character when the
// flag asks for it, or the one phrase that refuses the data.
TEST(HibcVerdict, CarriesTheDataUnchangedOrNamesTheFault) {
  // Expected check characters are mostly computed with the hibc functions, so these rows test that
  // the flag reaches the verdict; HibcRules pins the arithmetic. For "12345678" the sum is 36,
  // which gives "-".
  struct Case {
    std::string data;
    bool addsCheck;
    std::string carried;  // empty: refused with why
    std::string why;
  } cases[] = {
      {"+A123BJC5D6E71", true, "+A123BJC5D6E71G", ""},
      {"+A123BJC5D6E71", false, "+A123BJC5D6E71", ""},
      {"+A123BJC5D6E71G", false, "+A123BJC5D6E71G", ""},
      {"12345678", true, "12345678" + std::string(1, hibc::ValueChar(hibc::CheckValue("12345678"))), ""},
      {"12345678", false, "12345678", ""},
      {"A123BJC5D6E71", true, "A123BJC5D6E71" + std::string(1, hibc::ValueChar(hibc::CheckValue("A123BJC5D6E71"))), ""},
      {"+A12", true, "+A12" + std::string(1, hibc::ValueChar(hibc::CheckValue("+A12"))), ""},
      {"+", false, "+", ""},
      {"+A123BJC5D6E71/$$52001510X3", true, "+A123BJC5D6E71/$$52001510X3" + std::string(1, hibc::ValueChar(hibc::CheckValue("+A123BJC5D6E71/$$52001510X3"))), ""},
      {"+a123", true, "",
       "\"+a123\": the letter \"a\" cannot be carried by an HIBC barcode, whose letters are upper case"},
      {"+A1#23", true, "", "\"+A1#23\": the letter \"#\" cannot be carried by an HIBC barcode"},
      {std::string(251, 'A'), false, "",
       "\"" + std::string(40, 'A') + "…\": 251 characters are more than the 250 an HIBC barcode carries"},
      {"", true, "", "there is no data for an HIBC barcode"},
  };
  for (const Case& c : cases) {
    CBarcodeGenerator generator;
    generator.SetSymbology(kSymHIBC);
    generator.SetHIBCCheck(c.addsCheck ? 1 : 0);
    generator.SetData(c.data);
    const DataVerdict verdict = generator.CheckData();
    // A case expects acceptance exactly when its why is empty.
    EXPECT_EQ(verdict.ok, c.why.empty()) << c.data;
    EXPECT_EQ(verdict.carried, c.carried) << c.data;
    EXPECT_EQ(verdict.why, c.why) << c.data;
  }
}

}  // namespace
}  // namespace zt
