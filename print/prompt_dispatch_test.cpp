// Print-time prompts through a real job: which way the values come, the dialog's steps, and the labels that
// carry the answers (decoded from the printed PDF).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/print_info.h"
#include "print/en_print_dlg.h"
#include "print/print_job_host.h"
#include "print/print_job_view.h"
#include "print/prompt_time_dialog.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/temp_folder.h"
#include "print/print_job_view_testing.h"

namespace zt {
namespace {

using testing::TempFolder;

// A host with no printer behind it: its calls return fixed values, which is enough because the
// jobs that print here write a PDF file. PromptJob installs it for the length of a test.
struct FakeHost : PrintJobHost {
  // No spare-document pool on this system: it is always ready.
  bool IsDocumentPoolReady() const override { return true; }
  void FillDocumentPool() override {}
  bool SetCurrentPrinter(const PrinterSettings&) override { return false; }
  int32_t SelectJobPrinter(int32_t, CPrinterList*) override { return 1; }
  bool CurrentPrinterDefaults(PrinterSettings*) override { return false; }
};

// The label is a member of the view, so a test can set it up directly. It is mutable because
// JobLabel is const but hands out a reference that the job writes to, for example when it resets
// printPreference.
struct View : testing::QueueJobView {
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
};

// Adds a barcode with position, size and module width filled in, so that it can be printed and
// decoded again. The returned reference stays good when more objects are added, since the list
// holds pointers and growing it does not move the objects.
CLabelObject& AddPromptBarcode(LabelState& label, const std::string& name) {
  auto barcode = std::make_unique<CLabelObject>();
  barcode->kind = kindBarcode;
  barcode->left = 144, barcode->top = -100, barcode->width = 3000, barcode->height = -700;
  barcode->symbology = kSymCode128;
  barcode->dataSource = sourcePrompt;
  barcode->promptName = name;
  barcode->moduleWidth = 14 / 1440.0;
  barcode->moduleWidthShown = barcode->moduleWidth;
  barcode->hrShowText = 0;
  label.objects.push_back(std::move(barcode));
  return *label.objects.back();
}

// Sets just the kind, the source and the name. That is enough for tests that look at dialog rows,
// messages or stored answers and never draw the label.
CLabelObject& AddPrompt(LabelState& label, int32_t kind, const std::string& name) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->dataSource = sourcePrompt;
  o->promptName = name;
  label.objects.push_back(std::move(o));
  return *label.objects.back();
}

// A 3 x 10 sheet of 2.625 x 1 in cells (or one cell), printed to a PDF file.
struct PromptJob {
  FakeHost host;
  // Members are built in the order declared and destroyed in reverse, so each scoped installer has
  // to follow the object it installs; otherwise it would refer to one not yet built or already
  // gone.
  ScopedPrintJobHost installed{host};
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
  View view;
  TempFolder folder;
  // The measures fill a Letter page exactly: 3 cells of 2.625, 2 gaps of 0.125 and 2 margins of
  // 0.1875 make 8.5 across, and 10 cells of 1.0 with 2 margins of 0.5 make 11 down.
  PromptJob(int32_t columns = 3, int32_t rows = 10) {
    CLabelStockTemplate& s = view.label.stock;
    s.PaperOrientation = 'P';
    s.PaperWidth = 8.5f, s.PaperHeight = 11.0f;
    s.NumberOfColumns = columns, s.NumberOfRows = rows;
    s.LeftMarginSpacing = 0.1875f, s.TopMarginSpacing = 0.5f;
    s.ColumnSpacing = 0.125f, s.RowSpacing = 0.0f;
    s.ShapeType = 'R', s.regionCount = 0;
    s.ShapeWidth = 2.625f, s.ShapeHeight = 1.0f;
    s.HasBackground = 0;
    // Mode 1 is the command-line kind of job; the test that needs the designer's message sets it
    // back to 0.
    view.Job().request.printMode = 1;
    view.Job().request.printToFile = 1;
    view.Job().request.outputFile = folder / "out.pdf";
  }
  bool Print() { return view.OnFilePrintDirect(view.Job().request).Printed(); }
  // The Code 128 of a cell (0-based column and row) of a page.
  std::string Cell(int column, int row, int page = 1) {
    // At 300 dots per inch the sheet's measures become pixels: the left margin 56, the top margin
    // 150, the step between columns 825 (2.625 + 0.125 inches) and between rows 300. The cell at
    // column 2, row 1 therefore starts at 1706, 450. Other paper sizes work too as long as margins
    // and cell size stay the same.
    testing::GreyImage image = testing::RasterisePdf(view.Job().request.outputFile, 300, page);
    testing::GreyImage cell;
    cell.width = 787, cell.height = 300;
    for (int y = 0; y < cell.height; ++y)
      for (int x = 0; x < cell.width; ++x) cell.pixels.push_back(image.at(56 + column * 825 + x, 150 + row * 300 + y));
    return testing::Decode(cell, "Code128").text;
  }
};

// Seven labels in groups of three identical copies make the groups 1 to 3, 4 to 6 and 7 alone. The
// dialog has one step for each group, and the answer given there must appear on every label of the
// group.
TEST(PromptDispatch, AllLabelsWithIdenticalCopiesAskPerGroupAndPrintEachGroupsValue) {
  PromptJob job;
  AddPromptBarcode(job.view.label, "Lot");
  job.view.Job().request.numberOfLabels = 7;
  job.view.Job().request.identicalCopies = 3;
  std::vector<std::string> shown, captions;
  std::vector<int32_t> cells;
  const std::vector<std::string> values = {"AAA111", "BBB222", "CCC333"};
  CScopedDialogRunner<PromptTimeDlg> runner([&](PromptTimeDlg& dlg) {
    dlg.OnInitDialog();
    // The bound ends the run if OnOK never reports the last step; the job would then fail and not
    // hang.
    for (size_t step = 0; step < 10; ++step) {
      // Recorded before OnOK, because OnOK moves the dialog on to the next group and changes these
      // texts.
      shown.push_back(dlg.Text(PromptTimeDlg::kCurrentLabel));
      captions.push_back(dlg.OkCaption());
      cells.push_back(dlg.PictureOptions().startPosition);
      EXPECT_EQ(dlg.PictureOptions().numberOfLabels, 1);
      EXPECT_EQ(dlg.Rows().size(), 1u);
      // A different value for each step shows up any mix-up between groups in the printed cells.
      dlg.Rows()[0].value = values[step % values.size()];
      if (dlg.OnOK()) return true;
    }
    return false;
  });
  ASSERT_TRUE(job.Print()) << job.view.LastJobError();
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Current Label : 1 to 3", "Current Label : 4 to 6", "Current Label : 7 to 7"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"Next Label", "Next Label", "Print"}));
  EXPECT_EQ(cells, (std::vector<int32_t>{1, 4, 7}));
  // Labels fill the sheet row by row, three to a row: label 1 is at column 0, row 0, label 3 at
  // column 2, row 0, label 4 at column 0, row 1, and label 7 at column 0, row 2.
  EXPECT_EQ(job.Cell(0, 0), "AAA111");
  EXPECT_EQ(job.Cell(2, 0), "AAA111");
  EXPECT_EQ(job.Cell(0, 1), "BBB222");
  EXPECT_EQ(job.Cell(1, 1), "BBB222");
  EXPECT_EQ(job.Cell(2, 1), "BBB222");
  EXPECT_EQ(job.Cell(0, 2), "CCC333");
}

// The label prefers one prompt per label, but its sheet has 30 cells, so PreparePromptValues shows
// the note, resets the preference and runs the dialog for all labels.
TEST(PromptDispatch, PromptOneLabelOnASheetSaysSoOnceAndAsksForAllLabels) {
  PromptJob job;
  AddPromptBarcode(job.view.label, "Lot");
  job.view.label.printPreference = 1;
  job.view.label.printOptions.numberOfLabels = 2;
  int runs = 0;
  CScopedDialogRunner<PromptTimeDlg> runner([&](PromptTimeDlg& dlg) {
    ++runs;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_perLabel, 0);
    dlg.Rows()[0].value = "X1";
    // Using the data for all labels makes this first step the last one, hence the Print caption
    // and a single OnOK. Two labels then hold two equal answer sets.
    dlg.OnUseDataForAll(true);
    EXPECT_EQ(dlg.OkCaption(), "Print");
    return dlg.OnOK();
  });
  // The message of a designer job; a command-line job would leave it out.
  job.view.Job().request.printMode = 0;
  // A designer job also opens the print dialog, so a runner has to stand by to accept it.
  CScopedDialogRunner<CEnPrintDlg> ok([](CEnPrintDlg& dlg) { return dlg.OnInitDialog() && dlg.OnOK(); });
  CPrintInfo info;
  ASSERT_NE(job.view.OnPreparePrinting(info), 0);
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(job.messages.shown.size(), 1u);
  // A result of 0 from rfind with start position 0 means that the text begins with this sentence;
  // the rest of the message is left open.
  EXPECT_EQ(job.messages.shown[0].text.rfind("This document contains more than one label per page.", 0), 0u);
  EXPECT_EQ(job.messages.shown[0].title, "Note");
  EXPECT_EQ(job.view.label.printPreference, 0);
  EXPECT_EQ(job.view.Job().promptAnswers, (PromptAnswerStore{{{"Lot", "X1"}}, {{"Lot", "X1"}}}));
  // Preview asks nothing and keeps the answers.
  CPrintInfo preview;
  preview.preview = true;
  job.view.OnPreparePrinting(preview);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(job.view.Job().promptAnswers.size(), 2u);
}

