// Job preparation and the direct print command: the page range, the job switches, the dialog and the rules that
// stop a job, with the messages they show (a person at the menu) or leave out (a command-line job).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/print_info.h"
#include "print/en_print_dlg.h"
#include "print/file_print_command.h"
#include "print/print_job_host.h"
#include "print/print_job_view.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/temp_folder.h"
#include "print/print_job_view_testing.h"

namespace zt {
namespace {

using testing::TempFolder;

// Gives the print code its printers in place of the system's. The default printer has an empty
// name, so a job has nowhere to go but a file until a test sets printer.deviceName.
struct FakeHost : PrintJobHost {
  // No spare-document pool on this system: it is always ready.
  bool IsDocumentPoolReady() const override { return true; }
  void FillDocumentPool() override {}
  bool SetCurrentPrinter(const PrinterSettings&) override { return false; }
  PrinterSettings printer;  // empty name: no printer at all
  int32_t selected = -100;
  // The comma expression stores the index first and then yields 1, so the call reports 1 for any
  // index.
  int32_t SelectJobPrinter(int32_t index, CPrinterList*) override { return selected = index, 1; }
  // With no printer name it returns false and leaves *settings as the caller had it.
  bool CurrentPrinterDefaults(PrinterSettings* settings) override {
    if (!printer.HasPrinter()) return false;
    *settings = printer;
    return true;
  }
};

// Answers the preparation's questions about printer and label from plain fields, so a test
// switches a rule on by setting one integer. The preparation itself stays that of PrintJobView.
struct View : testing::QueueJobView {
  // Mutable because JobLabel() is const yet hands out a writable reference: the job writes its
  // print options into this label, and the tests read them back from here.
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
  // Keeps the last page as it stood on the first entry, before the base class runs the dialog. The
  // -1 start value marks "not recorded yet", so a later call on the same view does not overwrite
  // it.
  int32_t RunPreparePrinting(CPrintInfo& info) override {
    if (maxPageBeforeDialog < 0) maxPageBeforeDialog = info.maxPage;
    return PrintJobView::RunPreparePrinting(info);
  }
  // Counts calls instead of changing a printer. The direct print tests expect 1 after a start that
  // failed and 0 when the job never got as far as starting.
  void ApplyPrinterChange(const std::string&) override { ++endHandlers; }
  int32_t IsOwnPrinterDriver(const PrinterSettings&) override { return ownDriver; }
  // The fourth value is the one a test varies: the default level 2 passes without a message, while
  // 3 makes the driver count as too new.
  NativeDriverAnswer QueryNativeDriver(PrinterDC*) override { return {0, 1, 1, driverLevel, 0}; }
  int32_t SelectionHasOcrPrinterFont() const override { return ocrFont; }
  int32_t SelectionHasResidentObjects() const override { return residentObjects; }
  // The label's printer font is missing unless the printer lists it.
  int32_t UsesMissingPrinterFont(const std::vector<std::string>& fonts) const override {
    // Needs both conditions: residentObjects set and "Resident 1" absent from the list. As
    // deviceFonts starts empty, setting residentObjects alone is enough to make the font missing.
    return residentObjects && std::find(fonts.begin(), fonts.end(), "Resident 1") == fonts.end();
  }
  int32_t GetPrinterDeviceFonts(std::vector<std::string>& names, PrinterDC*) const override {
    names = deviceFonts;
    return 0;
  }
  std::vector<std::string> deviceFonts;
  int32_t HasRfidObject() const override { return rfid; }
  int32_t maxPageBeforeDialog = -1;
  int endHandlers = 0;
  int32_t ownDriver = 0, ocrFont = 0, residentObjects = 0, rfid = 0, driverLevel = 2;
};

// Sizes are in inches. The default 3 x 10 grid fits letter paper: 0.1875 + 3 x 2.625 + 2 x 0.125 =
// 8.3125 of 8.5 across, and 0.5 + 10 x 1.0 = 10.5 of 11 down. The cell size stays the same
// whatever grid or paper a test passes.
void Sheet(LabelState& label, int32_t columns, int32_t rows, double width = 8.5, double height = 11.0) {
  CLabelStockTemplate& s = label.stock;
  s.PaperOrientation = 'P';
  s.PaperWidth = float(width), s.PaperHeight = float(height);
  s.NumberOfColumns = columns, s.NumberOfRows = rows;
  s.LeftMarginSpacing = 0.1875f, s.TopMarginSpacing = 0.5f;
  s.ColumnSpacing = 0.125f, s.RowSpacing = 0.0f;
  s.ShapeType = 'R', s.regionCount = 0;
  s.ShapeWidth = 2.625f, s.ShapeHeight = 1.0f;
  s.HasBackground = 0;
}

// A counter as Code 128 in every cell.
void AddSerial(LabelState& label) { label.objects.push_back(testing::Code128Object(144, -100, 3000, -700, 14)); }

// Adds a text whose value is typed in by the user. Heights run downwards as negative numbers: top
// -100 with height -300 ends at -400.
void AddUserInput(LabelState& label) {
  auto text = std::make_unique<CLabelObject>();
  text->kind = kindText;
  text->left = 144, text->top = -100, text->width = 2000, text->height = -300;
  text->dataSource = sourceUserInput;
  label.objects.push_back(std::move(text));
}

// One job with all it needs. The order of the members matters: host comes before installed and
// messages before scoped, because each scope object is built on the one above it and must be
// destroyed before it. A printMode of 0 is a job from the menu, 1 a command-line job.
struct JobRun {
  FakeHost host;
  ScopedPrintJobHost installed{host};
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
  View view;
  CPrintInfo info;
  TempFolder folder;
  // Every job starts with a serial barcode on its label; a test that needs other content has to
  // clear label.objects first.
  JobRun(int32_t printMode, int32_t columns = 3, int32_t rows = 10) {
    view.Job().request.printMode = printMode;
    Sheet(view.label, columns, rows);
    AddSerial(view.label);
  }
  // Sends the job to a file in the job's own temporary folder, so that it needs no printer.
  void ToFile(const std::string& name = "out.pdf") {
    view.Job().request.printToFile = 1;
    view.Job().request.outputFile = folder / name;
  }
};

// The grid holds 30 cells. Ten labels fit one page, 30 labels from position 2 reach cell 31 and so
// need a second page, and 31 labels overflow by one. The first case tells the two ranges apart:
// the last page is 2 before the dialog and 1 after it.
TEST(PrintPreparation, PageRangeBeforeAndAfterTheDialog) {
  struct Case {
    const char* name;
    int32_t labels, start, maxBefore, pages;
  } cases[] = {{"10 on 3 x 10", 10, 1, 2, 1}, {"30 from start 2", 30, 2, 2, 2}, {"31 labels", 31, 1, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobRun run(0);
    run.ToFile();
    run.view.label.printOptions.numberOfLabels = c.labels;
    run.view.label.printOptions.startPosition = c.start;
    // Stays -1 if the dialog is never run, which makes the comparison below fail instead of
    // passing by chance.
    int32_t dialogPages = -1;
    // While this object lives, the lambda stands in for the user at the dialog. OnInitDialog has
    // to come first, since it fills the members that are read next, and the value returned is the
    // button that closed the dialog.
    CScopedDialogRunner<CEnPrintDlg> ok([&](CEnPrintDlg& dlg) {
      dlg.OnInitDialog();
      dialogPages = dlg.m_pageCount;
      return dlg.OnOK();
    });
    EXPECT_NE(run.view.OnPreparePrinting(run.info), 0);
    EXPECT_EQ(run.view.maxPageBeforeDialog, c.maxBefore);
    EXPECT_EQ(dialogPages, c.pages);
    EXPECT_EQ(run.info.minPage, 1);
    EXPECT_EQ(run.info.maxPage, c.pages);
  }
}

// On a sheet with one cell each label takes a page. The menu job ends with one label and one page
// and ignores the 5 in the request; the command-line job takes the 5 and gets 5 pages.
TEST(PrintPreparation, AOneCellLabelOfTypedValuesPrintsOnceFromTheMenuOnly) {
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    JobRun run(mode, 1, 1);
    run.view.label.objects.clear();
    AddUserInput(run.view.label);
    run.view.Job().request.numberOfLabels = 5;
    run.ToFile();
    // A command-line job shows the dialog when it is asked to; the menu job shows it anyway.
    run.view.Job().request.showDialog = 1;
    int32_t dialogSingle = -1;
    CScopedDialogRunner<CEnPrintDlg> ok([&](CEnPrintDlg& dlg) {
      dlg.OnInitDialog();
      dialogSingle = dlg.m_singleLabel;
      return dlg.OnOK();
    });
    EXPECT_NE(run.view.OnPreparePrinting(run.info), 0);
    EXPECT_EQ(run.view.label.printOptions.numberOfLabels, mode == 0 ? 1 : 5);
    EXPECT_EQ(dialogSingle, mode == 0 ? 1 : 0);
    EXPECT_EQ(run.info.maxPage, mode == 0 ? 1 : 5);
  }
}

// Each case writes one switch into the request and then looks at the label's print options. Zero
// for order or crop marks means "not given", so the label's own value survives. A start of 31 lies
// past the 30 cells and falls back to 1.
TEST(PrintPreparation, JobSwitchesReachThePrintOptions) {
  struct Case {
    const char* name;
    std::function<void(PrintJobOptions&)> set;
    std::function<void(const LabelPrintOptions&)> check;
  } cases[] = {
      {"num", [](auto& o) { o.numberOfLabels = 45; }, [](auto& p) { EXPECT_EQ(p.numberOfLabels, 45); }},
      {"start", [](auto& o) { o.startPosition = 7; }, [](auto& p) { EXPECT_EQ(p.startPosition, 7); }},
      {"start past the cells", [](auto& o) { o.startPosition = 31; }, [](auto& p) { EXPECT_EQ(p.startPosition, 1); }},
      {"repeat", [](auto& o) { o.identicalCopies = 3; }, [](auto& p) { EXPECT_EQ(p.repeatCount, 3); }},
      {"vertical", [](auto& o) { o.order = 1; }, [](auto& p) { EXPECT_EQ(p.printingOrder, 1); }},
      {"horizontal keeps the label's", [](auto& o) { o.order = 0; }, [](auto& p) { EXPECT_EQ(p.printingOrder, 1); }},
      {"edge crop marks", [](auto& o) { o.cropMarks = 3; }, [](auto& p) { EXPECT_EQ(p.cropMarks, 3); }},
      {"none keeps the label's", [](auto& o) { o.cropMarks = 0; }, [](auto& p) { EXPECT_EQ(p.cropMarks, 2); }},
      {"shift", [](auto& o) { o.shiftX = -0.2, o.shiftY = 0.25; },
       [](auto& p) {
         EXPECT_DOUBLE_EQ(p.shiftX, -0.2);
         EXPECT_DOUBLE_EQ(p.shiftY, 0.25);
       }},
      {"shift 0.005", [](auto& o) { o.shiftX = 0.005, o.shiftY = -0.005; },
       [](auto& p) {
         // A shift this small counts as not given: the label's 0.5 stays, and shiftY remains 0.0
         // instead of becoming -0.005.
         EXPECT_DOUBLE_EQ(p.shiftX, 0.5);
         EXPECT_DOUBLE_EQ(p.shiftY, 0.0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JobRun run(1);
    LabelPrintOptions& label = run.view.label.printOptions;
    // Values other than zero, so that a switch that leaves the label alone can be told from one
    // that resets it.
    label.printingOrder = 1, label.cropMarks = 2, label.shiftX = 0.5;
    run.ToFile();
    c.set(run.view.Job().request);
    EXPECT_NE(run.view.OnPreparePrinting(run.info), 0);
    c.check(label);
  }
  // From the menu the switches are not read.
  JobRun menu(0);
  menu.ToFile();
  menu.view.Job().request.numberOfLabels = 45;
  // The && makes the result true, which converts to 1, the value of IDOK.
  CScopedDialogRunner<CEnPrintDlg> ok([](CEnPrintDlg& dlg) { return dlg.OnInitDialog() && dlg.OnOK(); });
  EXPECT_NE(menu.view.OnPreparePrinting(menu.info), 0);
  EXPECT_EQ(menu.view.label.printOptions.numberOfLabels, 1);
}

TEST(PrintPreparation, ThePrinterPaperNearestThePageWithin42Tenths) {
  View view;
  // Sizes are in tenths of a millimetre: 4 x 6 inches is 1016 x 1524. The search returns a
  // position in this list, not the paper's id, so a match on paper 256 is 0, and -1 means that no
  // paper is near enough.
  const std::vector<PrinterPaper> papers = {{256, "custom_4x6.1in", 1016, 1549}, {1, "na_letter_8.5x11in", 2159, 2794}};
  EXPECT_EQ(view.FindPrinterPaperSize(papers, 1016, 1524), 0);  // 4 x 6 in against 4 x 6.1 in: 25.4 apart
  EXPECT_EQ(view.FindPrinterPaperSize(papers, 2159, 2794), 1);
  EXPECT_EQ(view.FindPrinterPaperSize(papers, 1016, 1491), -1);  // 4 x 5.87 in: 58 apart
  // For a native printer the answer is -1 even though 1016 x 1549 matches the first paper exactly.
  view.Job().printerNative = 1;
  EXPECT_EQ(view.FindPrinterPaperSize(papers, 1016, 1549), -1);
}

// The rules that can stop a job: asked at the menu (No cancels), left out of a command-line job, where only
// the orientation and the missing records still cancel, silently.
TEST(PrintPreparation, RulesThatStopAJob) {
  // arrange changes the view or label before the preparation starts; inDialog changes the dialog
  // after OnInitDialog, which would otherwise overwrite its values. Either may be empty.
  // unattendedPrints tells whether the command-line job goes on in spite of the rule.
  struct Case {
    const char* name;
    std::function<void(JobRun&)> arrange;
    std::function<void(CEnPrintDlg&)> inDialog;
    const char* message;
    bool unattendedPrints;
  } cases[] = {
      {"M3 RFID", [](JobRun& r) { r.view.rfid = 1; }, {}, "Zentagra cannot print the RFID item", true},
      {"M5 paper",
       {},
       [](CEnPrintDlg& d) {
         // Letter paper, 8.5 x 11 inches in tenths of a millimetre, against the 4 x 6 inch label
         // set up in the loop: the two sizes that the message quotes.
         d.m_devMode.paperSize = 1;
         d.m_devMode.paperWidth = 2159, d.m_devMode.paperLength = 2794;
       },
       "The user defined size is 4.000 X 6.000 inches.\nThe actual print size is set to 8.500 X 11.000 inches.",
       true},
      {"M6 orientation", [](JobRun& r) { r.view.label.stock.PaperOrientation = 'L'; },
       [](CEnPrintDlg& d) { d.m_devMode.orientation = PrinterSettings::kPortrait; },
       "There is an error in the print orientation.", false},
      {"M7 OCR font",
       [](JobRun& r) { r.view.ownDriver = 1, r.view.ocrFont = 1; },
       {},
       "This document contains objects using native OCR fonts.",
       true},
      {"M8 no records",
       {},
       [](CEnPrintDlg& d) {
         // The single 0 does not count as a chosen record, so the choice is empty although the
         // list has an entry.
         d.m_specificRecords = 1;
         d.m_selectedRecords = {0};
       },
       "No Records Selected.",
       false},
      {"M9 printer fonts",
       [](JobRun& r) { r.view.residentObjects = 1; },
       {},
       "This document uses printer fonts that are not available",
       true},
  };
  for (const auto& c : cases) {
    for (int32_t mode : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (mode ? " unattended" : " at the menu"));
      JobRun run(mode);
      // Replaces the 3 x 10 letter sheet of the constructor; the paper rule's message depends on
      // these 4 x 6 inches.
      Sheet(run.view.label, 1, 1, 4.0, 6.0);
      // Any name will do: it makes CurrentPrinterDefaults succeed, so the job has a printer to
      // check the rules against.
      run.host.printer.deviceName = "zentagra-test-no-such-queue";
      run.ToFile();
      run.view.Job().request.showDialog = 1;
      run.messages.answers = {IDNO};
      // Calling an empty std::function throws, hence the test before each of the two calls.
      if (c.arrange) c.arrange(run);
      CScopedDialogRunner<CEnPrintDlg> ok([&](CEnPrintDlg& dlg) {
        dlg.OnInitDialog();
        if (c.inDialog) c.inDialog(dlg);
        return dlg.OnOK();
      });
      ::testing::internal::CaptureStderr();
      const int32_t result = run.view.OnPreparePrinting(run.info);
      const std::string err = ::testing::internal::GetCapturedStderr();
      if (mode == 0) {
        EXPECT_EQ(result, 0);
        // ASSERT rather than EXPECT, because the next line reads the first message and must not
        // run on an empty list.
        ASSERT_EQ(run.messages.shown.size(), 1u);
        EXPECT_NE(run.messages.shown[0].text.find(c.message), std::string::npos) << run.messages.shown[0].text;
      } else {
        // Preparation reports success as a nonzero integer, so it is reduced to true or false
        // before the comparison.
        EXPECT_EQ(result != 0, c.unattendedPrints);
        EXPECT_TRUE(run.messages.shown.empty());
        // What the message would have said is a line on standard error.
        std::string flat = c.message;
        // A message goes to standard error as a single line, so the line break in the paper
        // message has to become a space before the search.
        for (char& ch : flat)
          if (ch == '\n') ch = ' ';
        EXPECT_NE(err.find(flat), std::string::npos) << err;
      }
    }
  }
}

// The question is about the fonts of the job's printer: one that holds the label's printer font asks nothing.
TEST(PrintPreparation, APrinterThatHasTheLabelsPrinterFontsAsksNothing) {
  JobRun run(0);
  Sheet(run.view.label, 1, 1, 4.0, 6.0);
  run.host.printer.deviceName = "zentagra-test-no-such-queue";
  run.ToFile();
  run.view.Job().request.showDialog = 1;
  run.view.residentObjects = 1;
  // "Resident 1" is the font that UsesMissingPrinterFont looks for; this list is the one
  // difference from the printer font rule above.
  run.view.deviceFonts = {"Resident 0", "Resident 1"};
  // Should the question be asked after all, this No would cancel the job, and the result would
  // show it as well as the message list.
  run.messages.answers = {IDNO};
  CScopedDialogRunner<CEnPrintDlg> ok([&](CEnPrintDlg& dlg) {
    dlg.OnInitDialog();
    return dlg.OnOK();
  });
  EXPECT_NE(run.view.OnPreparePrinting(run.info), 0);
  // The text after << is evaluated when the check fails, that is, when there is a first message,
  // so shown[0] is not read on an empty list.
  EXPECT_TRUE(run.messages.shown.empty()) << run.messages.shown[0].text;
}

// Records can be chosen one by one unless an object takes a field of a linked database; a linked field of
// another object's value does not stop it.
TEST(PrintPreparation, SelectRecordsIsDisabledByALinkedDatabaseField) {
  struct Case {
    const char* name;
    int32_t databaseOption;
    bool linkedValue;
    int32_t disabled;
  } cases[] = {{"plain field", 0, false, 0}, {"linked database field", 1, false, 1}, {"linked value", 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobRun run(0);
    // A real SQLite file with two records; the label's connection string below still names an
    // Access driver and points at this file through Dbq.
    const std::string database = run.folder / "items.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE Items(Code TEXT); INSERT INTO Items VALUES('A1'),('B2');", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    run.view.label.objects.clear();
    run.view.label.objects.push_back(testing::Code128Object(144, -100, 3000, -700, 14, sourceDatabase));
    // Refers to the object itself, not to the pointer held in the vector, so the push_back below
    // cannot invalidate it.
    CLabelObject& field = *run.view.label.objects[0];
    field.connection.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
    field.connection.tableName = "Items";
    field.connection.fieldName = "Code";
    field.databaseOption = c.databaseOption;
    if (c.linkedValue) {
      run.view.label.objects.push_back(testing::Code128Object(144, -900, 3000, -1500, 14));
      run.view.label.objects.back()->dataSource = sourceLinkedField;
    }
    run.ToFile();
    int32_t disabled = -1;
    CScopedDialogRunner<CEnPrintDlg> cancel([&](CEnPrintDlg& dlg) {
      dlg.OnInitDialog();
      disabled = dlg.m_recordSelectionDisabled;
      // The state after OnInitDialog is all that matters here, so the dialog is cancelled and the
      // result of the preparation is ignored.
      return IDCANCEL;
    });
    run.view.OnPreparePrinting(run.info);
    EXPECT_EQ(disabled, c.disabled);
  }
}

TEST(PrintPreparation, CloseKeepsTheDialogsSettingsAndPrintsNothing) {
  JobRun run(0);
  run.view.label.printOptions.numberOfLabels = 10;
  CScopedDialogRunner<CEnPrintDlg> close([](CEnPrintDlg& dlg) {
    dlg.OnInitDialog();
    // Typed in after OnInitDialog, as a user would. OnCloseOnly followed by OnOK then stores the
    // 61 in the label, while the preparation still returns 0 so that nothing prints.
    dlg.Ctl(kIdcNumberOfLabels).text = "61";
    dlg.OnCloseOnly();
    return dlg.OnOK();
  });
  EXPECT_EQ(run.view.OnPreparePrinting(run.info), 0);
  EXPECT_EQ(run.view.label.printOptions.numberOfLabels, 61);
  EXPECT_TRUE(run.messages.shown.empty());
  // No printer needs to answer for Close: the menu's Print command ends quietly even without one.
  EXPECT_EQ(run.view.LastJobError(), "");
  // Runs the whole preparation again through the command. Closing has to come out as nothing, not
  // as failed, or the user would be shown an error.
  EXPECT_EQ(RunFilePrint(run.view), FilePrintResult::nothing);
  // Without a window the menu's dialog is Cancel.
  JobRun cancelled(0);
  EXPECT_EQ(cancelled.view.OnPreparePrinting(cancelled.info), 0);
}

// The label names one printer and the host reports another, which is what raises the question.
// Both answers are tried, and with either one Close still prints nothing.
TEST(PrintPreparation, CloseWithAnotherPrinterAsksFirst) {
  for (int answer : {IDNO, IDYES}) {
    JobRun run(0);
    run.view.label.printerName = "zentagra-test-label-printer";
    run.host.printer.deviceName = "zentagra-test-other-printer";
    run.messages.answers = {answer};
    CScopedDialogRunner<CEnPrintDlg> close([](CEnPrintDlg& dlg) {
      dlg.OnInitDialog();
      dlg.OnCloseOnly();
      return dlg.OnOK();
    });
    EXPECT_EQ(run.view.OnPreparePrinting(run.info), 0);
    ASSERT_EQ(run.messages.shown.size(), 1u);
    EXPECT_EQ(run.messages.shown[0].title, "Printer Switching");
    EXPECT_EQ(run.messages.shown[0].style, MB_YESNO | MB_ICONQUESTION);
  }
}

// ownDriver makes the view ask the driver, and level 3 is above the one accepted by default. The
// job goes on after one message, with printerNative cleared and driverQueried recording that the
// driver did answer.
TEST(PrintPreparation, ADriverNewerThanTheProgramPrintsAsAForeignPrinter) {
  JobRun run(0);
  run.ToFile();
  run.host.printer.deviceName = "zentagra-test-own-family";
  run.view.ownDriver = 1;
  run.view.driverLevel = 3;
  CScopedDialogRunner<CEnPrintDlg> ok([](CEnPrintDlg& dlg) { return dlg.OnInitDialog() && dlg.OnOK(); });
  EXPECT_NE(run.view.OnPreparePrinting(run.info), 0);
  ASSERT_EQ(run.messages.shown.size(), 1u);
  EXPECT_EQ(run.messages.shown[0].title, "Printer Driver");
  EXPECT_EQ(run.view.Job().printerNative, 0);
  EXPECT_EQ(run.view.Job().driverQueried, 1);
}

// No dialog runner is installed here, so the dialog that was asked for cannot be shown. The job
// goes on with the 31 labels of the request, which fill 30 cells and one more: 2 pages.
TEST(PrintPreparation, DdWithoutADisplayPrintsAsPreparedAndSaysSo) {
  JobRun run(1);
  run.ToFile();
  run.view.Job().request.showDialog = 1;
  run.view.Job().request.numberOfLabels = 31;
  ::testing::internal::CaptureStderr();
  const PrintJobOutcome outcome = run.view.OnFilePrintDirect(run.view.Job().request);
  // EXPECT, not ASSERT: a failure must not leave the test before the capture of standard error is
  // ended on the next line.
  EXPECT_TRUE(outcome.Printed()) << run.view.LastJobError();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("the job prints as prepared"), std::string::npos) << err;
  EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(run.view.Job().request.outputFile), "Pages"), "2");
  // The outcome counts what went out.
  EXPECT_EQ(outcome.pages, 2);
  EXPECT_EQ(outcome.labels, 31);
}

// 45 labels make two sheets, 1 to 30 and 31 to 45. With the range running from 2 to 1, the first
// page of the PDF has to begin with label 31 and the second with label 1.
TEST(PrintDirect, ADescendingRangePrintsTheSheetsBackwards) {
  JobRun run(1);
  run.ToFile();
  run.view.Job().request.showDialog = 1;
  run.view.label.printOptions.numberOfLabels = 45;
  CScopedDialogRunner<CEnPrintDlg> range([](CEnPrintDlg& dlg) {
    dlg.OnInitDialog();
    // The dialog itself refuses a descending range; the print loop takes one as it comes.
    dlg.m_fromPage = 2, dlg.m_toPage = 1;
    // Returns true, which is 1 like IDOK, without going through OnOK, so the descending range set
    // above reaches the print loop.
    return true;
  });
  ASSERT_TRUE(run.view.OnFilePrintDirect(run.view.Job().request).Printed()) << run.view.LastJobError();
  const std::string path = run.view.Job().request.outputFile;
  EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(path), "Pages"), "2");
  // Reads the serial number in the first cell of a PDF page. At 300 dots per inch the cell starts
  // at 0.1875 x 300 = 56 across and 0.5 x 300 = 150 down, and measures 2.625 x 300 = 787 by 300
  // dots.
  auto first = [&](int page) {
    testing::GreyImage image = testing::RasterisePdf(path, 300, page);
    testing::GreyImage cell;
    cell.width = 787, cell.height = 300;
    // Row by row, as the pixels are appended and their order has to agree with the width set
    // above.
    for (int y = 0; y < cell.height; ++y)
      for (int x = 0; x < cell.width; ++x) cell.pixels.push_back(image.at(56 + x, 150 + y));
    return testing::Decode(cell, "Code128").text;
  };
  EXPECT_EQ(first(1), "000031");
  EXPECT_EQ(first(2), "000001");
}

