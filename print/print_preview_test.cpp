/*
 * Drives PrintPreviewState against a fake view and host and checks what lands on the bitmaps. The
 * Preview fixture installs the host and a message recorder, then fills the view's label with a
 * sheet of 30 labels, three across and ten down. The tests begin a preview, draw pages, crop
 * single cells by their place on the sheet, and either decode the barcode or count dark pixels.
 * The database tests share one pattern: three records fill the first row, the second one is bad,
 * and its cell must be blank while its neighbours print and the reason is told once.
 */
#include "print/print_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/text.h"
#include "barcode/symbology_table.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/print_info.h"
#include "platform/printing/printer_dc.h"
#include "print/en_print_dlg.h"
#include "print/print_job.h"
#include "print/print_job_host.h"
#include "print/print_job_view.h"
#include "print/print_job_view_testing.h"
#include "print/print_label_testing.h"
#include "print/prompt_time_dialog.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/sqlite_exec.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::Crop;
using testing::GreyImage;

// The printer of the job: Letter at 300 dpi with a quarter inch it cannot print at each edge; none when empty.
struct PreviewView : testing::QueueJobView {
  // Mutable because the const JobLabel hands out a reference that callers may change.
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
  void MarkLabelModified() override { ++modified; }
  int32_t RunPreparePrinting(CPrintInfo& info) override {
    ++prepared;
    preparedAsPreview = info.preview;
    // Leaving hasPrinter false gives the failure path: a reason in m_jobError, a zero result and
    // no printer context for Begin.
    if (!hasPrinter) {
      m_jobError = "There is no printer to print on.";
      return 0;
    }
    // The context goes into the view's dialog, where Begin looks for it. At 300 dpi the
    // quarter-inch margins are 75 pixels each.
    PrintDialog()->m_printerDC = std::make_unique<PrinterDC>(PrinterDC::Kind::Pdf, 8.5, 11.0, 300, PaperMargins{0.25, 0.25, 0.25, 0.25});
    return 1;
  }
  // The comma expression counts the call and then returns true, so a prompt would go through but
  // still show up in the count.
  bool PromptOneLabel(int32_t) override { return ++prompts, true; }
  bool hasPrinter = true;
  int prepared = 0, prompts = 0, modified = 0;
  bool preparedAsPreview = false;
};

// An application whose only printer is the name in `printer`; an empty name means there is none,
// and attempts to choose another are refused.
struct FakeHost : PrintJobHost {
  // No spare-document pool on this system: it is always ready.
  bool IsDocumentPoolReady() const override { return true; }
  void FillDocumentPool() override {}
  bool SetCurrentPrinter(const PrinterSettings&) override { return false; }
  int32_t SelectJobPrinter(int32_t, CPrinterList*) override { return 0; }
  bool CurrentPrinterDefaults(PrinterSettings* settings) override {
    if (printer.empty()) return false;
    settings->deviceName = printer;
    return true;
  }
  std::string printer;
};

// Member order matters: the host and the message recorder are installed before the view exists and
// are removed after it is gone. A PrintPreviewState declared after this fixture is destroyed
// first, so its End still finds the view alive.
struct Preview {
  FakeHost host;
  ScopedPrintJobHost installed{host};
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
  PreviewView view;
  explicit Preview(int32_t labels) {
    testing::MakeLetter30(view.label);
    view.label.printOptions.numberOfLabels = labels;
  }
};

// The top-left pixel of a cell of the Letter 30-up sheet drawn at 300 dpi, wherever the printable area begins.
int CellX(int column) { return int((0.1875 + column * 2.75) * 300 + 0.5); }
// Rows are one inch apart, columns 2.75 inches: row 4 starts at 4.5 * 300 = 1350, and column 1 at
// 881.25, which becomes 881.
int CellY(int row) { return int((0.5 + row * 1.0) * 300 + 0.5); }

