/*
 * Drives the dialog without a window: a test sets control states through Ctl, calls the handler,
 * then checks the members, the controls and the caller's copies. Dialog bundles the view, the
 * options and a message recorder and passes them to SetPrintValues. Since the dialog works on a
 * copy, a test that changes the options afterwards has to call SetPrintValues again before
 * OnInitDialog. Scoped runners stand in for the sheets that Options and Advanced open.
 */
#include "print/en_print_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "print/print_job_view.h"
#include "print/print_job_view_testing.h"

namespace zt {
namespace {

struct JobView : testing::QueueJobView {
  // Mutable because JobLabel is const yet returns a reference that can be changed.
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
};

CLabelStockTemplate Sheet(int32_t columns, int32_t rows) {
  CLabelStockTemplate s;
  s.NumberOfColumns = columns, s.NumberOfRows = rows;
  return s;
}

// The dialog keeps pointers to view, options and reverse, so they are declared before it and
// destroyed after it. For the same reason messages precedes scoped, which is built from it. A copy
// would still point into the original.
struct Dialog {
  JobView view;
  LabelPrintOptions options;
  int32_t reverse = 0;
  CEnPrintDlg dlg;
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
  Dialog(int32_t columns, int32_t rows, int32_t labels, int32_t start) {
    options.numberOfLabels = labels, options.startPosition = start, options.recordGrouping = 0;
    dlg.SetPrintValues(&reverse, &options, Sheet(columns, rows), nullptr, &view, 0);
  }
};

// One skipped cell can cost a sheet: 30 labels on 30 cells give 29 / 30 + 1 = 1 from position 1,
// but 30 / 30 + 1 = 2 from position 2.
TEST(EnPrintDlg, CountsTheSheetsTheLabelsFillFromTheStart) {
  struct Case {
    int32_t columns, rows, labels, start, pages;
  } cases[] = {{3, 10, 10, 1, 1}, {3, 10, 30, 2, 2}, {2, 5, 12, 5, 2}, {3, 10, 30, 1, 1},
               {3, 10, 31, 1, 2}, {1, 1, 5, 1, 5},   {2, 5, 10, 1, 1}};
  for (const Case& c : cases) {
    CEnPrintDlg dlg;
    LabelPrintOptions o;
    // Both targets and the view may be null when only the count is wanted.
    dlg.SetPrintValues(nullptr, &o, Sheet(c.columns, c.rows), nullptr, nullptr, 0);
    EXPECT_EQ(dlg.ComputePageCount(c.labels, c.start), c.pages)
        << c.labels << " from " << c.start << " on " << c.columns << " x " << c.rows;
  }
}

TEST(EnPrintDlg, DirectUseSetsTheWholeRangeAndFixesASingleLabel) {
  // 12 labels from 5 on 10 cells: 15 / 10 + 1 = 2 sheets.
  Dialog d(2, 5, 12, 5);
  EXPECT_EQ(d.dlg.PrepareDirectPrint(), 1);
  EXPECT_EQ(d.dlg.m_pageCount, 2);
  EXPECT_EQ(d.dlg.m_fromPage, 1);
  EXPECT_EQ(d.dlg.m_toPage, 2);

  // Seven labels on a one-cell sheet would make 7 pages; m_singleLabel brings that down to 1. The
  // record selection is planted to show that it gets cleared.
  Dialog one(1, 1, 7, 1);
  one.dlg.m_singleLabel = 1;
  one.dlg.m_specificRecords = 1;
  one.dlg.m_selectedRecords = {0, 3};
  one.dlg.PrepareDirectPrint();
  EXPECT_EQ(one.dlg.m_pageCount, 1);
  EXPECT_EQ(one.dlg.m_toPage, 1);
  EXPECT_EQ(one.dlg.m_specificRecords, 0);
  EXPECT_TRUE(one.dlg.m_selectedRecords.empty());
}

// Empty and negative values end at 1, and start 11 is past the 10 cells and returns to 1. "7z"
// counts as 7.
TEST(EnPrintDlg, ReadsTypedQuantitiesWithinTheSheet) {
  struct Case {
    const char* count;
    const char* start;
    int32_t labels, position;
  } cases[] = {{"12", "5", 12, 5}, {"", "", 1, 1},     {"0", "11", 1, 1},  {" 40 ", "0", 40, 1},
               {"abc", "x", 3, 2}, {"-4", "-1", 1, 1}, {"7z", "10", 7, 10}};
  for (const Case& c : cases) {
    // Starts from 3 labels at position 2, so a kept value ("abc", "x") can be told from one reset
    // to 1.
    Dialog d(2, 5, 3, 2);
    d.dlg.OnInitDialog();
    d.dlg.Ctl(kIdcNumberOfLabels).text = c.count;
    d.dlg.Ctl(kIdcStartPosition).text = c.start;
    d.dlg.OnQuantityTextChanged();
    EXPECT_EQ(d.dlg.m_options.numberOfLabels, c.labels) << c.count;
    EXPECT_EQ(d.dlg.m_options.startPosition, c.position) << c.start;
  }
}

// The page-range rules at OK, with the messages they show.
TEST(EnPrintDlg, OkChecksThePageRange) {
  struct Case {
    const char* name;
    bool pages;  // the Pages radio instead of All
    const char* from;
    const char* to;
    bool closes;
    const char* message;
    // Compared only when the dialog closes; the zeros in the refused rows are not used.
    int32_t fromPage, toPage;
  } cases[] = {
      {"all", false, "9", "9", true, "", 1, 2},
      {"range", true, "2", "2", true, "", 2, 2},
      {"to past the end", true, "1", "3", false,
       "This value is not within the page range.\nEnter a value between 1 and 2", 0, 0},
      {"to empty", true, "1", "", false, "This value is not within the page range.\nEnter a value between 1 and 2", 0,
       0},
      {"from zero", true, "0", "2", false, "This value is not within the page range. Enter a value between 1 and 2", 0,
       0},
      {"descending", true, "2", "1", false, "The From value cannot be greater than To value.", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d(2, 5, 12, 5);
    d.dlg.OnInitDialog();
    // (12 + 5 - 2) / 10 + 1 = 2, the upper limit in the expected messages.
    EXPECT_EQ(d.dlg.Ctl(kIdcPageCountText).text, "of 2");
    d.dlg.Ctl(kIdcFromPage).text = c.from;
    d.dlg.Ctl(kIdcToPage).text = c.to;
    // Without this call All stays ticked from OnInitDialog, which is why the row with 9 in both
    // boxes still closes.
    if (c.pages) d.dlg.OnPageEditFocus();
    EXPECT_EQ(d.dlg.Ctl(kIdcPageRange).checked, c.pages);
    // Planted so that the 12 found below can only have been written by OnOK.
    d.options.numberOfLabels = 99;
    EXPECT_EQ(d.dlg.OnOK(), c.closes);
    // The options reach the view at every press, also when the dialog stays open.
    EXPECT_EQ(d.options.numberOfLabels, 12);
    if (c.closes) {
      EXPECT_TRUE(d.messages.shown.empty());
      EXPECT_EQ(d.dlg.m_fromPage, c.fromPage);
      EXPECT_EQ(d.dlg.m_toPage, c.toPage);
    } else {
      // Exactly one message, because OnOK returns at the first check that fails.
      ASSERT_EQ(d.messages.shown.size(), 1u);
      EXPECT_EQ(d.messages.shown[0].text, c.message);
      EXPECT_EQ(d.messages.shown[0].title, "Options");
      EXPECT_EQ(d.messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    }
  }
}

// OnCloseOnly only sets its mark, and OnOK then stores the values as usual. The new count needs no
// change handler, since OnOK reads the controls itself.
TEST(EnPrintDlg, CloseEndsLikeOkAndMarksTheJobNotToPrint) {
  Dialog d(3, 10, 10, 1);
  d.dlg.OnInitDialog();
  d.dlg.Ctl(kIdcNumberOfLabels).text = "45";
  d.dlg.Ctl(kIdcReverseOrder).checked = true;
  d.dlg.OnCloseOnly();
  EXPECT_TRUE(d.dlg.OnOK());
  EXPECT_EQ(d.dlg.m_closeOnly, 1);
  EXPECT_EQ(d.options.numberOfLabels, 45);
  EXPECT_EQ(d.reverse, 1);
}

TEST(EnPrintDlg, ASingleLabelShowsOneLabelOnOnePageDisabled) {
  Dialog d(1, 1, 8, 1);
  // Must be set before OnInitDialog, which reads it once while filling the controls. Otherwise 8
  // labels on one cell would give 8 pages.
  d.dlg.m_singleLabel = 1;
  d.dlg.OnInitDialog();
  EXPECT_EQ(d.dlg.Ctl(kIdcNumberOfLabels).text, "1");
  EXPECT_EQ(d.dlg.Ctl(kIdcStartPosition).text, "1");
  for (int32_t id : {kIdcNumberOfLabels, kIdcNumberOfLabelsRadio, kIdcOptions, kIdcStartPosition, kIdcReverseOrder})
    EXPECT_FALSE(d.dlg.Ctl(id).enabled) << id;
  EXPECT_EQ(d.dlg.m_pageCount, 1);
  EXPECT_EQ(d.dlg.m_toPage, 1);
  EXPECT_FALSE(d.dlg.Ctl(kIdcFromPage).enabled);
  EXPECT_TRUE(d.dlg.Ctl(kIdcAllPages).checked);
}

TEST(EnPrintDlg, ADatabaseQuantityAlwaysPrintsAllPages) {
  Dialog d(3, 10, 100, 1);
  d.options.recordCountResult = 1, d.options.recordCount1 = 4, d.options.databaseTables = 1;
  d.options.recordGrouping = 1;
  d.options.recordRange = "All";
  d.options.quantitySource = "QTY";
  d.view.Job().fieldNames = {"Name", "qty"};
  // Hands over the options changed since the constructor, which copied the old ones.
  d.dlg.SetPrintValues(&d.reverse, &d.options, Sheet(3, 10), nullptr, &d.view, 0);
  d.dlg.OnInitDialog();
  EXPECT_EQ(d.dlg.Ctl(kIdcRecordsText).text, "Records : All");
  EXPECT_TRUE(d.dlg.Ctl(kIdcFromDatabaseRadio).checked);
  const auto& combo = d.dlg.QuantityFieldCombo();
  // '<' sorts before the letters, so the special entry leads although it is added last.
  ASSERT_EQ(combo.entries, (std::vector<std::string>{"<Determine From Database>", "Name", "qty"}));
  // The exact name is looked for when the list is filled; there is none, so the first entry is chosen.
  EXPECT_EQ(combo.selection, 0);
  // 100 labels on 30 cells make 99 / 30 + 1 = 4 sheets, so the grouping alone disables the range
  // here, and going back to a typed number enables it again.
  d.dlg.OnFromDatabaseClicked();
  EXPECT_FALSE(d.dlg.Ctl(kIdcFromPage).enabled);
  EXPECT_FALSE(d.dlg.Ctl(kIdcPageRange).enabled);
  EXPECT_TRUE(d.dlg.Ctl(kIdcAllPages).checked);
  d.dlg.OnNumberOfLabelsClicked();
  EXPECT_TRUE(d.dlg.Ctl(kIdcFromPage).enabled);
}

// The first row has a count result but no records, so LoadQuantityControls disables the button.
// The other two have no count result; the number of tables picks their text and OnInitDialog
// disables the button.
TEST(EnPrintDlg, SaysWhyRecordsCannotBeSelected) {
  struct Case {
    int32_t available, count, sources;
    const char* text;
    bool select;
  } cases[] = {{1, 0, 1, "No Database Records Found", false},
               {0, 0, 0, "No shapes contain database-linked fields", false},
               {0, 0, 2,
                "Record selection is enabled only if all database-linked fields retrieve data from the same "
                "table",
                false}};
  for (const auto& c : cases) {
    Dialog d(3, 10, 1, 1);
    d.options.recordCountResult = c.available, d.options.recordCount1 = c.count, d.options.databaseTables = c.sources;
    d.dlg.SetPrintValues(&d.reverse, &d.options, Sheet(3, 10), nullptr, &d.view, 0);
    d.dlg.OnInitDialog();
    EXPECT_EQ(d.dlg.Ctl(kIdcRecordsText).text, c.text);
    EXPECT_EQ(d.dlg.Ctl(kIdcSelectRecords).enabled, c.select);
  }
}

TEST(EnPrintDlg, OptionsAndAdvancedTakeWhatTheirSheetsReturn) {
  Dialog d(3, 10, 10, 1);
  d.dlg.OnInitDialog();
  {
    CScopedDialogRunner<PrintQuantitySheet> ok([](PrintQuantitySheet& s) {
      // One more than the 30 cells hold, so the recount gives 30 / 30 + 1 = 2 pages.
      s.options.numberOfLabels = 31;
      s.reverseOrder = 1;
      return true;
    });
    d.dlg.OnOptions();
  }
  EXPECT_EQ(d.dlg.m_options.numberOfLabels, 31);
  EXPECT_EQ(d.dlg.Ctl(kIdcNumberOfLabels).text, "31");
  EXPECT_TRUE(d.dlg.Ctl(kIdcReverseOrder).checked);
  EXPECT_EQ(d.dlg.m_pageCount, 2);
  EXPECT_EQ(d.dlg.Ctl(kIdcToPage).text, "2");
  {
    CScopedDialogRunner<AdvancedPrintOptionsSheet> ok([](AdvancedPrintOptionsSheet& s) {
      s.options.cropMarks = 3;
      s.options.shiftX = 0.25;
      // A field that OnAdvanced does not take over; the count must still be 31 afterwards.
      s.options.numberOfLabels = 2;
      return true;
    });
    d.dlg.OnAdvanced();
  }
  EXPECT_EQ(d.dlg.m_options.cropMarks, 3);
  EXPECT_DOUBLE_EQ(d.dlg.m_options.shiftX, 0.25);
  EXPECT_EQ(d.dlg.m_options.numberOfLabels, 31);
  // Without a window (no runner) both are Cancel and change nothing.
  d.dlg.OnAdvanced();
  d.dlg.OnOptions();
  EXPECT_EQ(d.dlg.m_options.cropMarks, 3);
}

TEST(EnPrintDlg, APrinterChangedInTheDialogKeepsItsPaper) {
  CEnPrintDlg dlg;
  EXPECT_EQ(dlg.m_flags & 0x4000u, 0x4000u);
  // Three different numbers, so swapped size, length or width would show.
  dlg.OnPrinterChanged("pdffile", 256, 1524, 1016);
  EXPECT_EQ(dlg.m_printerChanged, 1);
  EXPECT_EQ(dlg.m_newDeviceName, "pdffile");
  EXPECT_EQ(dlg.m_paperSize, 256);
  EXPECT_EQ(dlg.m_paperLength, 1524);
  EXPECT_EQ(dlg.m_paperWidth, 1016);
}

}  // namespace
}  // namespace zt
