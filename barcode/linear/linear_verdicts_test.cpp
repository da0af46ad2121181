// Every data class of the linear symbologies other than Code 128 and EAN/UPC gets its verdict, and every
// symbol carried is drawn as its verdict says: read back by a decoder, or compared bar by bar with zint where no
// decoder knows the symbology.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/linear/code39.h"
#include "barcode/linear/linear_test_util.h"
#include "barcode/linear/linear_verdict_cases.h"
#include "barcode/symbology_table.h"
#include "testsupport/decode.h"

namespace zt {
namespace {

// A generator as a label object prepares it at the test drawing's scale: the data as it comes.
void Prepare(CBarcodeGenerator& generator, int32_t symbology, const testing::VerdictCase& c, double ratio = 3.0) {
  testing::PrepareForCase(generator, symbology, c);
  generator.SetModuleWidth(testing::kTestModule);
  generator.SetRatio(ratio);
}

TEST(LinearVerdicts, EveryDataClassCarriedExactlyOrRefusedWithItsReason) {
  testing::ExpectVerdicts(testing::LinearVerdicts());
}

// What a reader that knows no full ASCII returns, turned back into the bytes the pairs stand for.
std::string FromFullAsciiPairs(const std::string& read) {
  std::map<std::string, char> bytes;
  for (int b = 0; b < 128; ++b) bytes[std::string(code39::FullAsciiPair(static_cast<unsigned char>(b)))] = char(b);
  std::string out;
  for (size_t i = 0; i < read.size();) {
    const std::string pair = read.substr(i, 2);
    if (pair.size() == 2 && std::string("$%/+").find(pair[0]) != std::string::npos && bytes.count(pair)) {
      out += bytes[pair];
      i += 2;
    } else {
      out += read[i++];
    }
  }
  return out;
}

struct ReaderCheck {
  int32_t symbology;
  const char* format;
};

TEST(LinearVerdicts, CarriedDataIsWhatAReaderReads) {
  const ReaderCheck checks[] = {{kSymCodabar, "Codabar"}, {kSymCode39, "Code39"},  {kSymCode39ASCII, "Code39"},
                                {kSymCode93, "Code93"},   {kSymI2OF5, "ITF"}};
  for (const auto& table : testing::LinearVerdicts()) {
    const ReaderCheck* check = nullptr;
    for (const auto& k : checks)
      if (k.symbology == table.symbology) check = &k;
    if (!check) continue;
    for (const auto& c : table.cases) {
      if (c.carried.empty()) continue;
      SCOPED_TRACE(testing::CaseName(table.symbology, c));
      CBarcodeGenerator generator;
      Prepare(generator, table.symbology, c);
      const testing::Decoded d = testing::Decode(testing::DrawToImage(generator), check->format);
      ASSERT_TRUE(d.ok) << d.error;
      std::string expected = c.carried;
      std::string read = d.text;
      // The reader leaves Codabar's start and stop letters out, and reads full ASCII as its pairs; the check
      // character that ends a full ASCII symbol is a character of its own.
      if (table.symbology == kSymCodabar) expected = c.carried.substr(1, c.carried.size() - 2);
      if (table.symbology == kSymCode39ASCII) {
        const size_t body = c.checkDigit ? read.size() - 1 : read.size();
        read = FromFullAsciiPairs(read.substr(0, body)) + read.substr(body);
      }
      EXPECT_EQ(read, expected);
    }
  }
}

// zint draws every wide bar three modules wide: its runs with the wide ones made two modules, as ratio 2 draws.
std::vector<int> RunsAtRatioTwo(const std::string& zintModules) {
  std::vector<int> runs = testing::ModulesToWidths(zintModules);
  for (int& r : runs)
    if (r == 3) r = 2;
  return runs;
}

TEST(LinearVerdicts, CarriedDigitsAreTheBarsZintDraws) {
  for (const auto& table : {testing::StandardVerdicts(), testing::MsiVerdicts()}) {
    for (const auto& c : table.cases) {
      if (c.carried.empty()) continue;
      SCOPED_TRACE(testing::CaseName(table.symbology, c));
      CBarcodeGenerator generator;
      Prepare(generator, table.symbology, c, 2.0);
      const std::string ours =
          testing::ReadModules(testing::DrawToImage(generator), generator.GetSymbolWidth() / testing::kTestModule);
      if (table.symbology == kSymMSI) {
        // zint adds the modulo-10 check digit itself; ours is the last carried digit.
        const std::string reference = testing::ZintModules("-b 47 --vers=1 -d " + c.data);
        ASSERT_FALSE(reference.empty()) << "zint did not run";
        EXPECT_EQ(ours, reference);
        EXPECT_EQ(ours.size(), 3 + 12 * c.carried.size() + 4);
      } else {
        // Industrial 2 of 5: zint is given the carried digits, check digit included.
        const std::string reference = testing::ZintModules("-b 7 -d " + c.carried);
        ASSERT_FALSE(reference.empty()) << "zint did not run";
        EXPECT_EQ(testing::ModulesToWidths(ours), RunsAtRatioTwo(reference));
      }
    }
  }
}

TEST(LinearVerdicts, RefusedDataDrawsNothing) { testing::ExpectRefusedDataDrawsNothing(testing::LinearVerdicts()); }

}  // namespace
}  // namespace zt