// The pixels darker than `below` inside the outline of a cell of the sheet's first row.
long InkInCell(const GreyImage& grey, int column, int below) {
  // Six pixels in from the corner skips the outline, which would otherwise count as ink. The
  // height of 288 is the 300-pixel row less six at top and bottom.
  const GreyImage cell = Crop(grey, CellX(column) + 6, CellY(0) + 6, 775, 288);
  return std::count_if(cell.pixels.begin(), cell.pixels.end(), [&](auto v) { return v < below; });
}

// Gives an empty string when nothing decodes, so comparing with "" is how the tests check for a
// cell without a readable barcode.
std::string DecodeCell(const Bitmap& page, int row, int column) {
  const GreyImage grey = testing::ToGrey(page);
  // Inside the cell's outline, which the preview draws round every label.
  const testing::Decoded d = testing::Decode(Crop(grey, CellX(column) + 6, CellY(row) + 6, 775, 288), "Code128");
  return d.ok ? d.text : std::string();
}

TEST(PrintPreview, ShowsTheSheetsOfTheJobPageByPage) {
  // 45 labels at 30 to a sheet make one full sheet and one of 15, hence two pages.
  Preview p(45);
  PrintPreviewState state(p.view);
  ASSERT_TRUE(state.Begin());
  EXPECT_TRUE(p.view.preparedAsPreview);
  EXPECT_EQ(state.PageCount(), 2);
  EXPECT_EQ(state.CurrentPage(), 1);
  EXPECT_FALSE(state.CanPrevPage());
  EXPECT_TRUE(state.CanNextPage());
  const Bitmap* first = state.Page(1, 300.0);
  ASSERT_TRUE(first);
  // The image covers the whole paper, not just the printable area: 8.5 * 300 = 2550 by 11 * 300 =
  // 3300.
  EXPECT_EQ(first->GetWidth(), 2550);
  EXPECT_EQ(first->GetHeight(), 3300);
  EXPECT_EQ(DecodeCell(*first, 0, 0), "000001");
  // Labels run across and then down: row 9, column 2 is 9 * 3 + 2 + 1 = 30, the last on the sheet.
  EXPECT_EQ(DecodeCell(*first, 9, 2), "000030");
  state.NextPage();
  EXPECT_EQ(state.CurrentPage(), 2);
  EXPECT_FALSE(state.CanNextPage());
  EXPECT_TRUE(state.CanPrevPage());
  const Bitmap* second = state.Page(2, 300.0);
  ASSERT_TRUE(second);
  EXPECT_EQ(DecodeCell(*second, 0, 0), "000031");
  // The second sheet starts at 31, so row 4, column 2 holds 30 + 4 * 3 + 3 = 45. The cell after
  // it, at row 5, must be empty.
  EXPECT_EQ(DecodeCell(*second, 4, 2), "000045");
  EXPECT_EQ(DecodeCell(*second, 5, 0), "");
  // Beyond the page count the result is null and the two pages already drawn stay cached.
  EXPECT_EQ(state.Page(3, 300.0), nullptr);
  // Going back shows the first sheet again, as it was.
  state.PrevPage();
  EXPECT_EQ(DecodeCell(*state.Page(1, 300.0), 0, 1), "000002");
  EXPECT_EQ(p.view.prompts, 0);
}

// The cases lie around the sheet limit: 30 labels just fill one page, 45 need two and 61 need
// three.
TEST(PrintPreview, TwoPagesAtATimeOnlyWhenTheJobHasMoreThanOne) {
  const struct {
    int32_t labels;
    bool twoPages;
  } cases[] = {{45, true}, {30, false}, {10, false}, {61, true}};
  for (const auto& c : cases) {
    Preview p(c.labels);
    PrintPreviewState state(p.view);
    ASSERT_TRUE(state.Begin());
    EXPECT_EQ(state.CanChangeNumPages(), c.twoPages) << c.labels;
    EXPECT_EQ(state.NumPageBitmap(), PrintPreviewState::kTwoPagesBitmap);
    // The record starts at 0 and one page is shown, so there is nothing to switch yet.
    EXPECT_FALSE(state.UpdateNumPageButton());
    // For a single-page job this call does nothing, which the next check shows by still finding
    // one page.
    state.ChangeNumPages();
    EXPECT_EQ(state.PagesShown(), c.twoPages ? 2 : 1);
    if (!c.twoPages) continue;
    EXPECT_TRUE(state.UpdateNumPageButton());
    EXPECT_EQ(state.NumPageBitmap(), PrintPreviewState::kOnePageBitmap);
    // With pages 1 and 2 on view, only a third page leaves something to move to, so 61 labels pass
    // and 45 do not.
    EXPECT_EQ(state.CanNextPage(), c.labels > 60);
  }
}

