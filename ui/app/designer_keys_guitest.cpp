// The designer by keys and by pointer as a user meets it: the built program on the test's display under the
// window manager, driven through the X server, each effect read from the file it saves or from the screen.
// Property sheets take typing where they open, Tab moves on, Return reaches OK; database fields go where the
// caret is; a new symbol starts from the label's data source; dialogs fit the screen and their letters are their
// own; Thai field names keep their marks in Select Fields; the bars follow a selection made by a right click.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/hostile_files_testing.h"
#include "barcode/symbology_table.h"
#include "model/database_link.h"
#include "model/label_file.h"
#include "platform/graphics/bitmap.h"
#include "print/print_label_testing.h"
#include "render/richtext/rich_text_buffer.h"
#include "testsupport/decode.h"
#include "testsupport/file_bytes.h"
#include "testsupport/graphics_capture.h"
#include "ui/app/designer_program_testing.h"
#include "ui/app/program_driver_testing.h"
#include "ui/framework/dialog_font.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr const char* kBarcodeSheet = "Barcode Properties";
constexpr const char* kTextSheet = "Text Properties";

// A red rectangle of 1440 x 720 twips at (720, -720): where the screen shows it tells where any point of the
// label lies.
struct LabelOnScreen {
  PixelBox red;
  double perTwip = 0;
  std::pair<int, int> At(double x, double y) const {
    return {red.left + int((x - 720) * perTwip), red.top + int((-y - 720) * perTwip)};
  }
};

::testing::AssertionResult FindLabel(ProgramDriver& p, Window main, LabelOnScreen& where) {
  where.red = AwaitWholeRed(p, main, 1440, 720);
  if (where.red.Empty()) return ::testing::AssertionFailure() << "the red rectangle never showed whole";
  where.perTwip = (where.red.right - where.red.left + 1) / 1440.0;
  return ::testing::AssertionSuccess();
}

// Code 128 of typed data "OLD1" at (720, -2160).
std::unique_ptr<CLabelObject> TypedBarcode() {
  auto barcode = testing::Code128Object(720, -2160, 3000, -1000, 30, sourceUserInput);
  barcode->data = "OLD1";
  return barcode;
}

constexpr const char* kRtfHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs24 ";

// A typed text "Old" at (720, -2160), 2 in wide.
std::unique_ptr<CLabelObject> OldText() {
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->left = 720, text->top = -2160, text->width = 2880, text->height = -360;
  text->text = std::string(kRtfHead) + "Old\\par}";
  text->textFitMode = 1;
  text->wordWrap = 1;
  return text;
}

// The letters of a text's rich text.
std::string TextOf(const std::string& rtf) {
  RichTextBuffer buffer;
  buffer.SetRTF(rtf);
  buffer.SetSel(0, -1);
  return buffer.GetSelText();
}

// Saves the label by Ctrl+S and reads back what the file holds.
::testing::AssertionResult SaveAndRead(Designer& d, const std::string& path, LabelState& saved) {
  if (auto ready = d.TakesKeys(kMainTitle); !ready) return ready;
  const auto before = fs::last_write_time(path);
  d.p.Keys("ctrl+s");
  if (!ReadWhenSaved(path, before, saved)) return ::testing::AssertionFailure() << "Ctrl+S did not save the label";
  return ::testing::AssertionSuccess();
}

void Exit(Designer& d) {
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  d.p.Keys("alt+f x");
  if (AwaitMessage(d.p, d.p.WindowTitled(kMainTitle), 5s)) d.p.Keys("alt+n");
  EXPECT_TRUE(d.p.AwaitEnd());
}

// A 4 x 6 in label with the objects given, as its file holds it.
std::vector<uint8_t> LabelWith(std::unique_ptr<CLabelObject> first, std::unique_ptr<CLabelObject> second = nullptr) {
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(std::move(first));
  if (second) objects.push_back(std::move(second));
  return LabelOfSize(4, 6, std::move(objects));
}

// The program started on label.lbx of its folder, holding these bytes, past its start-up with the keys.
::testing::AssertionResult StartOn(Designer& d, const std::vector<uint8_t>& label) {
  if (!d.p.Connected()) return ::testing::AssertionFailure() << "no display";
  testing::WriteBytes(d.p.Folder() / "label.lbx", label);
  if (!d.p.Start({d.p.Folder() / "label.lbx"})) return ::testing::AssertionFailure() << "the program did not start";
  return d.StartUp(true);
}