// The only prompt sits inside a group, so the count of top-level prompts is 0 and
// PreparePromptValues returns before it clears the answers or opens a dialog.
TEST(PromptDispatch, ALabelWithoutTopLevelPromptsKeepsThePreviousAnswers) {
  PromptJob job;
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  auto inner = std::make_unique<CLabelObject>();
  inner->dataSource = sourcePrompt;
  inner->promptName = "Lot";
  group->children.push_back(std::move(inner));
  job.view.label.objects.push_back(std::move(group));
  job.view.Job().promptAnswers = {{{"Lot", "kept"}}};
  int runs = 0;
  // The comma counts the run and then accepts the dialog; the count must still be 0 at the end.
  CScopedDialogRunner<PromptTimeDlg> runner([&](PromptTimeDlg&) { return ++runs, true; });
  CPrintInfo info;
  EXPECT_EQ(job.view.PreparePromptValues(info), 0);
  job.view.Job().request.answersFromData = 1;
  // This file is never created. The result 0 below shows that it is not even opened for a label
  // without top-level prompts.
  job.view.Job().request.promptFile = job.folder / "none.txt";
  EXPECT_EQ(job.view.PreparePromptValues(info), 0);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(job.view.Job().promptAnswers, (PromptAnswerStore{{{"Lot", "kept"}}}));
}

