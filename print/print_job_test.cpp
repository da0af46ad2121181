/*
 * Prints label sheets to PDF through PrintLabelPages, rasterises the pages at 300 dpi and checks
 * pixels, decoded barcodes and the state the job leaves behind. Many tests set options on the
 * label of a Job, print, and read the result back through Page, with CellX and CellY turning a
 * cell of the 30-up sheet into pixels. The serial in a barcode tells which label landed in a cell;
 * an empty decode stands for a blank one. Options have to be set before printing, and Page works
 * only afterwards, since it opens the written file. Tests that look only at counters, variables or
 * sequence numbers use a bare JobView.
 */
#include "print/print_job.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/printing/print_info.h"
#include "platform/printing/printer_dc.h"
#include "print/print_job_view.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/temp_folder.h"
#include "print/print_job_view_testing.h"

namespace zt {
namespace {

using testing::Crop;
using testing::GreyImage;
using testing::MakeLetter30;

// The smallest view a job can print from: it owns the label by value, so a test sets it up
// directly and reads options and counters from it afterwards.
struct JobView : testing::QueueJobView {
  JobView() = default;
  // Mutable because JobLabel is const and still hands out a reference through which the job
  // changes the label, for example its counters.
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
  void MarkLabelModified() override { ++modified; }
  // Counts the calls, so a test can tell an untouched label (0) from one that the job marked as
  // changed.
  int modified = 0;
};

// The darkest pixel of a small square around (x, y).
int Darkest(const GreyImage& page, int x, int y, int radius = 2) {
  // Starts at white, so a square that lies wholly off the page reads as blank paper instead of
  // failing.
  int darkest = 255;
  for (int j = -radius; j <= radius; ++j)
    for (int i = -radius; i <= radius; ++i)
      if (x + i >= 0 && x + i < page.width && y + j >= 0 && y + j < page.height)
        darkest = std::min<int>(darkest, page.pixels[size_t(y + j) * page.width + x + i]);
  return darkest;
}

// The page pixel (300 dpi) of the top-left corner of a cell of the 30-up sheet.
int CellX(int column) { return int((0.1875 + column * 2.75) * 300 + 0.5); }
// The first row starts half an inch down and rows are one inch apart: row 0 gives pixel 150, row 1
// gives 450. Adding 0.5 before the cast rounds to the nearest pixel.
int CellY(int row) { return int((0.5 + row * 1.0) * 300 + 0.5); }

// The text a barcode of the sheet is expected to hold: the number padded with zeros to six digits,
// so 10 becomes "000010".
std::string Serial(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", n);
  return text;
}

// Crops one label of 2.625 x 1 in (787 x 300 pixels) and decodes it. A failed decode gives an
// empty string, which is what a probe of a blank cell expects; an unreadable barcode therefore
// looks the same as no barcode.
std::string DecodeCell(const GreyImage& page, int row, int column) {
  const testing::Decoded d = testing::Decode(Crop(page, CellX(column), CellY(row), 787, 300), "Code128");
  return d.ok ? d.text : std::string();
}

// One print job with its own label and its own temporary folder, so cases in a loop cannot read
// each other's PDF. The folder is declared before path because members are initialised in that
// order and path is built from it.
struct Job {
  JobView view;
  testing::TempFolder folder;
  std::string path = folder / "labels.pdf";
  int pages = 0;
  std::string info;
  Job() { MakeLetter30(view.label); }
  // Prints with the options as they stand and keeps the PDF's properties in info for later checks.
  // The size is in inches. The result is the page count, or -1 when the job is refused.
  int Run(double width = 8.5, double height = 11.0) {
    PrinterDC dc(PrinterDC::Kind::Pdf, width, height);
    CPrintInfo printInfo;
    pages = PrintLabelPages(view, dc, printInfo, "Labels", path);
    info = testing::PdfInfo(path);
    return pages;
  }
  // Rasterises the file anew on every call, with pages counted from 1; tests that probe a page
  // repeatedly keep the image.
  GreyImage Page(int page) const { return testing::RasterisePdf(path, 300, page); }
};

// One expected cell. The page counts from 1 as in the PDF, row and column from 0 as in CellX and
// CellY.
struct Probe {
  int page, row, column;
  int serial;  // 0: a blank cell
};

// The options of one job, then the page count and the cells it must give. An order of 0 fills
// across the rows, 1 down the columns.
struct SheetCase {
  const char* name;
  int labels, start, order, reverse, copies;
  int pages;
  std::vector<Probe> probes;
};

// The expected cells follow from the 3 x 10 grid. Starting at position 2 leaves 29 cells on the
// first page, so label 30 opens the second. Filling downwards, label 11 stands at the top of the
// second column. In reverse, a row fills from right to left. With three identical copies, the 9
// labels are copies included, so the serials run only from 1 to 3.
TEST(PrintLabelPages, FillsTheCellsOfLetterSheetsInPrintOrder) {
  const SheetCase cases[] = {
      {"ten labels", 10, 1, 0, 0, 1, 1, {{1, 0, 0, 1}, {1, 0, 2, 3}, {1, 1, 0, 4}, {1, 3, 0, 10}, {1, 3, 1, 0}}},
      {"thirty from start 2",
       30,
       2,
       0,
       0,
       1,
       2,
       {{1, 0, 0, 0}, {1, 0, 1, 1}, {1, 9, 2, 29}, {2, 0, 0, 30}, {2, 0, 1, 0}}},
      {"vertical",
       12,
       1,
       1,
       0,
       1,
       1,
       {{1, 0, 0, 1}, {1, 1, 0, 2}, {1, 9, 0, 10}, {1, 0, 1, 11}, {1, 1, 1, 12}, {1, 0, 2, 0}}},
      {"reverse", 4, 1, 0, 1, 1, 1, {{1, 0, 2, 1}, {1, 0, 1, 2}, {1, 0, 0, 3}, {1, 1, 2, 4}, {1, 1, 1, 0}}},
      {"identical copies 3",
       9,
       1,
       0,
       0,
       3,
       1,
       {{1, 0, 0, 1}, {1, 0, 1, 1}, {1, 0, 2, 1}, {1, 1, 0, 2}, {1, 2, 2, 3}, {1, 3, 0, 0}}},
  };
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Job job;
    LabelPrintOptions& o = job.view.label.printOptions;
    o.numberOfLabels = c.labels, o.startPosition = c.start, o.printingOrder = c.order, o.repeatCount = c.copies;
    // The reverse flag belongs to the job's state, not to the label's print options like the four
    // settings above.
    job.view.Job().reverseOrder = c.reverse;
    // Has to be an ASSERT: the loops below rasterise and index pages by this count, and a shorter
    // PDF would leave them without a page to read.
    ASSERT_EQ(job.Run(), c.pages);
    EXPECT_EQ(testing::PdfInfoField(job.info, "Pages"), std::to_string(c.pages)) << job.info;
    // rfind with position 0 tests for a prefix, so whatever follows the size is ignored. At 72
    // points to the inch, 612 x 792 is 8.5 x 11 in.
    EXPECT_EQ(testing::PdfInfoField(job.info, "Page size").rfind("612 x 792 pts", 0), 0u) << job.info;
    std::vector<GreyImage> pages;
    // The pages are rasterised once up front because several probes share a page.
    for (int p = 1; p <= c.pages; ++p) pages.push_back(job.Page(p));
    for (const Probe& probe : c.probes) {
      SCOPED_TRACE(::testing::Message() << "page " << probe.page << " row " << probe.row << " column " << probe.column);
      EXPECT_EQ(DecodeCell(pages[probe.page - 1], probe.row, probe.column),
                probe.serial ? Serial(probe.serial) : std::string());
    }
  }
}

// The first dark column of the bars of the label in the top-left cell.
int BarsLeft(const GreyImage& page) {
  // Half an inch below the top of the cell, pixel row 300, where the scan line crosses the bars.
  const int y = CellY(0) + 150;
  for (int x = 0; x < page.width; ++x)
    if (page.pixels[size_t(y) * page.width + x] < 128) return x;
  // No bar found. The caller's check that the left edge lies beyond CellX(0) also catches this
  // value.
  return -1;
}

// Prints the same label twice, once shifted by half an inch, and compares where the bars begin.
// 0.5 in at 300 dpi is 150 pixels; two pixels of rounding are allowed.
TEST(PrintLabelPages, AShiftMovesTheLabelsOnThePage) {
  Job plain, shifted;
  plain.view.label.printOptions.numberOfLabels = 1;
  shifted.view.label.printOptions.numberOfLabels = 1;
  shifted.view.label.printOptions.shiftX = 0.5;
  ASSERT_EQ(plain.Run(), 1);
  ASSERT_EQ(shifted.Run(), 1);
  const GreyImage a = plain.Page(1), b = shifted.Page(1);
  const int left = BarsLeft(a);
  // Makes sure bars were found inside the cell before the distance is measured from them.
  ASSERT_GT(left, CellX(0));
  EXPECT_NEAR(BarsLeft(b) - left, 150, 2);
  // The crop moves by the same 150 pixels, so the whole label must have moved, not just its first
  // bar.
  EXPECT_EQ(testing::Decode(Crop(b, CellX(0) + 150, CellY(0), 787, 300), "Code128").text, Serial(1));
}

// The three flags name the probes that must find ink. A kind of mark must show at its own probes
// and stay away from those of the others.
struct MarkCase {
  const char* name;
  int cropMarks;
  // Pixel probes around the corners of a blank cell (0, 0) and a filled cell (0, 1).
  bool dottedEdges, crossArms, edgeMarks;
};

TEST(PrintLabelPages, CropMarksOnBlankAndFilledCells) {
  const MarkCase cases[] = {
      {"none", 0, false, false, false},
      {"dotted", 1, true, false, false},
      {"cross", 2, false, true, false},
      {"edge", 3, false, false, true},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Job job;
    job.view.label.printOptions.numberOfLabels = 1;
    // Position 2 leaves cell (0, 0) blank and puts the only label in (0, 1), so one page shows
    // marks around both kinds of cell.
    job.view.label.printOptions.startPosition = 2;
    job.view.label.printOptions.cropMarks = c.cropMarks;
    ASSERT_EQ(job.Run(), 1);
    const GreyImage page = job.Page(1);
    EXPECT_EQ(DecodeCell(page, 0, 1), Serial(1));
    for (int column : {0, 1}) {
      SCOPED_TRACE(column == 0 ? "blank cell" : "filled cell");
      const int x = CellX(column), y = CellY(0);
      // Along the top edge, half way: only the dotted frame.
      EXPECT_EQ(Darkest(page, x + 390, y) < 160, c.dottedEdges);
      // Just outside the top-left corner, on the arm of a cross (72 twips = 15 pixels).
      EXPECT_EQ(Darkest(page, x - 10, y, 1) < 160, c.crossArms);
      // The upward arm of the same cross. Ten pixels out with a radius of 1 stays within its 15
      // pixels.
      EXPECT_EQ(Darkest(page, x, y - 10, 1) < 160, c.crossArms);
    }
    // Edge marks stand at the page's left edge, level with the cells' top and bottom edges.
    EXPECT_EQ(Darkest(page, 5, CellY(0)) < 160, c.edgeMarks);
    // The bottom of the first row is also the top of the second, at pixel 450.
    EXPECT_EQ(Darkest(page, 5, CellY(1)) < 160, c.edgeMarks);
    // Half way between two marks the page edge must be light for every kind, which tells separate
    // marks from a line running down the edge.
    EXPECT_GT(Darkest(page, 5, CellY(0) + 150), 200);
  }
}

// Seven labels on a sheet of six need a second page. The serials show that numbering runs across
// the turned sheet, three to a row, and not along the stored columns.
TEST(PrintLabelPages, ALandscapeSheetPrintsOnLandscapePages) {
  Job job;
  CLabelStockTemplate& s = job.view.label.stock;
  // Stored upright: 2 across and 3 down of 2 x 3 in labels; printed turned: 3 across and 2 down of 3 x 2 in.
  s.PaperOrientation = 'L';
  // Turned, the three stored rows become the columns and the two stored columns become the rows.
  s.NumberOfColumns = 2, s.NumberOfRows = 3;
  // The stored top margin of 1 in is where the turned columns begin; the stored left margin of 0.5
  // in is the space left under the sheet.
  s.LeftMarginSpacing = 0.5f, s.TopMarginSpacing = 1.0f;
  // The gaps change places as well: columns end up 3 + 0.25 in apart and rows 2 + 0.5 in.
  s.ColumnSpacing = 0.5f, s.RowSpacing = 0.25f;
  s.ShapeWidth = 2.0f, s.ShapeHeight = 3.0f;
  job.view.label.printOptions.numberOfLabels = 7;
  ASSERT_EQ(job.Run(11.0, 8.5), 2);
  EXPECT_EQ(testing::PdfInfoField(job.info, "Page size").rfind("792 x 612 pts", 0), 0u) << job.info;
  const GreyImage first = job.Page(1), second = job.Page(2);
  ASSERT_EQ(first.width, 3300);
  // Cells of 3 x 2 in, 3 across from 1 in, rows 2.5 in apart; the sheet stands on the page's bottom edge.
  const int top = 2550 - int((2 * 2.0 + 0.5) * 300) - int(0.5 * 300);
  // Decodes one turned cell. With top at 2550 - 1350 - 150 = 1050, the second row starts at pixel
  // 1800; the second column starts at 4.25 in, pixel 1275.
  auto cell = [&](const GreyImage& page, int row, int column) {
    const testing::Decoded d =
        testing::Decode(Crop(page, int((1.0 + column * 3.25) * 300), top + row * 750, 900, 600), "Code128");
    return d.ok ? d.text : std::string();
  };
  EXPECT_EQ(cell(first, 0, 0), Serial(1));
  EXPECT_EQ(cell(first, 0, 2), Serial(3));
  EXPECT_EQ(cell(first, 1, 0), Serial(4));
  EXPECT_EQ(cell(first, 1, 2), Serial(6));
  EXPECT_EQ(cell(second, 0, 0), Serial(7));
  EXPECT_EQ(cell(second, 0, 1), "");
}

// Prints one label for each kind of background and compares a point inside it with the same point
// in the blank cell beside it, which must stay light.
TEST(PrintJob, TheBackgroundOfAPrintedLabel) {
  testing::TempFolder folder;
  const std::string png = folder / "blue.png";
  {
    Bitmap blue(20, 10, 96.0, 96.0);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) blue.SetPixel(x, y, Color(0, 0, 255));
    ASSERT_TRUE(blue.Save(png, "image/png"));
  }
  struct Case {
    const char* name;
    int mode;
    uint32_t colorRef;
    std::string path;
    bool filled;  // pure red and pure blue both read dark in grey
  };
  // The blanks around the image path must not keep the file from being found. A missing file or a
  // folder in its place leaves the background out but still prints the label. The last case sets
  // both a colour and an image with mode 0, so the mode alone decides.
  const Case cases[] = {
      {"colour", 1, 0x0000FF, "", true},
      {"image", 2, 0, "  " + png + "  ", true},
      {"missing image", 2, 0, folder / "none.png", false},
      {"a folder", 2, 0, folder.path(), false},
      {"none", 0, 0x0000FF, png, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Job job;
    CLabelStockTemplate& s = job.view.label.stock;
    s.HasBackground = c.mode;
    s.BackgroundColor = c.colorRef;
    s.SetBackgroundImageText(c.path);
    // Set beforehand so that the check at the end can see who clears it: a job in image mode does,
    // even when the image cannot be loaded, while the other modes leave it at 1.
    job.view.label.backgroundReload = 1;
    job.view.label.printOptions.numberOfLabels = 1;
    ASSERT_EQ(job.Run(), 1);
    const GreyImage page = job.Page(1);
    // Near the bottom-right corner of the label, away from its objects, and the same point of the empty next cell.
    const int inside = page.pixels[size_t(CellY(0) + 290) * page.width + CellX(0) + 700];
    const int outside = page.pixels[size_t(CellY(0) + 290) * page.width + CellX(1) + 700];
    EXPECT_EQ(inside < 200, c.filled) << inside;
    EXPECT_GT(outside, 200);
    EXPECT_EQ(job.view.label.backgroundReload, c.mode == 2 ? 0 : 1);
  }
}

// The shading needs both the show option and crop marks set to 0; the last case asks for it and
// still gets none because dotted marks are on.
TEST(PrintJob, APreviewShowsTheLabelShapeOnlyWithoutCropMarks) {
  const struct {
    int cropMarks, show;
    bool shaded;
  } cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "crop marks " << c.cropMarks << " show " << c.show);
    Job job;
    job.view.label.printOptions.numberOfLabels = 1;
    job.view.label.printOptions.cropMarks = c.cropMarks;
    job.view.label.printOptions.advanced2 = c.show;
    PrinterDC dc(PrinterDC::Kind::Pdf, 8.5, 11.0);
    CPrintInfo info;
    // Set directly because PrintLabelPages is called without the preparation step.
    info.preview = true;
    ASSERT_EQ(PrintLabelPages(job.view, dc, info, "Preview", job.path), 1);
    const GreyImage page = job.Page(1);
    // Inside a filled and a blank cell, away from the objects; and between the cells.
    for (int column : {0, 1}) {
      const int grey = page.pixels[size_t(CellY(0) + 280) * page.width + CellX(column) + 700];
      // The shade is a faint grey: 241 to 252 counts as shaded, lighter is bare paper and darker
      // would be ink.
      EXPECT_EQ(grey < 253 && grey > 240, c.shaded) << grey;
    }
    // Column 0 ends near pixel 843 and column 1 begins at 881, so 15 pixels to its left falls in
    // the gap, which must stay white.
    EXPECT_GE(page.pixels[size_t(CellY(0) + 150) * page.width + CellX(1) - 15], 253);
  }
}