// Barcode Properties opened by Return, by a double click and by Edit > Properties each takes what is typed into
// its data at once, and Return closes it with that data.
TEST(DesignerKeys, BarcodePropertiesTakeTypedDataWhereverTheyAreOpenedFrom) {
  ProgramDriver program;
  Designer d(program);
  // The red rectangle places the symbol on the screen.
  ASSERT_TRUE(StartOn(d, LabelWith(RedRectangle(720, -720, 1440, -720), TypedBarcode())));
  const std::string path = program.Folder() / "label.lbx";
  const Window main = program.WindowTitled(kMainTitle);
  // Where the label shows now: each click is placed from a fresh look, as the window may still settle.
  LabelOnScreen now;
  const auto look = [&] { return FindLabel(program, main, now); };
  const auto symbol = [&] { return now.At(720 + 300, -2160 - 500); };

  struct Opening {
    const char* name;
    std::function<::testing::AssertionResult()> open;
    const char* typed;
  };
  const std::vector<Opening> openings = {
      {"Return on the selected symbol",
       [&] {
         // Return once the handles show that the click took, as a user sees it before pressing Return; a click
         // placed from a look at a window still settling is placed again from a fresh look.
         for (int tries = 0; tries < 3; ++tries) {
           if (!look()) return ::testing::AssertionFailure() << "the label left the screen";
           const auto [atX, atY] = symbol();
           program.Click(main, atX, atY);
           if (testing::Eventually([&] { return !FindColour(program.Picture(main), 0, 255, 0).Empty(); }, 10s)) {
             program.Keys("Return");
             return ::testing::AssertionSuccess();
           }
         }
         return ::testing::AssertionFailure() << "the click did not select the symbol";
       },
       "RETURN1"},
      {"a double click",
       [&] {
         if (!look()) return ::testing::AssertionFailure() << "the label left the screen";
         program.Click(main, now.red.CentreX(), now.red.CentreY());
         const auto [atX, atY] = symbol();
         program.DoubleClick(main, atX, atY);
         return ::testing::AssertionSuccess();
       },
       "DOUBLE2"},
      {"Edit > Properties",
       [&] {
         if (!look()) return ::testing::AssertionFailure() << "the label left the screen";
         const auto [atX, atY] = symbol();
         program.Click(main, atX, atY);
         return Choose(d, "Edit>Properties");
       },
       "MENU3"},
  };
  for (const Opening& opening : openings) {
    SCOPED_TRACE(opening.name);
    ASSERT_TRUE(d.TakesKeys(kMainTitle));
    ASSERT_TRUE(opening.open());
    ASSERT_TRUE(d.TakesKeys(kBarcodeSheet));
    program.Keys("ctrl+a");
    program.Type(opening.typed);
    program.Keys("Return");
    ASSERT_TRUE(d.Gone(kBarcodeSheet)) << "Return did not close the sheet";
    LabelState saved;
    ASSERT_TRUE(SaveAndRead(d, path, saved));
    ASSERT_EQ(saved.objects.size(), 2u);
    EXPECT_EQ(saved.objects[1]->data, opening.typed) << "what was typed did not reach the symbol's data";
  }
  Exit(d);
}

// Tab from the data, past Insert Special Character, to the Field Name: what is typed there stays there, letter
// after letter, and does not wander into the data as the page shows each change.
TEST(DesignerKeys, TypingInTheFieldNameStaysThere) {
  ProgramDriver program;
  Designer d(program);
  ASSERT_TRUE(StartOn(d, LabelWith(TypedBarcode())));
  const std::string path = program.Folder() / "label.lbx";
  program.Keys("Tab Return");
  ASSERT_TRUE(d.TakesKeys(kBarcodeSheet));
  program.Keys("Tab Tab");
  program.Type("Lot42");
  program.Keys("Return");
  ASSERT_TRUE(d.Gone(kBarcodeSheet));
  LabelState saved;
  ASSERT_TRUE(SaveAndRead(d, path, saved));
  ASSERT_EQ(saved.objects.size(), 1u);
  EXPECT_EQ(saved.objects[0]->fieldName, "Lot42");
  EXPECT_EQ(saved.objects[0]->data, "OLD1");
  Exit(d);
}

// On the Text page the typing goes into the text, where Return starts a paragraph; Tab leaves it for the next
// control without a TAB in the text, Ctrl+Tab puts one in, and Return on the control Tab reached presses OK.
TEST(DesignerKeys, TabLeavesTheTextAndReturnPressesOk) {
  ProgramDriver program;
  Designer d(program);
  ASSERT_TRUE(StartOn(d, LabelWith(OldText())));
  const std::string path = program.Folder() / "label.lbx";
  program.Keys("Tab Return");
  ASSERT_TRUE(d.TakesKeys(kTextSheet));
  program.Keys("ctrl+a");
  program.Type("Lot");
  // Return in the text starts a paragraph.
  program.Keys("Return");
  program.Type("A");
  program.Keys("ctrl+Tab");
  program.Type("42");
  program.Keys("Tab");
  program.Keys("Return");
  ASSERT_TRUE(d.Gone(kTextSheet)) << "Return after Tab did not close the sheet";
  LabelState saved;
  ASSERT_TRUE(SaveAndRead(d, path, saved));
  ASSERT_EQ(saved.objects.size(), 1u);
  EXPECT_EQ(TextOf(saved.objects[0]->text), "Lot\rA\t42");
  Exit(d);
}

