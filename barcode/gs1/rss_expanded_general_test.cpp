// DataBar Expanded general-purpose compaction: modes, latches, final digits and padding.
#include <gtest/gtest.h>

#include <memory>

#include "barcode/gs1/rss_expanded.h"

namespace {

struct GeneralCase {
  std::string text;
  size_t leading;
  std::string bits;
  std::string mode;  // after padding; empty: not checked
};

void PrintTo(const GeneralCase& c, std::ostream* os) { *os << "\"" << c.text << "\" after " << c.leading; }

class GeneralPurpose : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralPurpose, Bits) {
  const GeneralCase& c = GetParam();
  auto e = std::make_unique<CRSS14ExpandedEncoder>();
  e->SetLeadingBits(std::string(c.leading, '0'));
  EXPECT_EQ(e->EncodeGeneralPurposeData(c.text), c.bits);
  EXPECT_EQ(e->GetGeneralBits(), c.bits);
  EXPECT_EQ((c.leading + c.bits.size()) % 12, 0u);
  if (!c.mode.empty()) {
    EXPECT_EQ(e->GetEncodationMode(), c.mode);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralPurpose,
    ::testing::Values(
        GeneralCase{"", 12, "", "Numeric"}, GeneralCase{"", 8, "0000", ""}, GeneralCase{"", 5, "0000001", ""},
        GeneralCase{"1234", 8, "0010101" "0101101" "00", ""},
        GeneralCase{"12345", 5, "0010101" "0101101" "0110" "0", ""},
        GeneralCase{"12345", 8, "0010101" "0101101" "1001001" "0000001", ""},
        GeneralCase{"A12345", 8, "0000" "100000" "000" "0010101" "0101101" "1001001" "0000" "00", ""},
        GeneralCase{"ab", 8, "0000" "00100" "1011010" "1011011" "00100", ""},
        GeneralCase{"{", 8, "0000" "00100" "11101101" "00100" "00100" "0", "ISO646"},
        // After the A six characters remain: no latch; the 1 goes in alphanumeric mode, then "000".
        GeneralCase{"A123456", 8,
                    "0000" "100000" "00110" "000" "0100001" "0111001" "1010100" "0", ""},
        // Lower case a, then seven characters of which the next six are alphanumeric: back to alphanumeric.
        GeneralCase{"aBCDEFG1", 0,
                    "0000" "00100" "1011010" "00100" "100001" "100010" "100011" "100100" "100101" "100110"
                    "00110" "00100" "00100",
                    ""},
        // Only five after the a: everything in ISO/IEC 646 mode.
        GeneralCase{"aB1234", 0, "0000" "00100" "1011010" "1000001" "00110" "00111" "01000" "01001" "00100",
                    ""},
        // FNC1 after letters ends the alphanumeric run and returns to numeric mode without a latch.
        GeneralCase{"AB#12", 0, "0000" "100000" "100001" "01111" "0010101" "0000" "0010", ""},
        // A stray ")" has no code: dropped, not looped on.
        GeneralCase{"A)B", 0, "0000" "100000" "100001" "00100" "001", ""}));

TEST(GeneralPurposeCodes, Tables) {
  EXPECT_EQ(CRSS14ExpandedEncoder::GetNumericPairBits("00"), "0001000");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetNumericPairBits("99"), "1110100");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetNumericPairBits("5#"), "1001001");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetNumericPairBits("#0"), "1110110");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetNumericPairBits("##"), "");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetNumericPairBits("1"), "");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetAlphanumericBits('0'), "00101");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetAlphanumericBits('Z'), "111001");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetAlphanumericBits('/'), "111110");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetAlphanumericBits('a'), "");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetISO646Bits('z'), "1110011");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetISO646Bits('!'), "11101000");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetISO646Bits('}'), "11101110");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetISO646Bits(' '), "11111100");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetISO646Bits('('), "");
  EXPECT_EQ(CRSS14ExpandedEncoder::GetISO646Bits(')'), "");
}

}  // namespace
