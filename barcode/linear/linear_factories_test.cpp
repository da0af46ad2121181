// The ids of Code 39, full ASCII, HIBC, Code 93, Codabar, both 2 of 5 codes and MSI in the two factories.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/linear/codabar.h"
#include "barcode/linear/code128.h"
#include "barcode/linear/code39.h"
#include "barcode/linear/code93.h"
#include "barcode/linear/msi.h"
#include "barcode/linear/two_of_five.h"
#include "barcode/symbology_table.h"

namespace zt {
namespace {

struct FactoryCase {
  int32_t id;
  std::function<bool(CBarcodeEncoder*)> isClass;
  int32_t checkFlag;  // -1: the generator's flag
  bool usesRatio;
};

template <class T>
bool Is(CBarcodeEncoder* e) {
  return dynamic_cast<T*>(e) != nullptr;
}

TEST(LinearFactories, BothFactoriesBuildTheClassWithItsSetup) {
  const FactoryCase cases[] = {
      {kSymCodabar, Is<CCodabarEncoder>, 0, true},
      {kSymCode93, Is<CCode93Encoder>, 1, false},
      {kSymCode39ASCII, Is<CCode39ASCIIEncoder>, -1, true},
      {kSymS2OF5, Is<CS2OF5Encoder>, -1, true},
      {kSymI2OF5, Is<CI2OF5Encoder>, -1, true},
      {kSymCode39, Is<CCode39Encoder>, -1, true},
      {kSymMSI, Is<CMSIEncoder>, 1, true},
      {kSymHIBC, Is<CCode128Encoder>, 1, false},
  };
  for (const auto& c : cases) {
    for (int32_t generatorCheck : {0, 1}) {
      CBarcodeGenerator g;
      g.SetRatio(2.5);
      g.SetModuleWidth(20);
      g.SetCheckDigit(generatorCheck);
      g.SetData("1234");
      g.CreateEncoder(c.id);
      ASSERT_TRUE(c.isClass(g.GetEncoder())) << c.id;
      EXPECT_EQ(g.GetEncoder()->GetCheckDigit(), c.checkFlag < 0 ? generatorCheck : c.checkFlag) << c.id;
      EXPECT_EQ(g.GetEncoder()->GetWideWidth(), c.usesRatio ? 50 : 20) << c.id;
      g.ReleaseEncoder();
      g.CreateDataEncoder(c.id);
      ASSERT_TRUE(c.isClass(g.GetEncoder())) << c.id;
      // What the symbol carries depends on the check flag: the data-only build has it too. Code 93 and HIBC
      // always draw their check characters, which their verdicts leave out of the carried text.
      const int32_t renderCheck = c.checkFlag < 0 ? generatorCheck : c.checkFlag;
      EXPECT_EQ(g.GetEncoder()->GetCheckDigit(), c.id == kSymCode93 || c.id == kSymHIBC ? 0 : renderCheck) << c.id;
      EXPECT_EQ(g.GetEncoder()->GetWorkingData(), "1234") << c.id;
      g.ReleaseEncoder();
    }
  }
}

TEST(LinearFactories, OptionsReachTheEncoder) {
  CBarcodeGenerator g;
  g.SetData("AB");
  g.SetTrioptic(1);
  g.CreateEncoder(kSymCode39ASCII);
  EXPECT_EQ(g.GetEncoder()->GetStartStopText(0), "$");
  g.ReleaseEncoder();
  g.CreateDataEncoder(kSymCode39ASCII);
  EXPECT_EQ(g.GetEncoder()->GetStartStopText(1), "$");
  g.ReleaseEncoder();

  // HIBC's check flag shows in the text of both builds.
  g.SetSymbology(kSymHIBC);
  g.SetHIBCCheck(0);
  EXPECT_EQ(g.GetText(), "*AB*");
  g.SetHIBCCheck(1);
  EXPECT_EQ(g.GetText(), "*ABL*");

  // Interleaved 2 of 5's verdict follows the generator's check flag: four digits pair up without their check
  // digit, not with it.
  g.SetSymbology(kSymI2OF5);
  g.SetData("1234");
  g.SetCheckDigit(1);
  EXPECT_FALSE(g.CheckData().ok);
  g.SetCheckDigit(0);
  EXPECT_TRUE(g.CheckData().ok);
}

}  // namespace
}  // namespace zt