// The folder in the path does not exist, so the output cannot be opened. The job is still ended,
// exactly once, and the reason is kept in LastJobError instead of being shown.
TEST(PrintDirect, AFailedStartPrintsNothingAndEndsTheJobOnce) {
  JobRun run(1);
  run.view.Job().request.printToFile = 1;
  run.view.Job().request.outputFile = run.folder / "no-such-folder/out.pdf";
  EXPECT_FALSE(run.view.OnFilePrintDirect(run.view.Job().request).Printed());
  EXPECT_EQ(run.view.endHandlers, 1);
  EXPECT_FALSE(run.view.LastJobError().empty());
  EXPECT_TRUE(run.messages.shown.empty());
}

TEST(PrintDirect, WithoutAPrinterOrAFileNothingPrints) {
  JobRun run(1);
  EXPECT_FALSE(run.view.OnFilePrintDirect(run.view.Job().request).Printed());
  // The reason names the print server that has no printer for the job (or cannot be reached).
  EXPECT_EQ(run.view.LastJobError().rfind("The print server at ", 0), 0u) << run.view.LastJobError();
  // Unlike the failed start above, this job ends before it has started, so there is nothing to
  // close.
  EXPECT_EQ(run.view.endHandlers, 0);
}

// From the menu too, a label whose source cannot be read prints nothing; the job's one reason is what the
// command shows, and the database layer shows nothing of its own.
TEST(PrintFromTheMenu, ASourceThatCannotBeReadPrintsNothing) {
  JobRun run(0, 3, 10);
  run.view.label.objects.clear();
  run.view.label.objects.push_back(testing::Code128Object(144, -100, 3000, -700, 14, sourceDatabase));
  CConnectionRecord& c = run.view.label.objects[0]->connection;
  // The file is never created, so opening the source has to fail.
  const std::string database = run.folder / "gone.db";
  c.connectionString = "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + database + ";";
  c.tableName = "Items";
  c.fieldName = "Code";
  const std::string out = run.folder / "out.pdf";
  CScopedDialogRunner<CEnPrintDlg> ok([&](CEnPrintDlg& dlg) {
    dlg.OnInitDialog();
    // Chooses the file from within the dialog, as a person at the menu would, instead of setting
    // it in the request through ToFile.
    dlg.m_flags |= PD_PRINTTOFILE;
    dlg.m_outputFile = out;
    return dlg.OnOK();
  });
  // The dialog was accepted, so the result is failed, not the nothing that Close gives.
  EXPECT_EQ(RunFilePrint(run.view), FilePrintResult::failed);
  EXPECT_NE(run.view.LastJobError().find("The data source \"" + database + "\" cannot be opened"), std::string::npos)
      << run.view.LastJobError();
  EXPECT_TRUE(run.messages.shown.empty()) << run.messages.shown[0].text;
  // The failure must not leave an empty or partial PDF behind.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(PrintDirect, ShowMessageLeavesOutWhatAnUnattendedJobWouldAsk) {
  JobRun run(1);
  ::testing::internal::CaptureStderr();
  // The 0 is none of the button values, so a caller that compares with IDYES or IDNO takes neither
  // branch.
  EXPECT_EQ(run.view.ShowMessage("Continue?", "Note", MB_YESNO | MB_ICONQUESTION), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Note: Continue?\n");
  run.messages.answers = {IDYES};
  // The last argument forces the message out even in an unattended job. It is the one entry
  // counted below, which also shows that the first call displayed nothing.
  EXPECT_EQ(run.view.ShowMessage("Forced", "Note", MB_YESNO, 1), IDYES);
  ASSERT_EQ(run.messages.shown.size(), 1u);
  // The second job puts its own message recorder in place over the first one's, so its answer is
  // queued in menu.messages. Being declared later, it is also taken down first.
  JobRun menu(0);
  menu.messages.answers = {IDNO};
  EXPECT_EQ(menu.view.ShowMessage("Continue?", "Note", MB_YESNO), IDNO);
}

}  // namespace
}  // namespace zt