TEST(PrintPreview, ZoomingInShowsOnePageAndZoomingOutBringsBackTwo) {
  Preview p(45);
  PrintPreviewState state(p.view);
  ASSERT_TRUE(state.Begin());
  state.ChangeNumPages();
  const double fit = state.PixelsPerInch(1000, 800, 96.0);
  // Two pages need three gaps of 8, so 1000 - 24 = 976 is shared by 2 * 8.5 = 17 inches, about
  // 57.4. The height would allow (800 - 16) / 11 = 71.3, so the width decides.
  EXPECT_NEAR(fit, (1000 - 24) / 17.0, 0.01);
  EXPECT_FALSE(state.CanZoomOut());
  state.ZoomIn();
  EXPECT_EQ(state.ZoomState(), PrintPreviewState::zoomMiddle);
  EXPECT_EQ(state.PagesShown(), 1);
  EXPECT_FALSE(state.CanChangeNumPages());
  // The picture follows the pages shown when zoomed out.
  EXPECT_TRUE(state.UpdateNumPageButton());
  state.ZoomIn();
  EXPECT_FALSE(state.CanZoomIn());
  // Full zoom ignores the window size and uses the screen's own resolution.
  EXPECT_DOUBLE_EQ(state.PixelsPerInch(1000, 800, 96.0), 96.0);
  // The first step only reaches zoomMiddle, which still shows one page; the second reaches zoomOut
  // and brings the pair back.
  state.ZoomOut();
  state.ZoomOut();
  EXPECT_EQ(state.ZoomState(), PrintPreviewState::zoomOut);
  EXPECT_EQ(state.PagesShown(), 2);
}

TEST(PrintPreview, CountersStayAfterAPreviewAndMoveOnAfterAPrint) {
  Preview p(10);
  // Turns on continued numbering for the objects, so that the print below has a counter to move
  // and the preview has one to leave alone.
  for (auto& o : p.view.label.objects) o->continueNumbering = 1;
  {
    PrintPreviewState state(p.view);
    ASSERT_TRUE(state.Begin());
    ASSERT_TRUE(state.Page(1, 100.0));
    // Ended by hand here; the destructor's second End returns at once because m_begun is already
    // false.
    state.End();
  }
  for (auto& o : p.view.label.objects) EXPECT_EQ(o->counterStartText, "1");
  EXPECT_EQ(p.view.modified, 0);
  PrinterDC dc(PrinterDC::Kind::Pdf, 8.5, 11.0);
  CPrintInfo info;
  ASSERT_EQ(PrintLabelPages(p.view, dc, info, "Labels", ""), 1);
  // The ten labels printed used 1 to 10, so the next job starts at 11. The same label after the
  // preview still said 1.
  for (auto& o : p.view.label.objects) EXPECT_EQ(o->counterStartText, "11");
}

