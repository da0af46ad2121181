// Every data class of the postal symbologies gets its verdict, and every symbol carried is drawn as its
// verdict says: the bars read from the drawing are those that zint draws for the same data.
#include <gtest/gtest.h>

#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/gs1/postal_test_support.h"
#include "barcode/gs1/postal_verdict_cases.h"
#include "barcode/symbology_table.h"

namespace zt {
namespace {

TEST(PostalVerdicts, EveryDataClassCarriedExactlyOrRefusedWithItsReason) {
  testing::ExpectVerdicts(testing::PostalVerdicts());
}

// The generator's drawing at one pixel a twip; postal symbols have one size, bars 28 wide at a pitch of 63.
testing::GreyImage Drawn(CBarcodeGenerator& generator) {
  return testing::DrawGeneratorToGrey(generator, generator.GetSymbolWidth(), 400, 0, 1.0f);
}

// POSTNET bars read from a drawing: "b" tall, "s" short.
std::string ReadPostnetBars(testing::GreyImage& image, int n) {
  std::string bars;
  for (int i = 0; i < n; ++i) bars += testing::Probe(image, 63 * i + 14, 170) < 64 ? 'b' : 's';
  return bars;
}

// zint's name of a four-state symbology and the data it takes for a carried text.
struct ZintForm {
  std::string symbology;
  std::string data;
};

ZintForm ZintFormOf(int32_t symbology, const std::string& carried) {
  switch (symbology) {
    case kSymRoyalMail:  // zint adds the check character
      return {"RM4SCC", carried.substr(0, carried.size() - 1)};
    case kSymUSPSOneCode:  // tracking code, then the routing code after a hyphen
      return {"USPS_IMAIL", carried.size() > 20 ? carried.substr(0, 20) + "-" + carried.substr(20) : carried};
    case kSymAusPost:  // zint chooses the format control code from the length
      return {"AUSPOST", carried.substr(2)};
    default:
      return {};
  }
}

TEST(PostalVerdicts, CarriedDataIsTheBarsZintDraws) {
  const char letters[4] = {'0', '1', '2', '3'};
  for (const auto& table : testing::PostalVerdicts()) {
    for (const auto& c : table.cases) {
      if (c.carried.empty()) continue;
      SCOPED_TRACE(testing::CaseName(table.symbology, c));
      CBarcodeGenerator generator;
      testing::PrepareForCase(generator, table.symbology, c);
      testing::GreyImage image = Drawn(generator);
      if (table.symbology == kSymPostnet) {
        // zint adds the check digit to the data without it.
        const std::string reference = testing::ZintPostnetBars(c.carried.substr(0, c.carried.size() - 1));
        ASSERT_FALSE(reference.empty()) << "zint did not run";
        EXPECT_EQ(ReadPostnetBars(image, static_cast<int>(reference.size())), reference);
        continue;
      }
      const ZintForm zint = ZintFormOf(table.symbology, c.carried);
      const std::string reference = testing::ZintFourStateBars(zint.symbology, zint.data, letters);
      ASSERT_FALSE(reference.empty()) << "zint did not run";
      const int height = table.symbology == kSymRoyalMail ? 309 : 255;
      EXPECT_EQ(testing::ReadFourStateBars(image, static_cast<int>(reference.size()), height, letters), reference);
      EXPECT_EQ(generator.GetSymbolWidth(), 63 * static_cast<int>(reference.size()) - 35);
    }
  }
}

TEST(PostalVerdicts, RefusedDataDrawsNothing) { testing::ExpectRefusedDataDrawsNothing(testing::PostalVerdicts()); }

}  // namespace
}  // namespace zt
