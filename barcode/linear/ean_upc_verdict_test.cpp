// Every data class of the EAN/UPC family through the generator: the verdict, and for carried data the drawn
// symbol read back by a real decoder (zxing-cpp; zbar for a lone add-on, which zxing reads only after a main
// symbol), whether the data is drawn as given or as the carried digits.
#include <gtest/gtest.h>

#include <memory>

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/linear/ean_upc_test_support.h"
#include "barcode/linear/ean_upc_verdict_cases.h"
#include "testsupport/graphics_capture.h"

namespace {

using namespace zt;
using namespace zt::eanupc::testing;

bool IsLoneAddOn(int32_t symbology) { return symbology == kSymUPCExt2 || symbology == kSymUPCExt5; }

bool HasAddOn(const VerdictCase& c) { return !IsLoneAddOn(c.symbology) && (c.settings.addOn == 0 || c.settings.addOn == 1); }

CBarcodeGenerator GeneratorFor(const VerdictCase& c) {
  CBarcodeGenerator g;
  g.SetSymbology(c.symbology);
  ApplyReadingSettings(g, c.settings);
  return g;
}

zt::testing::GreyImage Draw(const VerdictCase& c, const std::string& data) {
  Canvas canvas(5200, 2200);
  canvas.SetBounds(600, 300, 2500, 1400);
  CBarcodeGenerator g = GeneratorFor(c);
  g.SetRatio(3.0);
  g.SetModuleWidth(15);
  g.SetPositionX(600);
  g.SetPositionY(300);
  // The add-on's digits above it, the main symbol's below, as a label object places them.
  g.SetAddOnTextMode(c.symbology == kSymISBN || c.symbology == kSymISSN ? 1 : 3);
  g.SetDrawParams(&canvas.params);
  g.SetData(data);
  g.Draw("");
  return canvas.Grey();
}

void ExpectDecoded(const VerdictCase& c, const std::string& data, const std::string& road) {
  const zt::testing::GreyImage image = Draw(c, data);
  if (IsLoneAddOn(c.symbology)) {
    EXPECT_EQ(zt::testing::ZbarRead(image, "-Sean2.enable -Sean5.enable"), c.carried) << road;
    return;
  }
  const zt::testing::Decoded d = DecodeRetail(image, HasAddOn(c));
  ASSERT_TRUE(d.ok) << road << ": " << d.error;
  EXPECT_EQ(d.text, ZxingText(c)) << road;
}

void CheckCases(const std::vector<VerdictCase>& cases) {
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(std::string(c.dataClass) + " \"" + c.data + "\"");
    CBarcodeGenerator g = GeneratorFor(c);
    g.SetData(c.data);
    const DataVerdict verdict = g.CheckData();
    zt::testing::ExpectVerdict(g, c.symbology, verdict, c.carried, c.why);
    if (!verdict.ok) continue;
    g.SetData(c.carried);
    EXPECT_EQ(g.CheckData().carried, c.carried) << "the carried digits carry themselves";
    ExpectDecoded(c, c.data, "as given");
    ExpectDecoded(c, c.carried, "as carried");
  }
}

TEST(EanUpcVerdicts, Ean13) { CheckCases(Ean13Cases()); }
TEST(EanUpcVerdicts, UpcA) { CheckCases(UpcACases()); }
TEST(EanUpcVerdicts, Ean8) { CheckCases(Ean8Cases()); }
TEST(EanUpcVerdicts, UpcE) { CheckCases(UpcECases()); }
TEST(EanUpcVerdicts, Isbn) { CheckCases(IsbnCases()); }
TEST(EanUpcVerdicts, Issn) { CheckCases(IssnCases()); }
TEST(EanUpcVerdicts, AddOns) { CheckCases(AddOnCases()); }

}  // namespace