TEST(PromptDispatch, UnattendedJobsReadTheirDataAndNeverAsk) {
  PromptJob job(1, 1);
  AddPromptBarcode(job.view.label, "Lot");
  // On a page of one cell this preference would normally lead to a prompt per label, so the checks
  // below prove that prompt data overrides it.
  job.view.label.printPreference = 1;
  int runs = 0;
  CScopedDialogRunner<PromptTimeDlg> runner([&](PromptTimeDlg&) { return ++runs, true; });
  job.view.Job().request.answersFromData = 1;
  job.view.Job().request.promptFile = job.folder / "values.txt";
  // The stream is a temporary that closes at the end of this statement, so the line is on disk
  // before the job reads it.
  std::ofstream(job.view.Job().request.promptFile) << "~Lot,FILE1~\r\n";
  CPrintInfo info;
  EXPECT_EQ(job.view.PreparePromptValues(info), 0);
  EXPECT_EQ(job.view.Job().promptAnswers, (PromptAnswerStore{{{"Lot", "FILE1"}}}));
  // Drop-file data takes the place of the file.
  job.view.Job().request.promptData = "Lot,DROP2\n*QUANTITY,2\n";
  // The file is still set, yet the drop data wins. Its quantity of 2 turns the one answer into two
  // equal sets, which replace the set read from the file.
  EXPECT_EQ(job.view.PreparePromptValues(info), 0);
  EXPECT_EQ(job.view.Job().promptAnswers, (PromptAnswerStore{{{"Lot", "DROP2"}}, {{"Lot", "DROP2"}}}));
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(job.view.label.printPreference, 0);
  EXPECT_EQ(job.view.Job().perLabelPrompt, 0);
  // An unreadable file stops the job and says which file and why.
  job.view.Job().request.promptData.reset();
  // Takes effect only because the drop data was reset just before; while that is present, the file
  // is not read.
  job.view.Job().request.promptFile = job.folder / "missing.txt";
  EXPECT_EQ(job.view.PreparePromptValues(info), 1);
  EXPECT_EQ(job.view.LastJobError(),
            "The prompt file \"" + (job.folder / "missing.txt") + "\" cannot be read: it does not exist.");
  // The two sets from the run before must be gone as well, so that a refused job cannot print old
  // values.
  EXPECT_TRUE(job.view.Job().promptAnswers.empty());
}