// A Wrap to Box text with Word Wrap is printed as the screen shows it, into its frame. When its box cannot hold
// all its lines the job is refused rather than printing a label whose text is cut off (still in the PDF's text,
// but not to be seen).
TEST(PrintJob, AWrappedTextPrintsAsTheScreenShowsItOrIsRefusedWhenItsBoxCutsItOff) {
  // The bounds start inverted, so an area without dark pixels keeps right and bottom at -1 and
  // cannot pass for ink at the corner.
  struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  };
  // Finds the box around the dark pixels of an area, measured from the area's own corner. Pixels
  // beyond the image are skipped.
  auto inkOf = [](const GreyImage& image, int x0, int y0, int w, int h) {
    Ink ink;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
            image.pixels[size_t(y) * image.width + x] < 128) {
          ink.left = std::min(ink.left, x - x0), ink.right = std::max(ink.right, x - x0);
          ink.top = std::min(ink.top, y - y0), ink.bottom = std::max(ink.bottom, y - y0);
        }
    return ink;
  };
  // Heights are in twips and negative because the box extends downwards: 1200 twips are 250
  // pixels, enough for the three lines, while 760 are about 158 and hold two.
  const struct {
    int height;
    const char* refusal;
  } cases[] = {
      {-1200, ""},
      {-760, "Label 1, text \"Batch 2026 Lot 42\": the text needs 3 lines, its box holds 2 lines; the label is not "
             "printed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    Job job;
    LabelState& label = job.view.label;
    testing::SetGridSheet(label.stock, {4.0f, 2.0f, 1, 1, 0.0f, 0.0f, 0.0f, 4.0f, 2.0f});
    label.printOptions.numberOfLabels = 1;
    label.objects.clear();
    auto text = testing::WrappedBatchText(144, -144, c.height);
    label.objects.push_back(std::move(text));

    // The screen: the label drawn at 300 dpi, its top-left corner at the origin.
    Bitmap screen(1200, 600, 300.0, 300.0);
    {
      // The inner block ends the drawing object's life before the bitmap is read below.
      Graphics g(screen);
      g.Clear(Color::White());
      g.SetTwipsWorld(0, true);
      label.objects.front()->Draw(nullptr, 0, 0, 0, g, 0, 0, nullptr, -10000, 0, 0);
    }
    const Ink shown = inkOf(testing::ToGrey(screen), 0, 0, 1200, 600);
    if (c.refusal[0] == '\0') {
      // Within the frame: 0.1 in from the label's edges, 1 in wide.
      EXPECT_GE(shown.left, 30);
      // The box is one inch wide, 300 pixels, and starts 144 twips or 30 pixels from the edge.
      EXPECT_LE(shown.right, 30 + 300);
      EXPECT_LE(shown.bottom, 30 + (-c.height) * 300 / 1440);
    } else {
      // The screen shows the box crossed out, as the job refuses it.
      int red = 0;
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1200; ++x)
          if (const Color p = screen.GetPixel(x, y); p.GetR() > 200 && p.GetG() < 80 && p.GetB() < 80) ++red;
      EXPECT_GT(red, 100);
    }

    if (c.refusal[0] == '\0') {
      ASSERT_EQ(job.Run(4.0, 2.0), 1) << job.view.LastJobError();
      // The words are searched for run together, so the line breaks of the wrapping do not matter.
      EXPECT_NE(testing::PdfText(job.path).find("Batch2026Lot42"), std::string::npos) << testing::PdfText(job.path);
      // A 4 x 2 in page at 300 dpi is 1200 x 600 pixels, the size of the screen bitmap, so the two
      // boxes compare without scaling.
      const Ink printed = inkOf(job.Page(1), 0, 0, 1200, 600);
      EXPECT_NEAR(printed.left, shown.left, 2);
      EXPECT_NEAR(printed.right, shown.right, 2);
      EXPECT_NEAR(printed.top, shown.top, 2);
      EXPECT_NEAR(printed.bottom, shown.bottom, 2);
    } else {
      EXPECT_EQ(job.Run(4.0, 2.0), -1);
      EXPECT_EQ(job.view.LastJobError(), c.refusal);
      // A refused job must leave none of the text in the PDF either, not merely report the error.
      EXPECT_EQ(testing::PdfText(job.path).find("Lot42"), std::string::npos);
    }
  }
}

