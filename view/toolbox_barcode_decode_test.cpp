// Barcodes made from toolbox items, exported as a 300 dpi image, read back by a real decoder.
#include <gtest/gtest.h>

#include <string>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "platform/graphics/bitmap.h"
#include "print/label_export.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"
#include "view/label_view.h"

namespace zt {
namespace {

// Takes each item the whole way: drag text, dropped object, exported PNG, decoded text. The
// expected text comes from the symbology table's sample data, so changing a sample there needs no
// change here.
TEST(ToolboxBarcodes, ExportedAt300DpiDecodeToTheSampleData) {
  FillSymbologyTable(ProgramSymbologyTable());
  struct Case {
    std::string item, format;
    bool checkDigitAdded;  // the decoder also reads the check digit the symbol adds
  } cases[] = {
      {"EAN13", "EAN-13", true}, {"CODE128", "Code128", false},       {"I2OF5", "ITF", true},
      {"QR", "QRCode", false},   {"DATAMATRIX", "DataMatrix", false},
  };
  testing::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // A fresh view for each case, so the dropped object is the only one and can be taken as
    // objects[0].
    testing::DesignViewFixture f;
    const std::string drag = "Shape:" + c.item + ";";
    ASSERT_TRUE(f.view.OnDrop({reinterpret_cast<const uint8_t*>(drag.data()), drag.size()}, 300, 300));
    ASSERT_EQ(f.view.State().objects.size(), 1u);
    CLabelObject& o = *f.view.State().objects[0];
    const int32_t id = ProgramSymbologyTable().IdOfKeyName(c.item);
    const std::string sample = ProgramSymbologyTable().Find(id)->sampleData;
    EXPECT_EQ(o.data, sample);

    // The object as it was made, placed inside a 4 by 3 inch label.
    LabelState label;
    label.stock.ShapeWidth = 4.0f, label.stock.ShapeHeight = 3.0f;
    label.stock.CornerWidth = label.stock.CornerHeight = 0.0f;
    // The object is moved before it is cloned, so the copy on the export label has the new place
    // while the view keeps its own object.
    o.left = 720;
    o.top = -2880;
    label.objects.push_back(o.Clone());
    ImageExport exp;
    const std::string base = folder / c.item;
    BeginImageExport(exp, base, exportPng, 300, 300, 1);
    // The limit of ten steps ends the loop even if the export never reports that it is done.
    for (int steps = 0; exp.inProgress && steps < 10; ++steps) ExportStep(exp, label, {});
    auto image = Bitmap::FromFile(base + "_1.png");
    ASSERT_TRUE(image);
    const testing::Decoded d = testing::Decode(testing::ToGrey(*image), c.format);
    ASSERT_TRUE(d.ok) << d.error;
    if (c.checkDigitAdded) {
      // The symbol carries one digit more than the sample, so the sample must be the beginning of
      // the decoded text and the length one greater.
      EXPECT_EQ(d.text.substr(0, sample.size()), sample);
      EXPECT_EQ(d.text.size(), sample.size() + 1);
    } else {
      EXPECT_EQ(d.text, sample);
    }
  }
}

}  // namespace
}  // namespace zt