// Nobody to ask and no answers: the job is refused, naming each prompt once, before anything is drawn, in either
// prompt mode.
TEST(PromptDispatch, WithoutADisplayAJobWithoutAnswersIsRefused) {
  // No runner for the prompt dialog is installed here, which is what a job without a display looks
  // like to PreparePromptValues. The refusal comes before the preference is looked at, so both
  // modes give the same message.
  for (const int32_t mode : {0, 1}) {
    PromptJob job(1, 1);
    AddPromptBarcode(job.view.label, "Lot");
    AddPrompt(job.view.label, kindText, "Item");
    // Repeats the first name, to check that the message names "Lot" once and in its first place.
    AddPrompt(job.view.label, kindText, "Lot");
    job.view.label.printPreference = mode;
    job.view.Job().request.numberOfLabels = 1;
    CPrintInfo info;
    EXPECT_EQ(job.view.PreparePromptValues(info), 1) << mode;
    EXPECT_EQ(job.view.LastJobError(),
              "The label asks for the prompts \"Lot\" and \"Item\" at print time, and no one is here to answer: give "
              "the answers in a prompt file, -PROMPTFILE=FILE.")
        << mode;
    EXPECT_EQ(job.view.Job().perLabelPrompt, 0) << mode;
  }
}

TEST(PromptDispatch, PerLabelFormOnARollWithCopiesAsksOncePerLabel) {
  PromptJob job(1, 1);
  // The paper holds exactly one cell: 2.625 plus two margins of 0.1875 is 3.0 wide, and the top
  // margin of 0.5 plus a cell of 1.0 is 1.5 high. With a single cell, the per-label preference
  // survives.
  job.view.label.stock.PaperWidth = 2.625f + 0.1875f * 2, job.view.label.stock.PaperHeight = 1.5f;
  AddPromptBarcode(job.view.label, "Lot");
  job.view.label.printPreference = 1;
  job.view.Job().request.numberOfLabels = 4;
  job.view.Job().request.identicalCopies = 2;
  std::vector<int32_t> asked;
  std::vector<std::string> titles;
  // Called anew for each label that PromptOneLabel asks about. Four labels in pairs of copies give
  // the sequences 1 and 3, and no dialog for 2 and 4.
  CScopedDialogRunner<PromptTimeDlg> runner([&](PromptTimeDlg& dlg) {
    dlg.OnInitDialog();
    asked.push_back(dlg.m_sequence);
    titles.push_back(dlg.Title());
    EXPECT_FALSE(dlg.IsShown(PromptTimeDlg::kPrevLabel));
    EXPECT_FALSE(dlg.IsShown(PromptTimeDlg::kUseDataForAll));
    EXPECT_EQ(dlg.OkCaption(), "Print");
    dlg.Rows()[0].value = "L" + std::to_string(dlg.m_sequence);
    return dlg.OnOK();
  });
  ASSERT_TRUE(job.Print()) << job.view.LastJobError();
  EXPECT_EQ(asked, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(titles[0], "Prompt And Print One Label");
  // Two sets serve four labels: pages 1 and 2 print the first, pages 3 and 4 the second.
  EXPECT_EQ(job.view.Job().promptAnswers, (PromptAnswerStore{{{"Lot", "L1"}}, {{"Lot", "L3"}}}));
  EXPECT_EQ(job.Cell(0, 0, 1), "L1");
  EXPECT_EQ(job.Cell(0, 0, 2), "L1");
  EXPECT_EQ(job.Cell(0, 0, 3), "L3");
  EXPECT_EQ(job.Cell(0, 0, 4), "L3");
}

// Drives the dialog by hand, without a print job around it, through the steps of five labels.
TEST(PromptTimeDialog, RowsPrevUseDataForAllAndCancel) {
  PromptJob job;
  AddPrompt(job.view.label, kindText, "Lot");
  AddPrompt(job.view.label, kindBarcode, "Lot");
  AddPrompt(job.view.label, kindImage, "Pic");
  auto group = std::make_unique<CLabelObject>();
  group->kind = kindGroup;
  auto inner = std::make_unique<CLabelObject>();
  inner->dataSource = sourcePrompt;
  inner->promptName = "Inner";
  group->children.push_back(std::move(inner));
  job.view.label.objects.push_back(std::move(group));
  job.view.label.printOptions.numberOfLabels = 5;
  CPrintInfo info;
  info.minPage = info.maxPage = 1;
  PromptTimeDlg dlg;
  dlg.Attach(&job.view, &info);
  dlg.OnInitDialog();
  // Four prompts lead to two rows: the two objects named "Lot" share one, and the prompt inside
  // the group gets none.
  ASSERT_EQ(dlg.Rows().size(), 2u);
  EXPECT_EQ(dlg.Rows()[0].name, "Lot");
  EXPECT_FALSE(dlg.Rows()[0].image);
  EXPECT_EQ(dlg.Rows()[1].name, "Pic");
  EXPECT_TRUE(dlg.Rows()[1].image);
  EXPECT_TRUE(dlg.HasImageColumn());
  EXPECT_EQ(dlg.Header(), (std::vector<std::string>{"FieldName", "Enter Value : ", ""}));
  EXPECT_EQ(dlg.Text(PromptTimeDlg::kLabelInfo), "Labels Range : 1 to 5");
  // Prev at the first position stays there.
  dlg.OnPrevLabel();
  EXPECT_EQ(dlg.Current(), 1);
  dlg.Rows()[0].value = "first";
  // OnOK returns false while labels remain: it stores the values and moves on. It returns true
  // once the last answers are in.
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(dlg.Current(), 2);
  EXPECT_EQ(dlg.Text(PromptTimeDlg::kCurrentLabel), "Current Label : 2");
  EXPECT_EQ(dlg.Rows()[0].value, "first") << "a new label starts with the values before";
  dlg.Rows()[0].value = "second";
  dlg.OnPrevLabel();
  EXPECT_EQ(dlg.Current(), 1);
  EXPECT_EQ(dlg.Rows()[0].value, "first");
  EXPECT_FALSE(dlg.OnOK());
  // Going forward again brings back what was stored for label 2, not a copy of the value of label
  // 1.
  EXPECT_EQ(dlg.Rows()[0].value, "second");
  dlg.OnUseDataForAll(true);
  EXPECT_EQ(dlg.OkCaption(), "Print");
  dlg.OnUseDataForAll(false);
  EXPECT_EQ(dlg.OkCaption(), "Next Label");
  dlg.OnUseDataForAll(true);
  EXPECT_TRUE(dlg.OnOK());
  ASSERT_EQ(job.view.Job().promptAnswers.size(), 5u);
  // Accepted at label 2 with the data used for all, so label 5, at index 4, carries the values of
  // label 2. The test never typed a value for "Pic", so "123" is what its row started with.
  EXPECT_EQ(job.view.Job().promptAnswers[4], (PromptAnswerSet{{"Lot", "second"}, {"Pic", "123"}}));
  // Cancel asks first; No keeps the dialog.
  job.messages.answers = {IDNO, IDYES};
  EXPECT_FALSE(dlg.OnCancel());
  EXPECT_TRUE(dlg.OnCancel());
  ASSERT_EQ(job.messages.shown.size(), 2u);
  EXPECT_EQ(job.messages.shown[0].text, "The prompt data you have entered will be lost. Do you want to cancel ?");
  EXPECT_EQ(job.messages.shown[0].title, "Cancel Print");
}

TEST(PromptTimeDialog, CancelStopsTheJob) {
  PromptJob job;
  AddPromptBarcode(job.view.label, "Lot");
  job.messages.answers = {IDYES};
  CScopedDialogRunner<PromptTimeDlg> runner([&](PromptTimeDlg& dlg) {
    dlg.OnInitDialog();
    // OnCancel returns true once the user confirms, while a runner returns true for an accepted
    // dialog, hence the negation.
    return !dlg.OnCancel();
  });
  EXPECT_FALSE(job.Print());
  // The job must stop before any output, so the PDF file must not exist.
  EXPECT_FALSE(std::ifstream(job.view.Job().request.outputFile).good());
}

TEST(PromptDispatch, DropFileImagePathsOnlyFromTheImagesFolder) {
  PromptJob job(1, 1);
  // Points the program folder into the temporary folder, so that its Images folder is one the test
  // controls.
  testing::ScopedEnv home("ZENTAGRA_HOME", (job.folder / "home").c_str());
  AddPrompt(job.view.label, kindImage, "Pic");
  const std::string inside = job.folder / "home/Images/a.png";
  std::filesystem::create_directories(job.folder / "home/Images");
  std::ofstream(inside) << "x";
  job.view.Job().request.answersFromData = 1;
  CPrintInfo info;
  for (const std::string& path : {inside, std::string("/etc/passwd")}) {
    job.view.Job().request.promptData = "Pic," + path + "\n";
    ::testing::internal::CaptureStderr();
    // A path outside the allowed folders does not stop the job: the answer is dropped, an empty
    // set remains and a message goes to the error stream.
    EXPECT_EQ(job.view.PreparePromptValues(info), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const bool kept = path == inside;
    EXPECT_EQ(job.view.Job().promptAnswers,
              (PromptAnswerStore{kept ? PromptAnswerSet{{"Pic", path}} : PromptAnswerSet{}}))
        << path;
    EXPECT_EQ(err.find("lies outside") != std::string::npos, !kept) << err;
  }
}

}  // namespace
}  // namespace zt