// A folder with items.csv (GTIN, Expiry, Lot) and its schema; the connection of a label object to it.
CConnectionRecord ItemsCsv(const std::string& folder) {
  std::ofstream(folder + "/items.csv") << "GTIN,Expiry,Lot\n09501101530003,261231,A1\n";
  std::ofstream(folder + "/schema.ini") << "[items.csv]\nFormat=CSVDelimited\nColNameHeader=True\n";
  CConnectionRecord c;
  c.kind = connectionText;
  c.filePath = folder;
  c.connectionString =
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + ";Extended Properties=\"text;HDR=Yes;FMT=Delimited\"";
  c.recordSource = 0;
  c.tableName = "items#csv";
  c.impliedTable = "items#csv";
  c.fieldTextInUse = 1;
  return c;
}

// Insert DB Fields on the Data page puts the field where the caret was and leaves the caret after it: what is
// typed next follows the field and replaces nothing.
TEST(DesignerKeys, InsertDbFieldsLeavesTheCaretAfterTheField) {
  ProgramDriver program;
  Designer d(program);
  const std::string folder = program.Folder().path(), path = folder + "/label.lbx";
  auto barcode = testing::Code128Object(720, -2160, 3000, -1000, 30, sourceDatabase);
  barcode->connection = ItemsCsv(folder);
  barcode->connection.fieldText = "(01)[[GTIN]](17)[[Expiry]]";
  ASSERT_TRUE(StartOn(d, LabelWith(std::move(barcode))));
  program.Keys("Tab Return");
  ASSERT_TRUE(d.TakesKeys(kBarcodeSheet));
  // The data opens with the keys: to its end, an AI typed, then Tab to Insert DB Fields, pressed by Space.
  program.Keys("End");
  program.Type("(10)");
  program.Keys("Tab space");
  ASSERT_TRUE(d.TakesKeys("Select Fields"));
  // Lot, the last field, inserted by Return.
  program.Keys("End Return");
  ASSERT_TRUE(d.Gone("Select Fields"));
  ASSERT_TRUE(d.TakesKeys(kBarcodeSheet));
  program.Type("(21)");
  program.Keys("Return");
  ASSERT_TRUE(d.Gone(kBarcodeSheet));
  LabelState saved;
  ASSERT_TRUE(SaveAndRead(d, path, saved));
  ASSERT_EQ(saved.objects.size(), 1u);
  EXPECT_EQ(saved.objects[0]->connection.fieldText, "(01)[[GTIN]](17)[[Expiry]](10)[[Lot]](21)");
  Exit(d);
}

// What the window shows once it stays the same in two looks; invalid when it does not settle.
testing::ScreenPicture SettledPicture(ProgramDriver& p, Window window) {
  testing::ScreenPicture last, now;
  const bool settled = testing::Eventually([&] {
    now = p.Picture(window);
    const bool same = now.Valid() && last.Valid() && now.rgb == last.rgb;
    last = now;
    if (!same) std::this_thread::sleep_for(100ms);
    return same;
  });
  return settled ? now : testing::ScreenPicture{};
}

// The rows above `below` in which two pictures of the window differ.
std::vector<int> DifferingRows(const testing::ScreenPicture& a, const testing::ScreenPicture& b, int below) {
  std::vector<int> rows;
  if (a.width != b.width || a.height != b.height) return rows;
  const size_t stride = size_t(a.width) * 3;
  for (int y = 0; y < std::min(below, a.height); ++y)
    if (!std::equal(a.rgb.begin() + y * stride, a.rgb.begin() + (y + 1) * stride, b.rgb.begin() + y * stride))
      rows.push_back(y);
  return rows;
}

bool SameRows(const testing::ScreenPicture& a, const testing::ScreenPicture& b, const std::vector<int>& rows) {
  if (a.width != b.width || a.height != b.height) return false;
  const size_t stride = size_t(a.width) * 3;
  for (int y : rows)
    if (!std::equal(a.rgb.begin() + y * stride, a.rgb.begin() + (y + 1) * stride, b.rgb.begin() + y * stride))
      return false;
  return true;
}

