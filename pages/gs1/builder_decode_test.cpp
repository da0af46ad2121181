// Elements built by the GS1 builders, joined as the Data page keeps them and drawn by the barcode generator,
// read back by zxing-cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "pages/gs1/rss14_expanded_dialog.h"
#include "pages/gs1/ucc_ean_dialog.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "render/values/barcode_data.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

using namespace zt;

namespace {

constexpr int32_t kModule = 20;  // twips
// With a module of 20 twips this makes each module 4 whole pixels wide, so bar edges fall on pixel
// boundaries.
constexpr float kPixelsPerTwip = 0.2f;
constexpr int32_t kQuietTwips = 12 * kModule;
constexpr int32_t kBarHeight = 40 * kModule;

// Draws the generator's current symbol black on white with a quiet zone on all four sides, and
// returns it as grey levels for the reader. Module width, bar height and data must be set before,
// because the bitmap is sized from the symbol.
zt::testing::GreyImage Draw(CBarcodeGenerator& generator) {
  int32_t width = 0, height = 0;
  generator.GetSymbolSize(width, height);
  const int w = static_cast<int>((width + 2 * kQuietTwips) * kPixelsPerTwip);
  // Where the symbol reports less than the bar height, the bitmap still has room for the full
  // bounds set below.
  const int h = static_cast<int>((std::max(height, kBarHeight) + 2 * kQuietTwips) * kPixelsPerTwip);
  Bitmap bitmap(w, h);
  {
    // The inner block ends the Graphics object's life before the bitmap is read.
    Graphics graphics(bitmap);
    graphics.Clear(Color::White());
    graphics.SetPageUnit(Unit::Pixel);
    // The negative vertical scale makes y run upwards, and the offsets put the origin at the lower
    // left corner inside the quiet zone.
    graphics.SetTransform(
        Matrix(kPixelsPerTwip, 0, 0, -kPixelsPerTwip, kQuietTwips * kPixelsPerTwip, h - kQuietTwips * kPixelsPerTwip));
    SolidBrush black(Color::Black()), white(Color::White());
    BarcodeDrawParams params;
    params.graphics = &graphics;
    params.barBrush = &black;
    params.backgroundBrush = &white;
    params.bounds = RectL{0, 0, width - 1, kBarHeight};
    generator.SetDrawParams(&params);
    generator.Draw("");
  }
  return zt::testing::ToGrey(bitmap);
}

// One AI as a user would enter it; digit and second are the texts of those boxes, empty where they
// are not used.
struct Element {
  std::string ai, digit, data, second;
};

// Runs the builder on a scratch copy for each element and keeps the result as the Data page does: the first in
// the object's AI fields, the others as rows.
template <class Dialog>
void BuildElements(CLabelObject& label, const std::vector<Element>& elements) {
  for (size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    CLabelObject scratch;
    scratch.aiCode = e.ai;
    scratch.aiSuffix = e.digit;
    scratch.data.clear();
    Dialog dialog;
    dialog.SetObject(&scratch);
    dialog.OnInitDialog();
    // The box texts go in after OnInitDialog, so that its set-up cannot replace them.
    dialog.DigitBox().SetText(e.digit);
    dialog.SecondBox().SetText(e.second);
    dialog.SetDataText(e.data);
    // A refusal fails the test but leaves only this function; the caller goes on with the elements
    // kept so far.
    ASSERT_TRUE(dialog.OnOK());
    if (i == 0) {
      label.aiCode = scratch.aiCode;
      label.aiSuffix = scratch.aiSuffix;
      label.data = scratch.data;
      label.aiData1 = scratch.aiData1;
      label.aiData2 = scratch.aiData2;
    } else {
      label.rowAi.push_back(scratch.aiCode);
      label.rowAiSuffix.push_back(scratch.aiSuffix);
      label.rowData1.push_back(scratch.data);
      // The two AI data fields cross over here: rowData2 takes aiData2 and rowData3 takes aiData1.
      label.rowData2.push_back(scratch.aiData2);
      label.rowData3.push_back(scratch.aiData1);
      label.rowFlags.push_back(0);
      // The count must keep step with the row vectors, each of which has just gained one entry.
      ++label.rowCount;
    }
  }
}

// Changes the label it is given: symbology, data source and generator are set up here, and the
// generator's data is joined from the AI fields and rows that BuildElements filled.
zt::testing::Decoded DrawAndDecode(CLabelObject& label, int32_t symbology, const char* format) {
  label.symbology = static_cast<uint32_t>(symbology);
  label.dataSource = sourceUserInput;
  label.generator.SetModuleWidth(kModule);
  label.generator.SetBarHeight(kBarHeight);
  SetGeneratorData(label, BarcodeData::FromUtf8(BuildBarcodeData(label, symbology)));
  return zt::testing::Decode(Draw(label.generator), format);
}

TEST(BuilderElementsDecode, Gs1_128) {
  CLabelObject label;
  // The entries are shorter than what is read back: 13 digits for 01 gain the check digit 3, and
  // 1750 is filled with zeros to 001750.
  BuildElements<CUCCEANDlg>(label, {{"01", "", "0950110153000", ""},
                                    {"10", "", "LOT-7", ""},
                                    {"310n", "3", "1750", ""},
                                    {"421", "", "528", "1234AB"}});
  auto decoded = DrawAndDecode(label, kSymGS1_128, "Code128");
  ASSERT_TRUE(decoded.ok) << decoded.error;
  // The reader sends GS1-128 as "]C1" with each separating FNC1 as GS.
  EXPECT_EQ(decoded.symbologyId, "]C1");
  // Each literal stops after \x1D because a hex escape runs on through following hex digits and
  // would swallow the next AI. The last element has no separator after it.
  EXPECT_EQ(decoded.text,
            "0109501101530003\x1D"
            "10LOT-7\x1D"
            "3103001750\x1D"
            "4215281234AB");
}

TEST(BuilderElementsDecode, DataBarExpanded) {
  struct Case {
    std::vector<Element> elements;
    std::string text;
  };
  // 3103 is entered as a complete code with no digit, while 392x takes the digit 2 and becomes
  // 3922; its value has a variable length, so 1250 is not filled up.
  const Case cases[] = {
      {{{"01", "", "0950110153000", ""}, {"3103", "", "1750", ""}}, "(01)09501101530003(3103)001750"},
      {{{"01", "", "0950110153000", ""}, {"392x", "2", "1250", ""}}, "(01)09501101530003(3922)1250"},
      {{{"10", "", "ABC12", ""}, {"17", "", "261231", ""}}, "(10)ABC12(17)261231"},
  };
  for (const Case& c : cases) {
    CLabelObject label;
    BuildElements<CRSS14ExpandedDlg>(label, c.elements);
    auto decoded = DrawAndDecode(label, kSymDataBarExpanded, "DataBarExpanded");
    ASSERT_TRUE(decoded.ok) << decoded.error << " " << c.text;
    EXPECT_EQ(decoded.text, c.text);
  }
}

}  // namespace
