// The human-readable text of a symbol shows a check character exactly when its bars carry one: a text that shows
// a character the bars lack reads as data the symbol does not hold. Each symbology whose check character is the
// object's choice or its own, with the check flag off and on and "show check digit" off and on; the bars are read
// by a decoder, and the text is what they carry (a check character only where the reader returns it with the data).
#include <gtest/gtest.h>

#include <string>

#include "barcode/barcode_generator.h"
#include "barcode/generator_testing.h"
#include "barcode/symbology_table.h"
#include "testsupport/decode.h"

namespace zt {
namespace {

struct Case {
  int32_t symbology;
  const char* format;  // zxing's
  const char* data;
  int32_t checkFlag;
  // What the reader returns of the bars: the data, and the check character where the bars carry one that the
  // reader returns with it (Code 93 keeps its own two to itself).
  const char* read;
  // The text with "show check digit" on.
  const char* shown;
};

TEST(CheckCharacterText, TheTextShowsACheckCharacterOnlyWhereTheBarsCarryIt) {
  const Case cases[] = {
      {kSymI2OF5, "ITF", "123456", 0, "123456", "123456"},
      {kSymI2OF5, "ITF", "12345", 1, "123457", "123457"},
      {kSymCode39, "Code39", "ZT39", 0, "ZT39", "ZT39"},
      {kSymCode39, "Code39", "ZT39", 1, "ZT39X", "ZT39X"},
      // Code 93 always carries two check characters, which the reader does not return: the text shows them.
      {kSymCode93, "Code93", "ZT93", 0, "ZT93", "ZT93"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data) + (c.checkFlag ? " with its check flag" : " without its check flag"));
    for (int32_t show : {0, 1}) {
      CBarcodeGenerator g;
      g.SetSymbology(c.symbology);
      g.SetModuleWidth(20.0);
      g.SetCheckDigit(c.checkFlag);
      g.SetData(c.data);
      BarcodeDrawParams params;
      params.showCheckDigit = show;
      const testing::Decoded read =
          testing::Decode(testing::DrawGeneratorToGrey(g, 3 * 1440, 720, 360, 0.25f, params), c.format);
      ASSERT_TRUE(read.ok) << read.error;
      EXPECT_EQ(read.text, c.read);
      params.bounds = RectL{0, 0, 3 * 1440 - 1, 719};
      g.SetDrawParams(&params);
      const std::string text = g.GetText();
      g.SetDrawParams(nullptr);
      if (c.symbology == kSymCode93) {
        // The two check characters follow the data only when shown.
        EXPECT_EQ(text.substr(0, 4), c.shown);
        EXPECT_EQ(text.size(), show ? 6u : 4u) << text;
      } else {
        EXPECT_EQ(text, show ? std::string(c.shown) : std::string(c.data)) << text;
      }
    }
  }
}

}  // namespace
}  // namespace zt
