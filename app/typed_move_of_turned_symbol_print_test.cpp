// A turned symbol that another program stored with a negative height, moved by a value typed on the barcode
// Dimension page: it lands where the value says and stays there at every further OK with the same value, on the
// design view and on the page `zentagra -p` prints of the label as it is saved (read back and decoded).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "model/label_object.h"
#include "pages/barcode/barcode_dimension_page.h"
#include "pages/sheet/object_sheet_builder.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/property_sheet.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"
#include "testsupport/file_bytes.h"
#include "testsupport/foreign_corpus.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"

namespace zt {
namespace {

constexpr int kDpi = 300;
constexpr const char* kTurned = "Code 128 turned 270 degrees, its height negative";

// The corpus's turned Code 128 on its 6 x 3 in label, as the other program wrote it.
std::vector<uint8_t> ForeignTurnedSymbol() {
  testing::TempFolder data;
  for (const testing::ForeignCorpusRow& row : testing::ForeignCorpus(data.path()))
    if (row.name == kTurned) return testing::WriteForeignLabel(testing::ForeignLabelOf(row.object));
  ADD_FAILURE() << "no row \"" << kTurned << "\" in the corpus";
  return {};
}

struct Designer {
  Designer() {
    FillSymbologyTable(ProgramSymbologyTable());
    InstallObjectSheets();
  }
  void Paint() {
    f.view.OnSize(960, 720);
    Bitmap bitmap(960, 720, 96.0, 96.0);
    Graphics g(bitmap);
    f.view.OnDraw(g);
  }
  // Properties on the label's one object: every page shown, the Dimension page given left and top (inches), OK.
  bool TypePlace(const std::string& left, const std::string& top) {
    bool typed = false, closed = false;
    CScopedDialogRunner<CPropertySheet> window([&](CPropertySheet& sheet) {
      sheet.Open();
      for (int i = 0; i < sheet.Pages().Count(); ++i) EXPECT_TRUE(sheet.Pages().Activate(i));
      for (int i = 0; i < sheet.Pages().Count(); ++i)
        if (auto* dimension = dynamic_cast<CBarcodeDimensionPS*>(&sheet.Pages().Page(i))) {
          EXPECT_TRUE(sheet.Pages().Activate(i));
          dimension->left.SetText(left);
          dimension->top.SetText(top);
          typed = true;
        }
      sheet.PressButton(kSheetOk);
      closed = sheet.IsEnded() && sheet.ModalResult() == kSheetOk;
      return closed;
    });
    f.view.ShowObjectProperties(f.view.State().objects.front().get());
    Paint();
    return typed && closed;
  }
  testing::DesignViewFixture f;
};

struct PrintedSymbol {
  testing::ProgramEnding ending;
  testing::InkBox ink;
  std::string decoded;
};

PrintedSymbol Print(const std::vector<uint8_t>& label) {
  const testing::TempFolder temp;
  testing::WriteFileBytes(temp / "label.lbx", std::string(label.begin(), label.end()));
  const testing::LabelPdf job = testing::PrintLabelFileToPdf(temp, temp / "label.lbx");
  PrintedSymbol printed{.ending = job.ending, .ink = {}, .decoded = {}};
  if (!job.Printed()) return printed;
  const testing::GreyImage page = job.SharpPage(kDpi);
  printed.ink = testing::InkOf(page);
  const testing::Decoded read = testing::Decode(testing::AroundInk(page), "Code128");
  printed.decoded = read.ok ? read.text : "(unread: " + read.error + ")";
  return printed;
}

TEST(TypedMoveOfATurnedSymbol, LandsWhereTypedAndStaysThereAtEveryOkInPrint) {
  const testing::TempFolder temp;
  const std::string opened = temp / "foreign.lbx", saved = temp / "saved.lbx";
  testing::WriteFileBytes(opened, [] {
    const std::vector<uint8_t> bytes = ForeignTurnedSymbol();
    return std::string(bytes.begin(), bytes.end());
  }());
  Designer d;
  ASSERT_TRUE(d.f.doc.OnOpenDocument(opened));
  d.Paint();
  const CLabelObject& o = *d.f.view.State().objects.front();
  ASSERT_EQ(o.rotation, 270);
  ASSERT_LT(o.height, 0);
  const PrintedSymbol before = Print(testing::ReadFile(opened));
  ASSERT_EQ(before.ending.exitCode, 0) << before.ending.standardError;
  EXPECT_EQ(before.decoded, "ROT90");

  std::vector<PrintedSymbol> prints;
  std::vector<std::vector<int32_t>> boxes;
  for (int ok = 1; ok <= 3; ++ok) {
    SCOPED_TRACE("OK " + std::to_string(ok));
    ASSERT_TRUE(d.TypePlace("3.5", "1"));
    boxes.push_back({o.left, o.top, o.width, o.height, o.rotation});
    // The box's upper edge is where the top was typed, its left edge where the left was.
    EXPECT_EQ(std::max(o.top, o.top + o.height), -1440);
    EXPECT_EQ(std::min(o.left, o.left + o.width), 5040);
    ASSERT_TRUE(d.f.doc.OnSaveDocument(saved));
    prints.push_back(Print(testing::ReadFile(saved)));
    const PrintedSymbol& p = prints.back();
    ASSERT_EQ(p.ending.exitCode, 0) << p.ending.standardError;
    EXPECT_EQ(p.decoded, "ROT90");
    // The ink lies in the box: below the typed top and right of the typed left, by at most a dot's rounding.
    EXPECT_GE(p.ink.top, kDpi * 1 - 1);
    EXPECT_GE(p.ink.left, kDpi * 7 / 2 - 1);
    EXPECT_LE(p.ink.top, kDpi * 1 + kDpi / 4) << "the symbol sits far below the typed top";
  }
  for (size_t k = 1; k < prints.size(); ++k) {
    EXPECT_EQ(boxes[k], boxes[0]) << "OK " << k + 1 << " moved the box";
    EXPECT_EQ(prints[k].ink.left, prints[0].ink.left) << "OK " << k + 1;
    EXPECT_EQ(prints[k].ink.top, prints[0].ink.top) << "OK " << k + 1;
    EXPECT_EQ(prints[k].ink.right, prints[0].ink.right) << "OK " << k + 1;
    EXPECT_EQ(prints[k].ink.bottom, prints[0].ink.bottom) << "OK " << k + 1;
  }
  // As the typed move only moves it, the symbol prints as before, moved by what was typed.
  EXPECT_EQ(prints[0].ink.Width(), before.ink.Width());
  EXPECT_EQ(prints[0].ink.Height(), before.ink.Height());
}

}  // namespace
}  // namespace zt