// Whether a wrapped text is cut off is judged by what prints: a text in a group as one outside it; a phantom,
// which prints nothing, holds no label back.
TEST(PrintJob, AWrappedTextIsJudgedByWhatItPrints) {
  const struct {
    const char* name;
    bool grouped, phantom;
    const char* refusal;  // empty: the label prints, without the text
  } cases[] = {
      {"in a group", true, false,
       "Label 1, text \"Batch 2026 Lot 42\": the text needs 3 lines, its box holds 1 line; the label is not "
       "printed."},
      {"a phantom", false, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Job job;
    LabelState& label = job.view.label;
    testing::SetGridSheet(label.stock, {4.0f, 2.0f, 1, 1, 0.0f, 0.0f, 0.0f, 4.0f, 2.0f});
    label.printOptions.numberOfLabels = 1;
    label.objects.clear();
    // A box 1 in wide that holds one line of the three the text needs, and a rectangle that prints beside it.
    auto text = testing::WrappedBatchText(144, -144, -400);
    // Set while the pointer still owns the object; both branches below move it into the label.
    text->phantom = c.phantom ? 1 : 0;
    if (c.grouped) {
      auto group = std::make_unique<CLabelObject>();
      group->kind = kindGroup;
      // The group takes over the frame of its only child. The values are copied before the next
      // line moves the text away.
      group->left = text->left, group->top = text->top, group->width = text->width, group->height = text->height;
      group->children.push_back(std::move(text));
      label.objects.push_back(std::move(group));
    } else {
      label.objects.push_back(std::move(text));
    }
    auto box = std::make_unique<CLabelObject>();
    box->kind = kindRectangle;
    // A black square half an inch wide, 2 in from the left, well clear of the text's box.
    box->left = 2880, box->top = -144, box->width = 720, box->height = -720;
    box->fillStyle = 1, box->fillColor = box->lineColor = Color::Black();
    label.objects.push_back(std::move(box));

    if (c.refusal[0] != '\0') {
      EXPECT_EQ(job.Run(4.0, 2.0), -1);
      EXPECT_EQ(job.view.LastJobError(), c.refusal);
      EXPECT_EQ(testing::PdfText(job.path).find("Lot42"), std::string::npos);
      continue;
    }
    ASSERT_EQ(job.Run(4.0, 2.0), 1) << job.view.LastJobError();
    // Leaving the phantom out is no failure, so no reason may be recorded although its box is too
    // small.
    EXPECT_EQ(job.view.LastJobError(), "");
    EXPECT_EQ(testing::PdfText(job.path).find("Batch"), std::string::npos);
    // The rest of the label prints: the rectangle, 2 in from the left, 0.1 in down (300 dpi).
    EXPECT_LT(Darkest(job.Page(1), 600 + 75, 30 + 75), 64);
  }
}

// A job that begins on a later page must number its labels as if the earlier pages had been
// printed. With 10 cells a sheet and start position 4, the first page holds 7 labels and the
// second 10, so page 3 begins with 18.
TEST(PrintJob, FirstSequenceNumberOfAPageRange) {
  const struct { int minPage, start, first; } cases[] = {{1, 4, 1}, {3, 4, 18}, {2, 1, 11}, {3, 1, 21}};
  for (const auto& c : cases) {
    JobView view;
    MakeLetter30(view.label);
    view.label.stock.NumberOfColumns = 2, view.label.stock.NumberOfRows = 5;
    view.label.printOptions.startPosition = c.start;
    CPrintInfo info;
    info.minPage = c.minPage;
    view.OnBeginPrinting(nullptr, info);
    EXPECT_EQ(view.Job().firstSequenceNumber, c.first) << "page " << c.minPage << " start " << c.start;
    // Only the sequence number moves with the page range; the first label stays 1.
    EXPECT_EQ(view.Job().firstLabel, 1);
    view.OnEndPrinting(nullptr, info);
  }
}

// Ten labels starting at 1 leave the counters at 11 and the label marked as changed. A preview
// runs through the same pages but must leave both alone.
TEST(PrintJob, CountersMoveOnAfterAPrintButNotAfterAPreview) {
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "preview" : "print");
    JobView view;
    MakeLetter30(view.label);
    // Only counters that continue their numbering are carried over after a job.
    for (auto& o : view.label.objects) o->continueNumbering = 1;
    view.label.printOptions.numberOfLabels = 10;
    PrinterDC dc(PrinterDC::Kind::Pdf, 8.5, 11.0);
    CPrintInfo info;
    info.preview = preview;
    ASSERT_EQ(PrintLabelPages(view, dc, info, "Labels", ""), 1);
    for (auto& o : view.label.objects) EXPECT_EQ(o->counterStartText, preview ? "1" : "11");
    EXPECT_EQ(view.modified > 0, !preview);
  }
}