// The ink of a grey image below `top` and above `bottom`: its first and last inked rows, {-1, -1} when none.
std::pair<int, int> InkRows(const GreyImage& image, int top, int bottom) {
  std::pair<int, int> rows{-1, -1};
  for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.pixels[size_t(y) * size_t(image.width) + size_t(x)] < 100) {
        if (rows.first < 0) rows.first = y;
        rows.second = y;
        break;
      }
  return rows;
}

// The bands of an image between the rules of a list: rows where a long stretch of pixels is one light grey.
std::vector<std::pair<int, int>> BandsBetweenRules(const GreyImage& image) {
  std::vector<int> rules;
  for (int y = 0; y < image.height; ++y) {
    int run = 0, longest = 0;
    for (int x = 1; x < image.width; ++x) {
      const uint8_t here = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
      const uint8_t before = image.pixels[size_t(y) * size_t(image.width) + size_t(x - 1)];
      run = here == before && here >= 100 && here < 250 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest >= 200) rules.push_back(y);
  }
  std::vector<std::pair<int, int>> bands;
  for (size_t i = 1; i < rules.size(); ++i)
    if (rules[i] - rules[i - 1] > 4) bands.emplace_back(rules[i - 1] + 1, rules[i] - 1);
  return bands;
}

// Field names of a CSV file in Thai keep their marks above and below inside their rows of Select Fields, on a
// laptop's screen: each name's ink is as tall as pango-view draws it in the list's font, and stays off the rules.
TEST(DesignerKeys, SelectFieldsRowsHoldTheMarksOfThaiNames) {
  if (std::system("pango-view --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "pango-view is not installed";
  const std::vector<std::string> names = {"\u0E0A\u0E37\u0E48\u0E2D\u0E1C\u0E39\u0E49\u0E43\u0E0A\u0E49",
                                          "\u0E1B\u0E35\u0E48", "\u0E24\u0E45\u0E29\u0E35"};
  testing::OwnDisplay screen(1366, 768, true, 40);
  ASSERT_FALSE(screen.Name().empty()) << "no screen of the test's own (Xvfb and openbox)";
  ProgramDriver program(screen.Name());
  Designer d(program);
  const std::string folder = program.Folder().path();
  auto barcode = testing::Code128Object(720, -2160, 3000, -1000, 30, sourceDatabase);
  barcode->connection = ItemsCsv(folder);
  std::ofstream(folder + "/items.csv") << "Lot," << names[0] << "," << names[1] << "," << names[2] << "\nA1,1,2,3\n";
  barcode->connection.fieldText = "[[Lot]]";
  ASSERT_TRUE(StartOn(d, LabelWith(std::move(barcode))));
  program.Keys("Tab Return");
  ASSERT_TRUE(d.TakesKeys(kBarcodeSheet));
  program.Keys("End Tab space");
  ASSERT_TRUE(d.TakesKeys("Select Fields"));
  const testing::ScreenPicture picture = SettledPicture(program, program.WindowTitled("Select Fields"));
  ASSERT_TRUE(picture.Valid());
  ASSERT_TRUE(d.Answer("Select Fields", "Escape"));
  // The sheet has the keys again only once the list's window is gone; an Escape before would reach nothing.
  ASSERT_TRUE(d.Answer(kBarcodeSheet, "Escape"));
  Exit(d);

  // The list's font as the program makes it, for pango-view.
  std::string font;
  {
    const char* argv[] = {"zentagra"};
    const std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(runtime, nullptr) << "no display for the toolkit";
    auto* probe = new wxFrame(nullptr, wxID_ANY, "font");
    new wxPanel(probe);
    wxFont dialogFont;
    ApplyDialogFont(probe, dialogFont, 13);
    font = dialogFont.GetNativeFontInfoDesc().utf8_string();
    probe->Destroy();
  }
  const GreyImage grey = picture.Grey();
  std::vector<std::pair<int, int>> rows;
  for (const auto& band : BandsBetweenRules(grey))
    if (InkRows(grey, band.first, band.second + 1).first >= 0) rows.push_back(band);
  // The column's title, then the three names below Lot (selected, between no rules), each between its rules.
  ASSERT_GE(rows.size(), 1 + names.size()) << "the rows of the list are not found";
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const std::pair<int, int> row = rows[1 + i];
    const std::pair<int, int> ink = InkRows(grey, row.first, row.second + 1);
    const std::string text = folder + "/name.txt", png = folder + "/name.png";
    testing::WriteBytes(text, std::vector<uint8_t>(names[i].begin(), names[i].end()));
    // Hinted fully, as the screen draws them.
    const std::string command =
        "pango-view -q --margin=0 --hinting=full --font='" + font + "' -o '" + png + "' '" + text + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::unique_ptr<Bitmap> drawn = Bitmap::FromFile(png);
    ASSERT_NE(drawn, nullptr);
    const GreyImage reference = testing::ToGrey(*drawn);
    const std::pair<int, int> want = InkRows(reference, 0, reference.height);
    ASSERT_GE(want.first, 0);
    EXPECT_GT(ink.first, row.first) << "the marks above reach the rule";
    EXPECT_LT(ink.second, row.second) << "the marks below reach the rule";
    EXPECT_GE(ink.second - ink.first, want.second - want.first - 1)
        << "the row shows " << ink.second - ink.first + 1 << " rows of ink, pango-view "
        << want.second - want.first + 1;
  }
}

// A right click on a text while a rectangle is selected selects the text; when its menu closes without a choice
// the font and property bars show the text's settings, as they do when the text is selected by a left click.
TEST(DesignerKeys, TheBarsFollowASelectionByRightClick) {
  ProgramDriver program;
  Designer d(program);
  ASSERT_TRUE(StartOn(d, LabelWith(RedRectangle(720, -720, 1440, -720), OldText())));
  const Window main = program.WindowTitled(kMainTitle);
  LabelOnScreen label;
  ASSERT_TRUE(FindLabel(program, main, label));
  const auto [tx, ty] = label.At(720 + 300, -2160 - 150);

  program.Click(main, tx, ty);
  const testing::ScreenPicture text = SettledPicture(program, main);
  program.Click(main, label.red.CentreX(), label.red.CentreY());
  testing::ScreenPicture rectangle;
  std::vector<int> bars;
  // The bars lie above the label: the rows there that a text and a rectangle show apart.
  ASSERT_TRUE(testing::Eventually([&] {
    rectangle = SettledPicture(program, main);
    bars = DifferingRows(text, rectangle, label.red.top - 40);
    return !bars.empty();
  })) << "the bars show a text and a rectangle alike";

  program.Click(main, tx, ty, 3);
  ASSERT_TRUE(testing::Eventually([&] { return program.OpenMenus() > 0; })) << "no menu opened";
  program.Keys("Escape");
  ASSERT_TRUE(testing::Eventually([&] { return program.OpenMenus() == 0; }));
  testing::ScreenPicture shown;
  const bool followed = testing::Eventually([&] {
    shown = program.Picture(main);
    return SameRows(shown, text, bars);
  });
  if (!followed) shown.SavePpm("bars-after-right-click.ppm");
  EXPECT_TRUE(followed) << "the bars do not show the text selected by the right click (kept in "
                           "bars-after-right-click.ppm)";
  EXPECT_FALSE(SameRows(shown, rectangle, bars)) << "the bars still show the rectangle";
  Exit(d);
}

// A window of the program with the keys that is none of those titled; 0 when none comes.
Window AwaitOtherWindow(ProgramDriver& p, const std::vector<std::string>& titles) {
  Window other = 0;
  testing::Eventually([&] {
    const Window active = p.ActiveWindow();
    if (!active || p.WindowProcess(active) != p.Pid()) return false;
    if (std::find(titles.begin(), titles.end(), p.Title(active)) != titles.end()) {
      // A message titled like the program lies over the main window.
      if (p.Title(active) != kMainTitle || active == p.WindowTitled(kMainTitle)) return false;
    }
    other = active;
    return true;
  });
  return other;
}

// A new symbol on a label whose one data source came from Setup Database Connection starts from that source,
// as the label's texts do: the saved symbol reads it.
TEST(DesignerKeys, ANewSymbolStartsFromTheLabelsDataSource) {
  ProgramDriver program;
  Designer d(program);
  const std::string folder = program.Folder().path(), path = folder + "/label.lbx";
  LabelState state = testing::PromptItemLabel();
  state.objects.clear();
  state.objects.push_back(RedRectangle(720, -720, 1440, -720));
  auto link = std::make_unique<CDatabaseLink>();
  link->record = ItemsCsv(folder);
  link->record.fieldNames = {"GTIN", "Expiry", "Lot"};
  link->fieldTableList = {"items#csv", "items#csv", "items#csv"};
  link->tableList = {"items#csv"};
  state.links.push_back(std::move(link));
  ASSERT_TRUE(StartOn(d, testing::LabelFileBytes(state)));
  const Window main = program.WindowTitled(kMainTitle);
  LabelOnScreen label;
  ASSERT_TRUE(FindLabel(program, main, label));
  ASSERT_TRUE(Choose(d, "Insert>Barcode"));
  const auto [x0, y0] = label.At(720, -2160);
  const auto [x1, y1] = label.At(3600, -3600);
  program.Drag(main, x0, y0, x1, y1);
  LabelState saved;
  ASSERT_TRUE(SaveAndRead(d, path, saved));
  ASSERT_EQ(saved.objects.size(), 2u) << "no symbol was drawn";
  const CLabelObject& symbol = *saved.objects[1];
  EXPECT_EQ(symbol.kind, kindBarcode);
  EXPECT_EQ(symbol.connection.connectionString, ItemsCsv(folder).connectionString);
  EXPECT_EQ(symbol.connection.fieldText, "") << "a new symbol takes the source, not a field";
  Exit(d);
}

// OK on a Data page whose symbol reads a field from no source says so and keeps the sheet open; Escape leaves
// the label as it was.
TEST(DesignerKeys, OkRefusesAFieldWithoutItsSource) {
  ProgramDriver program;
  Designer d(program);
  auto barcode = testing::Code128Object(720, -2160, 3000, -1000, 30, sourceDatabase);
  barcode->connection.fieldTextInUse = 1;
  barcode->connection.fieldText = "(01)[[GTIN]]";
  ASSERT_TRUE(StartOn(d, LabelWith(std::move(barcode))));
  program.Keys("Tab Return");
  ASSERT_TRUE(d.TakesKeys(kBarcodeSheet));
  program.Keys("Return");
  const Window message = AwaitOtherWindow(program, {kBarcodeSheet, kMainTitle});
  ASSERT_NE(message, 0u) << "OK said nothing";
  EXPECT_NE(program.WindowTitled(kBarcodeSheet), 0u) << "the sheet closed with a field of no source";
  program.Keys("Return");
  ASSERT_TRUE(d.TakesKeys(kBarcodeSheet)) << "the sheet did not stay open";
  program.Keys("Escape");
  ASSERT_TRUE(d.Gone(kBarcodeSheet));
  Exit(d);
}

// On a 1366 x 768 screen whose panel takes its bottom 40 pixels, Barcode Properties lies whole on the work area,
// its OK, Cancel and Apply in reach: opened on each source's panel, and on each of its pages.
TEST(DesignerKeys, BarcodePropertiesFitTheWorkArea) {
  testing::OwnDisplay screen(1366, 768, true, 40);
  ASSERT_FALSE(screen.Name().empty()) << "no screen of the test's own (Xvfb and openbox)";
  for (const int32_t source : {sourceUserInput, sourceDatabase, sourceCounter, sourcePrompt}) {
    SCOPED_TRACE(source);
    ProgramDriver program(screen.Name());
    Designer d(program);
    auto barcode = testing::Code128Object(720, -2160, 3000, -1000, 30, source);
    barcode->symbology = kSymGS1_128;
    if (source == sourceDatabase) {
      barcode->connection = ItemsCsv(program.Folder().path());
      barcode->connection.fieldText = "(01)[[GTIN]]";
    }
    ASSERT_TRUE(StartOn(d, LabelWith(std::move(barcode))));
    const ProgramDriver::Box area = program.WorkArea();
    ASSERT_EQ(area.height, 728) << "the panel did not take its strip";
    auto whole = [&](const char* where) {
      const ProgramDriver::Box f = program.Frame(program.WindowTitled(kBarcodeSheet));
      return ::testing::AssertionResult(f.width > 0 && f.x >= area.x && f.y >= area.y &&
                                        f.x + f.width <= area.x + area.width &&
                                        f.y + f.height <= area.y + area.height)
             << "the sheet lies at " << f.x << ", " << f.y << ", " << f.width << " x " << f.height << " " << where
             << "; the work area is " << area.width << " x " << area.height;
    };
    program.Keys("Tab Return");
    ASSERT_TRUE(d.TakesKeys(kBarcodeSheet));
    EXPECT_TRUE(whole("as it opens"));
    // Each page in turn, and the Data page again.
    for (int page = 1; page <= 6; ++page) {
      program.Keys("ctrl+Next");
      ASSERT_TRUE(d.TakesKeys(kBarcodeSheet));
      EXPECT_TRUE(whole(("on page " + std::to_string(page % 6 + 1)).c_str()));
    }
    program.Keys("Escape");
    ASSERT_TRUE(d.Gone(kBarcodeSheet));
    Exit(d);
  }
}

// The print dialog by keys: Alt+L ticks Print to file, Alt+O is OK's alone and prints at its first press.
TEST(DesignerKeys, AltOPrintsAtItsFirstPress) {
  ProgramDriver program;
  Designer d(program);
  ASSERT_TRUE(StartOn(d, BarcodeLabel()));
  const std::string pdf = program.Folder() / "printed.pdf";
  ASSERT_TRUE(Choose(d, "File>Print"));
  ASSERT_TRUE(d.TakesKeys("Print"));
  program.Keys("alt+l alt+o");
  ASSERT_TRUE(d.ChooseFile("Print to File", pdf, false)) << "Alt+O did not press OK";
  EXPECT_TRUE(testing::Eventually([&] {
    return FileWritten(pdf) && testing::Decode(testing::RasterisePdf(pdf, 150), "Code128").ok;
  })) << "the label was not printed";
  Exit(d);
}

// Return on the printer list (reached by Alt+N) presses OK, as anywhere else in the Print dialog: it does not
// open the list.
TEST(DesignerKeys, ReturnOnThePrinterListPrints) {
  ProgramDriver program;
  Designer d(program);
  ASSERT_TRUE(StartOn(d, BarcodeLabel()));
  const std::string pdf = program.Folder() / "printed.pdf";
  ASSERT_TRUE(Choose(d, "File>Print"));
  ASSERT_TRUE(d.TakesKeys("Print"));
  program.Keys("alt+l alt+n Return");
  ASSERT_TRUE(d.ChooseFile("Print to File", pdf, false)) << "Return on the printer list did not press OK";
  EXPECT_TRUE(testing::Eventually([&] {
    return FileWritten(pdf) && testing::Decode(testing::RasterisePdf(pdf, 150), "Code128").ok;
  })) << "the label was not printed";
  Exit(d);
}

// Escape puts down a drawing tool armed from the Insert menu: a drag on the label then draws nothing.
TEST(DesignerKeys, EscapePutsDownAnArmedTool) {
  ProgramDriver program;
  Designer d(program);
  ASSERT_TRUE(StartOn(d, LabelWith(RedRectangle(720, -720, 1440, -720))));
  const std::string path = program.Folder() / "label.lbx";
  const Window main = program.WindowTitled(kMainTitle);
  LabelOnScreen label;
  ASSERT_TRUE(FindLabel(program, main, label));
  ASSERT_TRUE(Choose(d, "Insert>Round Rectangle"));
  program.Keys("Escape");
  const auto [x0, y0] = label.At(720, -2160);
  const auto [x1, y1] = label.At(2880, -3600);
  program.Drag(main, x0, y0, x1, y1);
  LabelState saved;
  ASSERT_TRUE(SaveAndRead(d, path, saved));
  EXPECT_EQ(saved.objects.size(), 1u) << "the tool drew after Escape";
  Exit(d);
}

// The label that Window brings to the front takes the keys, and they go on reaching it after a paste: the
// square copied from the other label is pasted, Tab then selects the label's own rectangle, which Delete takes
// away.
TEST(DesignerKeys, KeysReachTheLabelAfterWindowAndAPaste) {
  ProgramDriver program;
  Designer d(program);
  ASSERT_TRUE(StartOn(d, LabelWith(RedRectangle(720, -720, 1440, -720))));
  const std::string first = program.Folder() / "label.lbx", second = program.Folder() / "other.lbx";
  testing::WriteBytes(second, LabelWith(RedRectangle(2160, -1440, 720, -720)));
  ASSERT_TRUE(Choose(d, "File>Open"));
  ASSERT_TRUE(d.ChooseFile("Open", second, true));
  // The other label in front: its rectangle square.
  ASSERT_FALSE(AwaitWholeRed(program, program.WindowTitled(kMainTitle), 720, 720).Empty())
      << "the other label did not come to the front";
  program.Keys("Tab ctrl+c");
  ASSERT_TRUE(d.MenuKeys("alt+w 1", "Window>1"));
  // The first label in front: its rectangle twice as wide as high.
  ASSERT_FALSE(AwaitWholeRed(program, program.WindowTitled(kMainTitle), 1440, 720).Empty())
      << "Window did not bring the first label to the front";
  program.Keys("ctrl+v Tab Delete");
  LabelState saved;
  ASSERT_TRUE(SaveAndRead(d, first, saved));
  ASSERT_EQ(saved.objects.size(), 1u);
  EXPECT_EQ(saved.objects[0]->width, 720) << "Tab after the paste did not reach the label Window brought to the front";
  Exit(d);
}

// After the source changes by keys on the Text page the keys stay on the source list: Escape then leaves the
// text as it was; Up takes a change back, and Return on the page's tab keeps the source shown.
TEST(DesignerKeys, KeysStayOnTheTextSourceAfterItChanges) {
  ProgramDriver program;
  Designer d(program);
  ASSERT_TRUE(StartOn(d, LabelWith(OldText())));
  const std::string path = program.Folder() / "label.lbx";
  struct Step {
    const char* keys;
    int32_t source;
  };
  // The list: User Input, Database, Counter, Prompt, Date.
  // Return on the closed list presses OK, as anywhere else on the sheet.
  const Step steps[] = {{"Down Down Down Escape", sourceUserInput},
                        {"Return", sourceUserInput},
                        {"Down Down Down Up shift+Tab Return", sourceCounter}};
  program.Keys("Tab");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    ASSERT_TRUE(Choose(d, "Edit>Properties"));
    ASSERT_TRUE(d.TakesKeys(kTextSheet));
    // Back from the text along the toolbar to the source list: the size and the face (each a box and its
    // button), the colour, Sym, three alignments, three effects.
    for (int i = 0; i < 13; ++i) program.Keys("shift+Tab");
    program.Keys(step.keys);
    ASSERT_TRUE(d.Gone(kTextSheet)) << "the keys did not reach the sheet";
    LabelState saved;
    ASSERT_TRUE(SaveAndRead(d, path, saved));
    ASSERT_EQ(saved.objects.size(), 1u);
    EXPECT_EQ(saved.objects[0]->dataSource, step.source);
  }
  Exit(d);
}