TEST(PrintPreview, PromptObjectsAskNothingAndShowTheLastJobsAnswers) {
  Preview p(3);
  p.view.label.objects.clear();
  auto prompt = testing::Code128Object(144, -100, 3000, -700, 14, sourcePrompt);
  prompt->promptName = "Lot";
  p.view.label.objects.push_back(std::move(prompt));
  // Two answers for three labels: the first two cells show them in order and the third, which has
  // none, shows 0.
  p.view.Job().promptAnswers = {{{"Lot", "LOT7"}}, {{"Lot", "LOT8"}}};
  p.view.Job().firstSequenceNumber = 1;
  int dialogs = 0;
  // Counts every prompt dialog that tries to open; the test ends by requiring that none did.
  CScopedDialogRunner<PromptTimeDlg> runner([&](PromptTimeDlg&) { return ++dialogs, true; });
  PrintPreviewState state(p.view);
  ASSERT_TRUE(state.Begin());
  const Bitmap* page = state.Page(1, 300.0);
  ASSERT_TRUE(page);
  EXPECT_EQ(DecodeCell(*page, 0, 0), "LOT7");
  EXPECT_EQ(DecodeCell(*page, 0, 1), "LOT8");
  EXPECT_EQ(DecodeCell(*page, 0, 2), "0");
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(p.view.prompts, 0);
}

// The preview still shows the sheet of a label whose object takes a field its table lacks, and says which field
// in the line a job would end with.
TEST(PrintPreview, AFieldTheTableLacksIsNamed) {
  testing::TempFolder folder;
  const std::string database = folder / "items.db";
  testing::ExecSql(database, "CREATE TABLE Items (Code VARCHAR(10)); INSERT INTO Items VALUES ('A1');");
  Preview p(3);
  p.view.label.objects.clear();
  auto barcode = testing::Code128Object(144, -100, 3000, -700, 14, sourceDatabase);
  barcode->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
  barcode->connection.tableName = "Items";
  // With 0 the value comes from the single field in fieldName; the GS1 test below sets 1 and
  // builds it from fieldText with [[...]] fields instead.
  barcode->connection.fieldTextInUse = 0;
  barcode->connection.fieldName = "Serial";
  p.view.label.objects.push_back(std::move(barcode));
  PrintPreviewState state(p.view);
  ASSERT_TRUE(state.Begin());
  // The message must be there straight after Begin, before any page is drawn.
  ASSERT_EQ(p.messages.shown.size(), 1u);
  EXPECT_EQ(p.messages.shown[0].text,
            "The table \"Items\" of the data source \"" + database + "\" has no field \"Serial\".");
  EXPECT_EQ(p.messages.shown[0].title, "Print Preview");
  EXPECT_NE(state.Page(1, 100.0), nullptr);
}

// A value that a barcode cannot carry leaves its label blank and is said once, after the page is drawn.
TEST(PrintPreview, ALabelWhoseBarcodeCannotCarryItsDataIsBlankAndSaid) {
  testing::TempFolder folder;
  const std::string database = folder / "cities.db";
  // The second record holds a letter outside Code 128's character set; the records on either side
  // are plain digits.
  testing::ExecSql(database, "CREATE TABLE Cities (Name VARCHAR(20)); INSERT INTO Cities VALUES ('000001'), "
                             "('Gda\u0144sk'), ('000003');");
  Preview p(3);
  p.view.label.objects.clear();
  auto barcode = testing::Code128Object(144, -100, 3000, -700, 14, sourceDatabase);
  barcode->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
  barcode->connection.tableName = "Cities";
  barcode->connection.fieldTextInUse = 0;
  barcode->connection.fieldName = "Name";
  p.view.label.objects.push_back(std::move(barcode));
  PrintPreviewState state(p.view);
  ASSERT_TRUE(state.Begin());
  const Bitmap* page = state.Page(1, 300.0);
  ASSERT_TRUE(page);
  EXPECT_EQ(DecodeCell(*page, 0, 0), "000001");
  EXPECT_EQ(DecodeCell(*page, 0, 1), "");
  EXPECT_EQ(DecodeCell(*page, 0, 2), "000003");
  // Begin and Page show no message themselves; the reason waits until TakeRefusedData is called.
  EXPECT_TRUE(p.messages.shown.empty());
  EXPECT_EQ(state.TakeRefusedData(),
            "Record 2, field \"Name\": \"Gda\u0144sk\": the letter \"\u0144\" cannot be carried by a Code 128 barcode; "
            "the label is not printed.");
  // A second call gives nothing even though the job still holds the text, because the first one
  // set m_refusalTold.
  EXPECT_EQ(state.TakeRefusedData(), "");
}