// The count held in the job replaces the label's own number once the job has run, and both driver
// fields return to their resting values, -1 and 0, so that the next job does not pick them up.
TEST(PrintJob, TheDriverCopyCountIsTheNumberOfLabelsAfterTheJob) {
  JobView view;
  MakeLetter30(view.label);
  view.label.printOptions.numberOfLabels = 1;
  view.Job().driverCopyCount = 5;
  view.Job().driverCopies = 1;
  PrinterDC dc(PrinterDC::Kind::Pdf, 8.5, 11.0);
  CPrintInfo info;
  PrintLabelPages(view, dc, info, "Labels", "");
  EXPECT_EQ(view.label.printOptions.numberOfLabels, 5);
  EXPECT_EQ(view.Job().driverCopyCount, -1);
  EXPECT_EQ(view.Job().driverCopies, 0);
}

TEST(PrintJob, VariablesAreCaseSensitiveAndAbsentOnesEmpty) {
  JobView view;
  view.SetVariable("Price", "1.99");
  view.SetVariable("price", "2.49");
  EXPECT_EQ(view.GetVariable("Price"), "1.99");
  EXPECT_EQ(view.GetVariable("price"), "2.49");
  EXPECT_EQ(view.GetVariable("PRICE"), "");
  // Setting a name again replaces its value.
  view.SetVariable("Price", "3.00");
  EXPECT_EQ(view.GetVariable("Price"), "3.00");
}

