/*
 * Builds sheets from hand-made descriptions and presses their buttons to check which pages appear,
 * what Apply writes and when it repaints. BarcodeSheet supplies a barcode object, a description
 * and a registry of its own, so most tests leave the process's registry alone. The last test goes
 * through DoModal, which needs the installed process registry and a scripted dialog runner.
 */
#include "pages/sheet/object_sheet_builder.h"

#include <gtest/gtest.h>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "model/symbology_default_flags.h"
#include "pages/barcode/barcode_colour_page.h"
#include "pages/barcode/barcode_pages.h"
#include "platform/framework/dialog_runner.h"
#include "view/object_page_setup.h"

namespace zt {
namespace {

// The description points at work and its Apply handler captures this, so the fixture must stay
// where it was constructed.
struct BarcodeSheet {
  explicit BarcodeSheet(int32_t symbology) {
    FillSymbologyTable(ProgramSymbologyTable());
    RegisterBarcodePages(registry);
    work.kind = kindBarcode;
    SetSymbologyCopy(work, symbology);
    // The alpha of 128 is a marker: the Color page writes 255, so 128 afterwards means that page
    // never wrote.
    work.fillColor = Color(128, 10, 20, 30);
    description.SetValidationKind(1);
    // The unknown kind comes first, so leaving it out shifts the rest: Data is page 0, Code Type 1
    // and Color 2.
    description.AddPage("CNoSuchPagePS", ObjectPageSetUp{.object = &work});
    description.AddPage("CBarcodeDataPS", ObjectPageSetUp{.object = &work});
    description.AddPage("CBarcodeCodeTypePS", ObjectPageSetUp{.object = &work});
    description.AddPage("CBarcodeColorPS", ObjectPageSetUp{.object = &work});
    description.Context() = ObjectSheetContext{nullptr, &work};
    description.SetApplyHandler([this] { ++repaints; });
  }
  CPropertyPageRegistry registry;
  CLabelObject work;
  CObjectSheet description{"CBarcodePropertySheet", "Barcode Properties"};
  int repaints = 0;
};

TEST(ObjectSheetBuilderTest, UnregisteredKindsAreLeftOut) {
  BarcodeSheet f(kSymCode128);
  std::unique_ptr<CPropertySheet> sheet = BuildObjectSheet(f.description, f.registry);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Pages().Captions(), (std::vector<std::string>{"D&ata", "Code &Type", "&Color"}));
  // This description has a registered page but no ObjectSheetContext; the next one has the context
  // but no registered page. Either lack alone gives null.
  CObjectSheet database("CBarcodePropertySheet", "Filter and Sort");
  database.AddPage("CBarcodeColorPS");
  EXPECT_EQ(BuildObjectSheet(database, f.registry), nullptr) << "no object sheet: it keeps its own window";
  CObjectSheet unknown("CBarcodePropertySheet", "Image Properties");
  unknown.AddPage("CImagePS");
  unknown.Context() = ObjectSheetContext{};
  EXPECT_EQ(BuildObjectSheet(unknown, f.registry), nullptr);
}

TEST(ObjectSheetBuilderTest, ApplyOnMicroQrAndMicroPdfWritesButNeitherMarksNorRepaints) {
  struct Case {
    int32_t symbology;
    int repaints;
  };
  for (const Case& c : {Case{kSymMicroQR, 0}, Case{kSymMicroPDF417, 0}, Case{kSymI2OF5, 1}, Case{kSymQRCode, 1}}) {
    BarcodeSheet f(c.symbology);
    std::unique_ptr<CPropertySheet> sheet = BuildObjectSheet(f.description, f.registry);
    sheet->Open();
    // The Color page has to be shown, or Apply would not write it.
    sheet->Pages().Activate(2);
    auto* colour = dynamic_cast<CBarcodeColorPS*>(&sheet->Pages().Page(2));
    ASSERT_NE(colour, nullptr);
    // A COLORREF holds blue, green, red from the high byte down: 0x1E, 0x14, 0x0B are 30, 20, 11.
    // Only red differs from the stored 10, and alpha becomes 255 because a COLORREF has none.
    colour->barColour.colorRef = 0x1E140B;
    sheet->PressButton(kSheetApplyNow);
    // The two micro symbologies hold Apply, so the handler is not called although the page has
    // written.
    EXPECT_EQ(f.repaints, c.repaints) << c.symbology;
    EXPECT_EQ(f.work.fillColor, Color(255, 11, 20, 30)) << "the pages wrote back";
  }
}

TEST(ObjectSheetBuilderTest, ApplySheetAndSheetsWithoutObjectOnlyRepaint) {
  BarcodeSheet f(kSymCode128);
  CObjectSheet line("CApplyPropertySheet", "Line Properties");
  line.AddPage("CBorderPS", ObjectPageSetUp{.object = &f.work});
  line.Context() = ObjectSheetContext{};
  line.SetApplyHandler([&] { ++f.repaints; });
  std::unique_ptr<CPropertySheet> sheet = BuildObjectSheet(line, f.registry);
  ASSERT_NE(dynamic_cast<CApplyPropertySheet*>(sheet.get()), nullptr);
  sheet->Open();
  sheet->PressButton(kSheetApplyNow);
  EXPECT_EQ(f.repaints, 1);
  // Alt+letter is not taken by this sheet; only the common sheets choose tabs that way.
  EXPECT_FALSE(sheet->PreTranslateSysKey('B'));

  // Micro QR would hold Apply back if the context named the object. It does not, so the count goes
  // from 1 to 2.
  SetSymbologyCopy(f.work, kSymMicroQR);
  CObjectSheet noObject("CBarcodePropertySheet", "Barcode Properties");
  noObject.AddPage("CBarcodeColorPS", ObjectPageSetUp{.object = &f.work});
  noObject.Context() = ObjectSheetContext{};
  noObject.SetApplyHandler([&] { ++f.repaints; });
  sheet = BuildObjectSheet(noObject, f.registry);
  sheet->Open();
  sheet->PressButton(kSheetApplyNow);
  EXPECT_EQ(f.repaints, 2) << "no object to hold the Apply back: only the repaint";
}

TEST(ObjectSheetBuilderTest, DescriptionRunsAsTheBuiltSheet) {
  BarcodeSheet f(kSymCode128);
  CPropertyPageRegistry& registry = PropertyPageRegistry();
  // DoModal takes no registry, so the local one in the fixture cannot serve here.
  InstallObjectSheets();
  std::vector<std::string> captions;
  CScopedDialogRunner<CPropertySheet> runner([&](CPropertySheet& sheet) {
    captions = sheet.Pages().Captions();
    sheet.Open();
    sheet.PressButton(kSheetOk);
    return true;
  });
  EXPECT_TRUE(f.description.DoModal());
  EXPECT_EQ(captions.size(), 3u);
  EXPECT_EQ(f.work.fillColor.GetA(), 128) << "the Data page showed; the Color page never did, so never wrote";
  // The builder sits in the process's registry and would otherwise remain for later tests.
  registry.SetSheetBuilder(nullptr);
}

}  // namespace
}  // namespace zt
