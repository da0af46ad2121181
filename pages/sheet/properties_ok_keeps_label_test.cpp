// OK on Properties with nothing touched changes nothing: a label made elsewhere, with faces this machine lacks and
// values its pages' lists do not offer, opens, every page of every object's sheet is shown, OK is pressed, and the
// saved file is the one opened, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_doc.h"
#include "model/label_image.h"
#include "model/label_object.h"
#include "pages/barcode/barcode_colour_page.h"
#include "pages/barcode/barcode_dimension_page.h"
#include "pages/barcode/border_page.h"
#include "pages/object/dimension_page.h"
#include "pages/object/fill_page.h"
#include "pages/object/line_pages.h"
#include "pages/sheet/object_sheet_builder.h"
#include "pages/text/text_text_page.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/property_sheet.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/file_bytes.h"
#include "testsupport/foreign_corpus.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"
#include "view/toolbox_items.h"

namespace zt {
namespace {

constexpr const char* kForeignFace = "Arial Nova Cond";
// This machine's faces: neither the label's face nor Arial, so a page that falls back shows the first.
const std::vector<std::string> kMachineFaces = {"C059", "DejaVu Sans", "DejaVu Serif"};

std::string ForeignRtf(const std::string& text) {
  return std::string(R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 )") + kForeignFace +
         R"(;}}{\*\generator Msftedit 5.41.15.1503;}\viewkind4\uc1\pard\f0\fs36 )" + text + R"(\fs36\par})";
}

struct Designer {
  Designer() {
    FillSymbologyTable(ProgramSymbologyTable());
    InstallObjectSheets();
    f.view.m_fontNames = kMachineFaces;
    f.view.m_fontPitchFamily.assign(kMachineFaces.size(), 34);
    f.view.m_fontCharsets.assign(kMachineFaces.size(), 0);
  }
  // Paints the label once, which gives barcodes their drawing parameters.
  void Paint() {
    f.view.OnSize(960, 720);
    Bitmap bitmap(960, 720, 96.0, 96.0);
    Graphics g(bitmap);
    f.view.OnDraw(g);
  }
  CLabelObject& Drop(int32_t code, int32_t kind) {
    f.view.CreateToolboxObject(200 + 40 * int32_t(f.view.State().objects.size()), 300, code, kind, nullptr, -1);
    return *f.view.State().objects.back();
  }
  // Properties on the object: every page shown in turn, then play (OK unless told otherwise).
  void Properties(CLabelObject& o, const std::function<void(CPropertySheet&)>& play = {}) {
    CScopedDialogRunner<CPropertySheet> window([&](CPropertySheet& sheet) {
      sheet.Open();
      shown.clear();
      for (int i = 0; i < sheet.Pages().Count(); ++i) {
        EXPECT_TRUE(sheet.Pages().Activate(i)) << sheet.Pages().Captions()[i];
        shown.push_back(sheet.Pages().Captions()[i]);
      }
      if (play)
        play(sheet);
      else
        sheet.PressButton(kSheetOk);
      sheetShown = true;
      closedWithOk = sheet.IsEnded() && sheet.ModalResult() == kSheetOk;
      return closedWithOk;
    });
    sheetShown = closedWithOk = false;
    f.view.ShowObjectProperties(&o);
  }
  testing::DesignViewFixture f;
  std::vector<std::string> shown;
  // The last Properties showed a property sheet (a mark's and a group's are dialogs of their own), and OK
  // closed it.
  bool sheetShown = false;
  bool closedWithOk = false;
};

// One object of each kind as the program makes them, then given what another machine's pages stored.
void MakeForeignLabel(Designer& d) {
  CLabelObject& text = d.Drop(itemText, itemObject);
  CLabelObject& ean = d.Drop(kSymEAN13, itemSymbology);
  CLabelObject& code128 = d.Drop(kSymCode128, itemSymbology);
  CLabelObject& rectangle = d.Drop(itemRectangle, itemObject);
  CLabelObject& ellipse = d.Drop(itemEllipse, itemObject);
  CLabelObject& line = d.Drop(itemHorizontalLine, itemObject);
  auto image = std::make_unique<CLabelObject>();
  image->kind = kindImage;
  image->left = 720, image->top = -2880, image->width = 1440, image->height = -1440;
  image->image = CLabelImage::Create(3, 3);
  d.f.view.State().objects.push_back(std::move(image));
  d.Paint();
  // Each is confirmed once here, as its maker did, so that what OK settles on a new object is settled.
  for (auto& o : d.f.view.State().objects) d.Properties(*o);

  text.text = ForeignRtf("Lot 4711");
  text.textTemplate = ForeignRtf("<TextObject>");
  text.plainText = text.wideText = "Lot 4711";
  text.textFont.SetFaceName(kForeignFace);
  text.textFont.height = 18;
  for (CLabelObject* barcode : {&ean, &code128}) {
    barcode->hrFont.SetFaceName(kForeignFace);
    barcode->hrFont.height = 110 * 20;  // beyond the size list
    barcode->hrFont.weight = 700;
  }
  code128.hrAlignment = 3;
  for (CLabelObject* shape : {&rectangle, &ellipse, &line}) {
    shape->lineThicknessIndex = 20;  // beyond "20 pt", the list's last
    shape->lineStyle = 9;
  }
  rectangle.fillPattern = 70;
  // As their maker's screen showed them.
  d.Paint();
}

TEST(PropertiesOkKeepsLabel, OkOnEveryPageOfEveryKindSavesTheFileAsOpened) {
  testing::TempFolder temp;
  const std::string opened = temp / "foreign.lbx", saved = temp / "saved.lbx";
  {
    Designer maker;
    MakeForeignLabel(maker);
    ASSERT_TRUE(maker.f.doc.OnSaveDocument(opened));
  }
  Designer d;
  ASSERT_TRUE(d.f.doc.OnOpenDocument(opened));
  d.Paint();
  std::vector<uint8_t> before = testing::ReadFile(opened);
  ASSERT_FALSE(before.empty());
  LabelState& label = d.f.view.State();
  ASSERT_EQ(label.objects.size(), 7u);
  for (size_t i = 0; i < label.objects.size(); ++i) {
    SCOPED_TRACE("object " + std::to_string(i));
    d.Properties(*label.objects[i]);
    ASSERT_TRUE(d.f.doc.OnSaveDocument(saved));
    const std::vector<uint8_t> after = testing::ReadFile(saved);
    size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
    EXPECT_EQ(at, std::max(before.size(), after.size()))
        << "the file changed from byte " << at << " after OK on " << ::testing::PrintToString(d.shown);
    // The next object's sheet is judged by its own changes.
    before = after;
  }
}

// The label as the design screen shows it, at a printer's resolution.
std::vector<uint32_t> ScreenPixels(Designer& d) {
  d.f.view.OnSize(960, 720);
  Bitmap bitmap(960, 720, 300.0, 300.0);
  Graphics g(bitmap);
  d.f.view.OnDraw(g);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    for (int x = 0; x < bitmap.GetWidth(); ++x) pixels.push_back(bitmap.GetPixel(x, y).GetValue());
  return pixels;
}

// Labels another program stored, unconfirmed by this one: every page of the object's sheet shown, then OK or
// Cancel, stores nothing and shows nothing else.
TEST(PropertiesOkKeepsLabel, EveryPageShownThenOkOrCancelLeavesAnotherWritersLabelAsItWas) {
  testing::TempFolder temp;
  testing::WriteForeignCorpusData(temp.path());
  for (const testing::ForeignCorpusRow& row : testing::ForeignCorpus(temp.path())) {
    for (const int32_t button : {kSheetOk, kSheetCancel}) {
      SCOPED_TRACE(row.name + (button == kSheetOk ? ", OK" : ", Cancel"));
      const std::string opened = temp / "foreign.lbx", reference = temp / "reference.lbx", saved = temp / "saved.lbx";
      const std::vector<uint8_t> written = testing::WriteForeignLabel(testing::ForeignLabelOf(row.object));
      testing::WriteFileBytes(opened, std::string(written.begin(), written.end()));
      Designer d;
      ASSERT_TRUE(d.f.doc.OnOpenDocument(opened));
      ASSERT_EQ(d.f.view.State().objects.size(), 1u);
      const std::vector<uint32_t> before = ScreenPixels(d);
      ASSERT_TRUE(d.f.doc.OnSaveDocument(reference));

      d.Properties(*d.f.view.State().objects[0], [&](CPropertySheet& sheet) { sheet.PressButton(button); });
      if (d.sheetShown) {
        EXPECT_EQ(d.closedWithOk, button == kSheetOk) << "the sheet's checks accept what another program stored";
      }
      EXPECT_FALSE(d.f.doc.IsModified());
      EXPECT_FALSE(d.f.view.CanUndo());
      ASSERT_TRUE(d.f.doc.OnSaveDocument(saved));
      EXPECT_EQ(testing::DescribeFieldDifferences(testing::ReadFile(reference), testing::ReadFile(saved)), "")
          << "after showing " << ::testing::PrintToString(d.shown);
      EXPECT_TRUE(ScreenPixels(d) == before) << "the screen changed after showing "
                                             << ::testing::PrintToString(d.shown);
    }
  }
}

// The fields a saved file's object differs in from the reference, by name ("fillColor", "left").
std::set<std::string> ChangedFields(const std::string& differences) {
  std::set<std::string> fields;
  std::istringstream lines(differences);
  for (std::string line; std::getline(lines, line);) {
    const size_t kind = line.find(") "), colon = line.find(':', kind);
    if (kind != std::string::npos && colon != std::string::npos) fields.insert(line.substr(kind + 2, colon - kind - 2));
  }
  return fields;
}

// One control changed on another program's symbol, every page shown: OK stores that control's value, and what it
// governs, alone; every other value stays as the other program stored it.
TEST(PropertiesOkKeepsLabel, OneControlChangedOnAnotherWritersSymbolStoresItAlone) {
  struct Change {
    const char* name;
    std::function<void(CPropertySheet&)> make;
    std::set<std::string> fields;  // those it may write; the first must change
  };
  const Change changes[] = {
      {"the bar colour picked",
       [](CPropertySheet& sheet) {
         for (int i = 0; i < sheet.Pages().Count(); ++i)
           if (auto* colour = dynamic_cast<CBarcodeColorPS*>(&sheet.Pages().Page(i)))
             colour->barColour.colorRef = colour->barColour.colorRef == 0x2040C0 ? 0x2040C1 : 0x2040C0;
       },
       {"fillColor"}},
      {"the left typed a tenth of an inch further",
       [](CPropertySheet& sheet) {
         for (int i = 0; i < sheet.Pages().Count(); ++i)
           if (auto* dimension = dynamic_cast<CBarcodeDimensionPS*>(&sheet.Pages().Page(i))) {
             char left[32];
             std::snprintf(left, sizeof left, "%.4f", dimension->left.GetDouble() + 0.1);
             dimension->left.SetText(left);
           }
       },
       {"left", "enteredLeft", "enteredTop", "enteredUnit"}},
  };
  testing::TempFolder temp;
  testing::WriteForeignCorpusData(temp.path());
  for (const testing::ForeignCorpusRow& row : testing::ForeignCorpus(temp.path())) {
    if (std::get<int64_t>(row.object.GetField("kind").Get()) != testing::foreignBarcode) continue;
    for (const Change& change : changes) {
      SCOPED_TRACE(row.name + ", " + change.name);
      const std::string opened = temp / "foreign.lbx", reference = temp / "reference.lbx", saved = temp / "saved.lbx";
      const std::vector<uint8_t> written = testing::WriteForeignLabel(testing::ForeignLabelOf(row.object));
      testing::WriteFileBytes(opened, std::string(written.begin(), written.end()));
      Designer d;
      ASSERT_TRUE(d.f.doc.OnOpenDocument(opened));
      // Repainted until its box stays: a stretched symbol's screen fit may take a second drawing to settle,
      // which a repaint of the same picture keeps from happening until anything is edited.
      for (int repaint = 0; repaint < 4; ++repaint) {
        const CLabelObject& o = *d.f.view.State().objects[0];
        const std::array<int32_t, 4> box = {o.left, o.top, o.width, o.height};
        d.Paint();
        ScreenPixels(d);
        if (box == std::array<int32_t, 4>{o.left, o.top, o.width, o.height}) break;
      }
      ASSERT_TRUE(d.f.doc.OnSaveDocument(reference));
      d.Properties(*d.f.view.State().objects[0], [&](CPropertySheet& sheet) {
        change.make(sheet);
        sheet.PressButton(kSheetOk);
      });
      ASSERT_TRUE(d.closedWithOk);
      ScreenPixels(d);
      EXPECT_TRUE(d.f.doc.IsModified());
      ASSERT_TRUE(d.f.doc.OnSaveDocument(saved));
      const std::string differences = testing::DescribeFieldDifferences(testing::ReadFile(reference),
                                                                        testing::ReadFile(saved));
      const std::set<std::string> fields = ChangedFields(differences);
      EXPECT_TRUE(fields.count(*change.fields.begin())) << differences;
      for (const std::string& field : fields) EXPECT_TRUE(change.fields.count(field)) << differences;
    }
  }
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

template <class Page>
Page* FindPage(CPropertySheet& sheet) {
  for (int i = 0; i < sheet.Pages().Count(); ++i)
    if (auto* page = dynamic_cast<Page*>(&sheet.Pages().Page(i))) {
      EXPECT_TRUE(sheet.Pages().Activate(i));
      return page;
    }
  ADD_FAILURE() << "no such page";
  return nullptr;
}

// One control changed on one page of an object another program stored: OK stores what that control governs and
// leaves every other value as the other program stored it, whichever pages were shown besides.
TEST(PropertiesOkKeepsLabel, OneControlChangedStoresWhatItGovernsAndNothingElse) {
  testing::TempFolder temp;
  testing::WriteForeignCorpusData(temp.path());
  std::map<std::string, testing::ForeignObject> corpus;
  for (testing::ForeignCorpusRow& row : testing::ForeignCorpus(temp.path())) corpus.emplace(row.name, row.object);
  struct Case {
    const char* row;
    const char* change;
    std::function<void(CPropertySheet&)> play;
    std::set<std::string> governed;
  } cases[] = {
      {"ellipse stored with a negative width", "a fill colour picked",
       [](CPropertySheet& sheet) { FindPage<CFillPS>(sheet)->fillColour.colorRef = 0x3070B0; }, {"fillColor"}},
      {"rectangle with a hatched fill", "a border thickness chosen",
       [](CPropertySheet& sheet) { FindPage<CBorderPS>(sheet)->thickness.Select(6); }, {"lineThicknessIndex"}},
      {"line", "a line colour picked",
       [](CPropertySheet& sheet) { FindPage<CLineBorderPS>(sheet)->colour.colorRef = 0x3070B0; }, {"lineColor"}},
      // Typed on the Dimension page, a turned text's left moves it across and nothing else: its top, stored
      // with its height negative, stays (it went down by its height at every OK).
      {"text turned 90 degrees, its height negative", "a left typed",
       [](CPropertySheet& sheet) {
         auto* page = FindPage<CDimensionPS>(sheet);
         page->left.SetText("3");
       },
       {"left", "enteredLeft", "enteredTop", "enteredUnit"}},
      {"rich text in Segoe UI, its box stored upward", "a top typed",
       [](CPropertySheet& sheet) { FindPage<CDimensionPS>(sheet)->top.SetText("1"); },
       {"top", "enteredLeft", "enteredTop", "enteredUnit"}},
      // A counter in a face this machine lacks, counting past what its digit shows: its face, weight 0 and
      // maximum stay.
      {"counter in MS Gothic, its maximum wider than its digits", "a text colour picked on the Text page",
       [](CPropertySheet& sheet) {
         CTextTextPS* page = FindPage<CTextTextPS>(sheet);
         page->Editor().Buffer().SetSel(0, -1);
         CTextFormatToolbar& bar = page->m_toolbar;
         bar.textColour.colorRef = 0x0000C0;
         bar.OnTextColour();
       },
       {"textColor", "textTemplate"}},
      {"counter in MS Gothic, its maximum wider than its digits", "words added on the Text page",
       [](CPropertySheet& sheet) {
         RichTextBuffer& words = FindPage<CTextTextPS>(sheet)->Editor().Buffer();
         const int32_t end = int32_t(std::string("<TextObject>").size());
         words.SetSel(end, end);
         words.ReplaceSel(" pcs");
       },
       {"plainText", "wideText", "textTemplate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + ", " + c.change);
    const std::string opened = temp / "foreign.lbx", reference = temp / "reference.lbx", saved = temp / "saved.lbx";
    const std::vector<uint8_t> written = testing::WriteForeignLabel(testing::ForeignLabelOf(corpus.at(c.row)));
    testing::WriteFileBytes(opened, std::string(written.begin(), written.end()));
    Designer d;
    ASSERT_TRUE(d.f.doc.OnOpenDocument(opened));
    ScreenPixels(d);
    ASSERT_TRUE(d.f.doc.OnSaveDocument(reference));
    const int32_t top = d.f.view.State().objects[0]->top;
    d.Properties(*d.f.view.State().objects[0], [&](CPropertySheet& sheet) {
      c.play(sheet);
      sheet.PressButton(kSheetOk);
    });
    EXPECT_TRUE(d.f.doc.IsModified());
    EXPECT_TRUE(d.f.view.CanUndo());
    ASSERT_TRUE(d.f.doc.OnSaveDocument(saved));
    const std::string differences =
        testing::DescribeFieldDifferences(testing::ReadFile(reference), testing::ReadFile(saved));
    const std::set<std::string> changed = ChangedFields(differences);
    for (const std::string& field : changed)
      EXPECT_TRUE(c.governed.count(field)) << field << " changed:\n" << differences;
    EXPECT_FALSE(changed.empty()) << "the change was not stored:\n" << differences;
    if (!c.governed.count("top")) {
      EXPECT_EQ(d.f.view.State().objects[0]->top, top);
    }
  }
}

}  // namespace
}  // namespace zt