// On a roll a page holds one label, so pages and labels count alike. Refusing the third of five
// prompts has to end the job there while keeping the first two labels.
TEST(PrintJob, ACancelledPerLabelPromptStopsTheRollAfterTheLabelsPrinted) {
  Job job;
  CLabelStockTemplate& s = job.view.label.stock;
  s.NumberOfColumns = 1, s.NumberOfRows = 1;
  s.PaperWidth = 4.0f, s.PaperHeight = 2.0f;
  s.LeftMarginSpacing = 0.0f, s.TopMarginSpacing = 0.0f;
  s.ShapeWidth = 4.0f, s.ShapeHeight = 2.0f;
  for (auto& o : job.view.label.objects) o->continueNumbering = 1;
  job.view.label.printOptions.numberOfLabels = 5;
  job.view.Job().perLabelPrompt = 1;
  std::vector<int> asked;
  PrinterLabelJob hooks;
  hooks.prompt = [&](int32_t sequence) {
    asked.push_back(sequence);
    // Accepts labels 1 and 2 and refuses 3.
    return sequence < 3;
  };
  PrinterDC dc(PrinterDC::Kind::Pdf, 4.0, 2.0);
  CPrintInfo info;
  // Three pages rather than two: the page of the refused label is already counted when the prompt
  // is answered.
  EXPECT_EQ(PrintLabelPages(job.view, dc, info, "Labels", job.path, hooks), 3);
  // No prompt may follow the refusal, so 4 and 5 are not asked for.
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(job.path), "Pages"), "3") << "the third page ends empty";
  auto decode = [&](int page) { return testing::Decode(job.Page(page), "Code128").text; };
  EXPECT_EQ(decode(1), Serial(1));
  EXPECT_EQ(decode(2), Serial(2));
  EXPECT_EQ(decode(3), "");
  // The prompt is disarmed with the job and does not carry over to the next one.
  EXPECT_EQ(job.view.Job().perLabelPrompt, 0);
  // The counters move on by the two labels printed, so the refused number 3 is the next to be
  // used.
  for (auto& o : job.view.label.objects) EXPECT_EQ(o->counterStartText, "3");
}

}  // namespace
}  // namespace zt
