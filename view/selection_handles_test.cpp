/*
 * Checks the handle codes, captions, stored rectangles and size of the selection marks. The first
 * two tests run tables in which each row edits a fresh CLabelObject, so no row sees another's
 * settings, and SCOPED_TRACE names the row that fails. The drawing tests call DrawSelection on a
 * small bitmap and read back the MouseTools passed to it, and one of them also reads the pixels.
 * Since the code under test takes the first rule that matches, rows that meet two rules at once
 * guard their order.
 */
#include "view/selection_handles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/special_text.h"
#include "platform/graphics/bitmap.h"

namespace zt {
namespace {

// An autoSize of 0 makes the barcode fixed for DisabledHandleCodes, and 1 lets it stretch.
void Barcode(CLabelObject& o, uint32_t symbology, uint32_t autoSize) {
  o.kind = kindBarcode;
  o.symbology = symbology;
  o.autoSize = autoSize;
}

// Whole arrays are compared, so a corner that changes by mistake fails a row just as an edge does.
TEST(SelectionHandles, DisabledCodesRowByRow) {
  using Codes = std::array<int32_t, 8>;
  // sides marks entries 5 and 7, the middles of the right and left edges; edges marks all four
  // middles and leaves the corners at 0.
  const Codes none{}, all{1, 1, 1, 1, 1, 1, 1, 1}, edges{0, 0, 0, 0, 1, 1, 1, 1}, sides{0, 0, 0, 0, 0, 1, 0, 1};
  struct Case {
    std::string name;
    std::function<void(CLabelObject&)> edit;
    bool native;
    Codes codes;
  };
  std::vector<Case> cases;
  auto add = [&](std::string name, std::function<void(CLabelObject&)> edit, bool native, Codes codes) {
    cases.push_back({std::move(name), std::move(edit), native, codes});
  };
  add(
      "plain rectangle", [](CLabelObject&) {}, false, none);
  add(
      "facing identification mark", [](CLabelObject& o) { o.kind = kindFim; }, false, all);
  auto residentText = [](CLabelObject& o) {
    o.kind = kindText, o.textFitMode = 0, o.usePrinterFont = 1, o.dataSource = sourceUserInput;
  };
  add("resident text in native design", residentText, true, sides);
  // With native design off the same object falls through every branch: it is user input, is not
  // fixed and has no autofit, so nothing is disabled.
  add("resident text outside native design", residentText, false, none);
  // autoSize is 1 here, so the eight disabled handles follow from the symbology alone and not from
  // a fixed size.
  for (uint32_t b : {15u, 31u, 32u, 33u})
    add(
        "postal " + std::to_string(b), [b](CLabelObject& o) { Barcode(o, b, 1); }, false, all);
  // Here autoSize decides: 0 disables all eight handles, 1 the edges alone.
  for (uint32_t b : {7u, 27u, 28u, 30u, 35u}) {
    add(
        "fixed 2D " + std::to_string(b), [b](CLabelObject& o) { Barcode(o, b, 0); }, false, all);
    add(
        "stretched 2D " + std::to_string(b), [b](CLabelObject& o) { Barcode(o, b, 1); }, false, edges);
  }
  for (uint32_t b : {23u, 24u, 25u}) {
    add(
        "stacked " + std::to_string(b), [b](CLabelObject& o) { Barcode(o, b, 1); }, false, edges);
    add(
        "fixed stacked " + std::to_string(b), [b](CLabelObject& o) { Barcode(o, b, 0); }, false, all);
  }
  add(
      "circular interleaved", [](CLabelObject& o) { Barcode(o, 19, 1), o.circular = 1; }, false, edges);
  add(
      "interleaved", [](CLabelObject& o) { Barcode(o, 19, 1); }, false, none);
  // This row and the next differ only in rotation. The turned barcode loses all eight handles, the
  // upright one just 5 and 7, so swapping the two branches would fail this row.
  add(
      "fixed rotated barcode", [](CLabelObject& o) { Barcode(o, 20, 0), o.rotation = 90; }, false, all);
  add(
      "fixed linear barcode", [](CLabelObject& o) { Barcode(o, 20, 0); }, false, sides);
  // Shows that the rule for a fixed size does not depend on the object being a barcode.
  add(
      "fixed rectangle", [](CLabelObject& o) { o.autoSize = 0; }, false, sides);
  add(
      "rotated image", [](CLabelObject& o) { o.kind = kindImage, o.rotation = 180; }, false, edges);
  add(
      "image keeping its aspect", [](CLabelObject& o) { o.kind = kindImage, o.keepAspect = 1; }, false, edges);
  // Builds an edit for the given flags. The inner lambda copies wrap and minimum, because it runs
  // in the loop below, after these parameters are gone.
  auto autofit = [](int32_t wrap, int32_t minimum) {
    return [=](CLabelObject& o) {
      o.kind = kindText, o.textFitMode = 0, o.fitVariableData = 1, o.autoFit = wrap, o.textOption10 = minimum;
    };
  };
  add("autofit text", autofit(0, 0), false, {0, 0, 0, 0, 2, 2, 2, 2});
  add("autofit wrapping text", autofit(1, 0), false, {0, 0, 0, 0, 3, 3, 3, 3});
  add("autofit text at its minimum", autofit(1, 1), false, {0, 0, 0, 0, 4, 4, 4, 4});
  // A source other than user input marks just the two sides with 2. If fitVariableData were set
  // too, the autofit rule would win and mark all four edges.
  add("stretched variable text",
      [](CLabelObject& o) { o.kind = kindText, o.textFitMode = 0, o.dataSource = sourceCounter; }, false,
      {0, 0, 0, 0, 0, 2, 0, 2});
  add("circular text", [](CLabelObject& o) { o.kind = kindText, o.textFitMode = 2; }, false, {0, 0, 0, 0, 1, 0, 1, 0});
  add(
      "perfect circle", [](CLabelObject& o) { o.kind = kindEllipse, o.perfectCircle = 1; }, false, edges);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLabelObject o;
    c.edit(o);
    EXPECT_EQ(DisabledHandleCodes(o, c.native), c.codes);
  }
}

TEST(SelectionHandles, Captions) {
  SymbologyTable table;
  FillSymbologyTable(table);
  struct Case {
    std::string name;
    std::function<void(CLabelObject&)> edit;
    std::string caption;
  };
  // Rows that set two conditions pin the order of the tests in SelectionCaption: currency, MICR,
  // CMC7, pick list, then OCR. The paragraph rows show that fitVariableData with autoFit replaces
  // what that order gave.
  const std::vector<Case> cases = {
      {"rectangle", [](CLabelObject&) {}, ""},
      {"fim C", [](CLabelObject& o) { o.kind = kindFim, o.fimType = 'C'; },
       "(FIM C) Align the crosshair with the top-right corner of the envelope"},
      {"fim other letter", [](CLabelObject& o) { o.kind = kindFim, o.fimType = 'Q'; },
       "(FIM A) Align the crosshair with the top-right corner of the envelope"},
      {"rfid", [](CLabelObject& o) { o.kind = kindRfid; }, "RFID"},
      {"plain text", [](CLabelObject& o) { o.kind = kindText; }, ""},
      {"currency text", [](CLabelObject& o) { o.kind = kindText, o.textVariant = 1; }, "CURRENCY TEXT"},
      {"pick list", [](CLabelObject& o) { o.kind = kindText, o.dataSource = sourcePickList; }, "Pick List"},
      {"micr", [](CLabelObject& o) { o.kind = kindText, o.specialTextOption = kSpecialTextMicr; }, "MICR"},
      {"cmc7", [](CLabelObject& o) { o.kind = kindText, o.specialTextOption = kSpecialTextCmc7; }, "CMC7"},
      {"micr before cmc7",
       [](CLabelObject& o) { o.kind = kindText, o.specialTextOption = kSpecialTextMicr | kSpecialTextCmc7; }, "MICR"},
      {"currency before micr",
       [](CLabelObject& o) { o.kind = kindText, o.textVariant = 1, o.specialTextOption = kSpecialTextMicr; },
       "CURRENCY TEXT"},
      {"cmc7 before pick list",
       [](CLabelObject& o) {
         o.kind = kindText, o.specialTextOption = kSpecialTextCmc7, o.dataSource = sourcePickList;
       },
       "CMC7"},
      {"pick list before ocr",
       [](CLabelObject& o) { o.kind = kindText, o.dataSource = sourcePickList, o.specialTextType = 11; }, "Pick List"},
      {"ocr-a 1", [](CLabelObject& o) { o.kind = kindText, o.specialTextType = 1; }, ""},
      {"ocr-a I", [](CLabelObject& o) { o.kind = kindText, o.specialTextType = 11; }, "OCR-A I"},
      {"ocr-a II", [](CLabelObject& o) { o.kind = kindText, o.specialTextType = 12; }, ""},
      {"ocr-a III", [](CLabelObject& o) { o.kind = kindText, o.specialTextType = 13; }, "OCR-A III"},
      {"ocr-a IV", [](CLabelObject& o) { o.kind = kindText, o.specialTextType = 14; }, "OCR-A IV"},
      {"ocr-b", [](CLabelObject& o) { o.kind = kindText, o.specialTextType = 20; }, ""},
      {"ocr-b I", [](CLabelObject& o) { o.kind = kindText, o.specialTextType = 21; }, "OCR-B I"},
      {"ocr-b III", [](CLabelObject& o) { o.kind = kindText, o.specialTextType = 23; }, "OCR-B III"},
      {"ocr-b IV", [](CLabelObject& o) { o.kind = kindText, o.specialTextType = 24; }, "OCR-B IV"},
      {"ocr paragraphs",
       [](CLabelObject& o) { o.kind = kindText, o.specialTextType = 21, o.fitVariableData = 1, o.autoFit = 1; },
       "PARAGRAPHS HANDLING"},
      {"micr rectangle", [](CLabelObject& o) { o.specialTextOption = kSpecialTextMicr; }, ""},
      {"paragraphs", [](CLabelObject& o) { o.kind = kindText, o.fitVariableData = 1, o.autoFit = 1; },
       "PARAGRAPHS HANDLING"},
      {"paragraphs at minimum",
       [](CLabelObject& o) { o.kind = kindText, o.fitVariableData = 1, o.autoFit = 1, o.textOption10 = 1; },
       "At Minimum Font Size"},
      {"variable paragraphs at minimum",
       [](CLabelObject& o) {
         // The date source is not user input, so textOption10 does not bring up the minimum-size
         // caption.
         o.kind = kindText, o.fitVariableData = 1, o.autoFit = 1, o.textOption10 = 1, o.dataSource = sourceDate;
       },
       "PARAGRAPHS HANDLING"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLabelObject o;
    c.edit(o);
    EXPECT_EQ(SelectionCaption(o, table), c.caption);
  }
  // Barcode captions come from the key names; a GS1 name is cut at its parenthesis.
  for (int32_t id = 0; id < table.count; ++id) {
    // The loop index serves as both symbology id and record index, so the test also relies on Find
    // returning the record at that position.
    CLabelObject o;
    Barcode(o, uint32_t(id), 1);
    const std::string name = table.records[id].keyName;
    const std::string caption = SelectionCaption(o, table);
    SCOPED_TRACE(name);
    const size_t paren = name.find('(');
    if (name.rfind("GS1", 0) == 0 && name.rfind("GS1-1", 0) != 0 && paren != std::string::npos)
      EXPECT_EQ(caption, name.substr(0, paren));
    else
      EXPECT_EQ(caption, name);
    if (name == "ISBN") {
      o.isbnOption = 1;
      EXPECT_EQ(SelectionCaption(o, table), "ISMN");
    }
  }
}

// Selects a framed object and a line because DrawSelection keeps a separate list of states for
// each; the six states tried are in neither list.
TEST(SelectionHandles, NothingDrawnNorStoredInStatesWithoutHandles) {
  LabelState label;
  label.objects.push_back(std::make_unique<CLabelObject>());
  label.objects.push_back(std::make_unique<CLabelObject>());
  label.objects[1]->kind = kindLine;
  label.selection = {0, 1};
  label.currentObject = 0;
  for (int32_t state : {1, 2, 3, 12, 17, 18}) {
    SCOPED_TRACE(state);
    MouseTools tools;
    // Marker values that a stored handle would overwrite: a handle here is 400 high, not 4, and 7
    // is not a code that DrawSelection stores.
    tools.handles.fill(RectF{1, 2, 3, 4});
    tools.handleCodes.fill(7);
    Bitmap bitmap(64, 64, 96.0, 96.0);
    Graphics g(bitmap);
    g.Clear(Color::White());
    g.ScaleTransform(0.02f, -0.02f);
    DrawSelection(g, label, {state, 400.0f, false, nullptr}, tools);
    for (const RectF& r : tools.handles) {
      EXPECT_EQ(r.X, 1);
      EXPECT_EQ(r.Height, 4);
    }
    for (int32_t code : tools.handleCodes) EXPECT_EQ(code, 7);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(bitmap.GetPixel(x, y).GetValue(), Color::White().GetValue());
  }
}

TEST(SelectionHandles, StoredRectanglesOfTheCurrentObject) {
  LabelState label;
  label.objects.push_back(std::make_unique<CLabelObject>());
  CLabelObject& o = *label.objects[0];
  o.left = 1000, o.top = -3000, o.width = 2000, o.height = 1000;
  o.kind = kindText, o.textFitMode = 0, o.fitVariableData = 1, o.autoFit = 1;
  label.selection = {0};
  label.currentObject = 0;
  MouseTools tools;
  Bitmap bitmap(32, 32, 96.0, 96.0);
  Graphics g(bitmap);
  // A null symbology table leaves out the caption only; the frame and handles are still drawn and
  // stored.
  DrawSelection(g, label, {13, 100.0f, false, nullptr}, tools);
  // At size 100 a square starts 50 before its point: handle 0 at 1000 - 50 and -3000 - 50, handle
  // 3 at 3000 - 50 and -2000 - 50. Handle 5 is centred on the right edge, so its Y is (-6000 +
  // 1000 - 100) / 2 = -2550. Entry 8 is the frame itself, without the offset.
  EXPECT_EQ(tools.handles[0].X, 950);
  EXPECT_EQ(tools.handles[0].Y, -3050);
  EXPECT_EQ(tools.handles[3].X, 2950);
  EXPECT_EQ(tools.handles[3].Y, -2050);
  EXPECT_EQ(tools.handles[5].X, 2950);
  EXPECT_EQ(tools.handles[5].Y, -2550);
  EXPECT_EQ(tools.handles[8].X, 1000);
  EXPECT_EQ(tools.handles[8].Height, 1000);
  // Yellow autofit edges stay draggable once drawn.
  for (int32_t code : tools.handleCodes) EXPECT_EQ(code, 0);
}

TEST(SelectionHandles, SizeFollowsScreenResolutionAndZoom) {
  EXPECT_NEAR(SelectionHandleSize(96, 100), 37.0 * 1000.0 / 96.0, 1e-3);
  EXPECT_NEAR(SelectionHandleSize(96, 50), 2 * SelectionHandleSize(96, 100), 1e-3);
  // Twice the resolution halves the size and four times the zoom quarters it, hence an eighth:
  // about 48.2 against 385.4.
  EXPECT_NEAR(SelectionHandleSize(192, 400), SelectionHandleSize(96, 100) / 8, 1e-3);
}

}  // namespace
}  // namespace zt