// A record whose GS1 data cannot print as it is leaves its label empty in the preview, and the window is told
// why once.
TEST(PrintPreview, ALabelWhoseGs1DataIsRefusedStaysEmpty) {
  testing::TempFolder folder;
  const std::string database = folder / "items.db";
  testing::ExecSql(database,
                   "CREATE TABLE Items (GTIN TEXT, Lot TEXT); INSERT INTO Items VALUES ('04012345678901', 'A1'),"
                   "('0401234ABC5678', 'A2'), ('04012345678901', 'A3');");
  Preview p(3);
  p.view.label.objects.clear();
  auto barcode = testing::Code128Object(144, -100, 3000, -700, 14, sourceDatabase);
  barcode->symbology = kSymGS1_128;
  barcode->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
  barcode->connection.tableName = "Items";
  barcode->connection.fieldTextInUse = 1;
  barcode->connection.fieldText = "(01)[[GTIN]](10)[[Lot]]";
  p.view.label.objects.push_back(std::move(barcode));
  PrintPreviewState state(p.view);
  ASSERT_TRUE(state.Begin());
  // Asking before a page is drawn gives nothing and does not use up the one telling, since the
  // flag is set only when there is text to return.
  EXPECT_EQ(state.TakeRefusedData(), "");
  const Bitmap* page = state.Page(1, 300.0);
  ASSERT_TRUE(page);
  // The literal is split after \x1D because a hex escape takes as many hex digits as follow, and
  // "10A1" would be read into it.
  EXPECT_EQ(DecodeCell(*page, 0, 0), "0104012345678901\x1D" "10A1");
  EXPECT_EQ(DecodeCell(*page, 0, 1), "");
  EXPECT_EQ(DecodeCell(*page, 0, 2), "0104012345678901\x1D" "10A3");
  EXPECT_EQ(state.TakeRefusedData(),
            "Record 2, field \"GTIN\": (01) \"0401234ABC5678\" holds \"A\", which (01) cannot carry; the label is not "
            "printed.");
  EXPECT_EQ(state.TakeRefusedData(), "");
}

// A record whose wrapped text its box would cut off leaves its label empty, and the window is told which record
// and why once.
TEST(PrintPreview, ALabelWhoseWrappedTextItsBoxCutsOffStaysEmpty) {
  testing::TempFolder folder;
  const std::string database = folder / "lots.db";
  testing::ExecSql(database, "CREATE TABLE Lots (Lot VARCHAR(40)); INSERT INTO Lots VALUES ('Lot 1'), "
                             "('Batch 2026 Lot 42'), ('Lot 3');");
  Preview p(3);
  p.view.label.objects.clear();
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  // In twips the box is one inch wide and 400 high. The text below is set at \fs32, 16 points or
  // 320 twips, so one line fits and two do not.
  text->left = 144, text->top = -60, text->width = 1440, text->height = -400;
  text->dataSource = sourceDatabase;
  text->text =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\f0\\fs32 [[Lot]]\\par}";
  text->plainText = "[[Lot]]";
  text->textFitMode = 1;
  text->wordWrap = 1;
  text->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
  text->connection.tableName = "Lots";
  p.view.label.objects.push_back(std::move(text));
  PrintPreviewState state(p.view);
  ASSERT_TRUE(state.Begin());
  const Bitmap* page = state.Page(1, 300.0);
  ASSERT_TRUE(page);
  const GreyImage grey = testing::ToGrey(*page);
  auto ink = [&](int column) { return InkInCell(grey, column, 128); };
  EXPECT_GT(ink(0), 100);
  // Not one dark pixel may remain: the label is left out whole, not printed with the lines that
  // fit.
  EXPECT_EQ(ink(1), 0);
  EXPECT_GT(ink(2), 100);
  EXPECT_EQ(state.TakeRefusedData(),
            "Record 2, text \"Batch 2026 Lot 42\": the text needs 3 lines, its box holds 1 line; the label is not "
            "printed.");
  EXPECT_EQ(state.TakeRefusedData(), "");
}