// Shift+Tab walks the Data page back the way Tab came: from the Data Source to the data, of a typed symbol
// (past the Field Name and Insert Special Character) and of one that reads a data file (past Insert DB Fields).
TEST(DesignerKeys, ShiftTabFromTheDataSourceReachesTheData) {
  for (const int32_t source : {sourceUserInput, sourceDatabase}) {
    SCOPED_TRACE(source);
    ProgramDriver program;
    Designer d(program);
    auto barcode = TypedBarcode();
    if (source == sourceDatabase) {
      barcode->dataSource = sourceDatabase;
      barcode->connection = ItemsCsv(program.Folder().path());
      barcode->connection.fieldText = "[[GTIN]]";
    }
    ASSERT_TRUE(StartOn(d, LabelWith(std::move(barcode))));
    const std::string path = program.Folder() / "label.lbx";
    program.Keys("Tab Return");
    ASSERT_TRUE(d.TakesKeys(kBarcodeSheet));
    program.Keys("Tab Tab Tab");
    program.Keys("shift+Tab shift+Tab shift+Tab");
    program.Keys("ctrl+a");
    program.Type("BACK9");
    program.Keys("Return");
    ASSERT_TRUE(d.Gone(kBarcodeSheet));
    LabelState saved;
    ASSERT_TRUE(SaveAndRead(d, path, saved));
    ASSERT_EQ(saved.objects.size(), 1u);
    const CLabelObject& symbol = *saved.objects[0];
    EXPECT_EQ(source == sourceDatabase ? symbol.connection.fieldText : symbol.data, "BACK9")
        << "Shift+Tab did not come back to the data";
    EXPECT_EQ(symbol.fieldName, "");
    Exit(d);
  }
}

