/*
 * Checks the tree questions against one table of small objects and groups, each row holding the
 * expected answers. Two builders make the trees, and one loop asks the questions of each row, the
 * missing-font one twice: with a device list and with an empty one.
 */
#include "model/printer_resident_tests.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/label_object.h"

namespace zt {
namespace {

// Sets the face on both fonts, so one argument serves texts and barcodes; symbology 20 is one that
// has human-readable text.
std::unique_ptr<CLabelObject> Make(int32_t kind, int32_t printerFont, const char* face = "Arial",
                                   uint32_t symbology = 20) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->usePrinterFont = printerFont;
  o->textFont.SetFaceName(face);
  o->hrFont.SetFaceName(face);
  o->symbology = symbology;
  return o;
}

// Always puts a null child in the group, so each group row also checks that nulls are skipped; the
// row for an empty group holds just that null.
std::unique_ptr<CLabelObject> Group(std::unique_ptr<CLabelObject> a, std::unique_ptr<CLabelObject> b) {
  auto g = std::make_unique<CLabelObject>();
  g->kind = kindGroup;
  if (a) g->children.push_back(std::move(a));
  g->children.push_back(nullptr);
  if (b) g->children.push_back(std::move(b));
  return g;
}

TEST(PrinterResidentTests, TreesAnswerFromTheirObjects) {
  struct Case {
    const char* name;
    std::unique_ptr<CLabelObject> object;
    int32_t all, any, windows, ocr, missing, missingFromEmpty;
  };
  Case cases[] = {
      {"resident text", Make(kindText, 1, "Resident Sans"), 1, 1, 0, 0, 0, 1},
      {"drawn text", Make(kindText, 0), 0, 0, 1, 0, 0, 0},
      {"resident OCR text", Make(kindText, 1, "OCR-B"), 1, 1, 0, 1, 1, 1},
      {"resident barcode with an ocr face", Make(kindBarcode, 1, "ocr-a"), 1, 1, 0, 1, 0, 0},
      {"resident PDF417 has no text", Make(kindBarcode, 1, "OCR-B", 7), 1, 0, 0, 0, 0, 0},
      {"rectangle", Make(kindRectangle, 1), 0, 0, 0, 0, 0, 0},
      {"empty group", Group(nullptr, nullptr), 1, 0, 0, 0, 0, 0},
      {"mixed group", Group(Make(kindText, 1, "Resident Sans"), Make(kindText, 0)), 0, 1, 1, 0, 0, 1},
      {"group of a missing face", Group(Make(kindText, 1, "Other"), Make(kindBarcode, 1)), 1, 1, 0, 0, 1, 1},
  };
  // "OCR-B" and "Other" are absent from this list, so printer-font texts with those faces count as
  // missing; barcodes never do.
  const std::vector<std::string> deviceFonts = {"Resident Sans", "Arial"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AllPrinterResident(*c.object), c.all);
    EXPECT_EQ(AnyPrinterResident(*c.object), c.any);
    EXPECT_EQ(AnyWindowsRendered(*c.object), c.windows);
    EXPECT_EQ(UsesOcrPrinterFont(*c.object), c.ocr);
    EXPECT_EQ(UsesMissingPrinterFont(*c.object, deviceFonts), c.missing);
    EXPECT_EQ(UsesMissingPrinterFont(*c.object, {}), c.missingFromEmpty);
  }
}

}  // namespace
}  // namespace zt