// A record whose picture is cut short leaves its label empty, and the window is told which record, picture and
// why once; the records whose pictures decode show them.
TEST(PrintPreview, ALabelWhosePictureIsDamagedStaysEmpty) {
  testing::TempFolder folder;
  Bitmap dark(60, 60);
  // Each colour channel stays below 40, so the picture's pixels fall well under the limit of 100
  // used for counting ink, even after JPEG rounding.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) dark.SetPixel(x, y, Color(uint8_t(x % 40), uint8_t(y % 40), 20));
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(dark.Encode("image/jpeg", jpeg));
  const std::string good = folder / "good.jpg", cut = folder / "cut.jpg";
  std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
  // Only the first half of the bytes is written, so the file begins as a proper JPEG but stops
  // before its image data is complete.
  std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size() / 2));
  const std::string database = folder / "pictures.db";
  // The records hold file paths, not image data, and the cut file's path is quoted again in the
  // expected reason.
  testing::ExecSql(database, "CREATE TABLE Items (Picture VARCHAR(200)); INSERT INTO Items VALUES ('" + good +
                                 "'), ('" + cut + "'), ('" + good + "');");
  Preview p(3);
  p.view.label.objects.clear();
  auto image = std::make_unique<CLabelObject>();
  image->kind = kindImage;
  image->left = 144, image->top = -60, image->width = 1440, image->height = -1000;
  image->dataSource = sourceDatabase;
  image->connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
  image->connection.tableName = "Items";
  image->connection.fieldTextInUse = 0;
  image->connection.fieldName = "Picture";
  p.view.label.objects.push_back(std::move(image));
  PrintPreviewState state(p.view);
  ASSERT_TRUE(state.Begin());
  const Bitmap* page = state.Page(1, 300.0);
  ASSERT_TRUE(page);
  const GreyImage grey = testing::ToGrey(*page);
  auto ink = [&](int column) { return InkInCell(grey, column, 100); };
  // At 300 dpi the box is 300 by about 208 pixels, some 62,000 in all, so 10,000 dark ones mean a
  // picture and not stray marks.
  EXPECT_GT(ink(0), 10000);
  EXPECT_EQ(ink(1), 0);
  EXPECT_GT(ink(2), 10000);
  EXPECT_EQ(state.TakeRefusedData(), "Record 2, field \"Picture\", picture \"" + cut +
                                         "\": the picture cannot be decoded (damaged JPEG image: Premature end of "
                                         "JPEG file); the label is not printed.");
  EXPECT_EQ(state.TakeRefusedData(), "");
}

TEST(PrintPreview, APreviewWithoutAPrinterFailsAndLeavesNoJob) {
  Preview p(10);
  p.view.hasPrinter = false;
  PrintPreviewState state(p.view);
  EXPECT_FALSE(state.Begin());
  EXPECT_FALSE(state.Begun());
  // Page must stop at its m_begun check, since no printer context was ever taken for it to draw
  // with.
  EXPECT_EQ(state.Page(1, 100.0), nullptr);
  EXPECT_EQ(p.view.LastJobError(), "There is no printer to print on.");
}

TEST(PrintPreview, TheCaptionNamesTheCurrentPrinter) {
  FakeHost host;
  ScopedPrintJobHost installed(host);
  // The host has no printer name yet, so its defaults call returns false. The caption is worked
  // out afresh on each call, so the name set below shows at once.
  EXPECT_EQ(PrintPreviewState::PrinterCaption(), "Printer : Failed");
  host.printer = "Office Laser";
  EXPECT_EQ(PrintPreviewState::PrinterCaption(), "Printer : Office Laser");
}

}  // namespace
}  // namespace zt