// A size typed into the Text page's size box reaches the text without a choice from its list.
TEST(DesignerKeys, ATypedTextSizeIsApplied) {
  ProgramDriver program;
  Designer d(program);
  ASSERT_TRUE(StartOn(d, LabelWith(OldText())));
  const std::string path = program.Folder() / "label.lbx";
  struct Size {
    const char* typed;
    const char* then;  // from the size box until the sheet closes; empty: a click on OK
    const char* rtf;
  };
  // OK clicked at once, or Return in the box, which leaves the keys in the text, and Tab and Return.
  const Size sizes[] = {{"9", "", "\\fs18"}, {"14", "Return Tab Return", "\\fs28"}};
  program.Keys("Tab");
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.typed);
    ASSERT_TRUE(Choose(d, "Edit>Properties"));
    ASSERT_TRUE(d.TakesKeys(kTextSheet));
    // The whole text, then back to the size box.
    program.Keys("ctrl+a shift+Tab shift+Tab ctrl+a");
    program.Type(size.typed);
    if (*size.then) {
      program.Keys(size.then);
    } else {
      const Window sheet = program.WindowTitled(kTextSheet);
      const PixelBox ok = LowerRightButton(program.Picture(sheet));
      ASSERT_FALSE(ok.Empty()) << "no OK button";
      program.Click(sheet, ok.CentreX(), ok.CentreY());
    }
    ASSERT_TRUE(d.Gone(kTextSheet));
    LabelState saved;
    ASSERT_TRUE(SaveAndRead(d, path, saved));
    ASSERT_EQ(saved.objects.size(), 1u);
    EXPECT_NE(saved.objects[0]->text.find(size.rtf), std::string::npos) << saved.objects[0]->text;
    EXPECT_EQ(TextOf(saved.objects[0]->text), "Old");
  }
  Exit(d);
}

}  // namespace
}  // namespace zt
