/*
 * Sends the preview commands through OnCmdMsg to a view whose host, environment, shell and
 * messages are all test doubles, then reads what those doubles recorded. The fixture installs its
 * shell as the current one and restores the previous shell at the end. PrinterView replaces the
 * print dialog's step with a fixed PDF device, unless a test asks for the real printer path. The
 * tests cover opening and closing, printing from the preview, closing the document, running with
 * no printer, and a failed start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/user_messages.h"
#include "platform/framework/command_ids.h"
#include "platform/printing/print_info.h"
#include "platform/printing/printer_dc.h"
#include "print/en_print_dlg.h"
#include "print/print_label_testing.h"
#include "print/print_preview.h"
#include "resources/command_ids.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"
#include "view/print_preview_shell.h"

namespace zt {
namespace {

// The view on a Letter printer at 300 dpi.
struct PrinterView : CLabelView {
  // A preview request gets only the device, while a real print is also counted and has its page
  // range filled in. The counter therefore tells a print apart from a preview.
  int32_t RunPreparePrinting(CPrintInfo& info) override {
    if (realPrinters) return CLabelView::RunPreparePrinting(info);
    CEnPrintDlg* dlg = PrintDialog();
    if (!info.preview) {
      // As the print dialog leaves it: every page.
      ++printed;
      dlg->m_pageCount = dlg->ComputePageCount(dlg->m_options.numberOfLabels, dlg->m_options.startPosition);
      dlg->ResetPageRange();
    }
    dlg->m_printerDC = std::make_unique<PrinterDC>(PrinterDC::Kind::Pdf, 8.5, 11.0, 300);
    return 1;
  }
  int printed = 0;
  // The printers that CUPS offers, in place of a Letter printer.
  bool realPrinters = false;
};

// Keeps the state pointer while the preview is open and clears it on close, so a test can compare
// it with the view's own. Setting opens to false makes the shell refuse the preview.
struct FakeShell : PrintPreviewShell {
  void ShowRulers(CLabelView&, bool show) override { rulers.push_back(show); }
  bool OpenPreview(CLabelView&, PrintPreviewState& shown) override {
    state = &shown;
    pagesAtOpen = shown.PageCount();
    return opens;
  }
  void ClosePreview(CLabelView&) override {
    state = nullptr;
    ++closed;
  }
  std::vector<bool> rulers;
  PrintPreviewState* state = nullptr;
  int32_t pagesAtOpen = 0;
  bool opens = true;
  int closed = 0;
};

struct PreviewFixture {
  PreviewFixture() {
    doc.AddView(&view);
    view.SetHost(&host);
    view.SetEnvironment(&environment);
    view.OnCreate();
    testing::MakeLetter30(view.State());
    // Lets a finished print move the counters on, so the tests can tell a printed job from a
    // preview that was merely closed.
    for (auto& o : view.State().objects) o->continueNumbering = 1;
    // 45 labels need two pages of this stock, which is the page count the shell is expected to see
    // on opening.
    view.State().printOptions.numberOfLabels = 45;
    previous = SetPrintPreviewShell(&shell);
  }
  // The host is declared after the view and so is destroyed before it; the view must let go of it
  // here. The view must likewise leave the document while both still exist.
  ~PreviewFixture() {
    SetPrintPreviewShell(previous);
    view.SetHost(nullptr);
    doc.RemoveView(&view);
  }
  std::vector<std::string> Counters() const {
    std::vector<std::string> starts;
    for (auto& o : view.State().objects) starts.push_back(o->counterStartText);
    return starts;
  }
  // Declared before the scope that refers to it, so it outlives that scope.
  CRecordingMessages messages;
  ScopedUserMessages scoped{messages};
  CLabelDoc doc;
  PrinterView view;
  testing::FakeViewHost host{800, 600};
  testing::FakeEnvironment environment;
  FakeShell shell;
  PrintPreviewShell* previous = nullptr;
};

TEST(LabelViewPreview, ThePreviewHidesTheRulersAndDisablesTheBarsUntilClose) {
  PreviewFixture f;
  f.view.OnCmdMsg(ID_FILE_PRINT_PREVIEW, nullptr);
  ASSERT_NE(f.view.Preview(), nullptr);
  EXPECT_EQ(f.shell.state, f.view.Preview());
  EXPECT_EQ(f.shell.pagesAtOpen, 2);
  EXPECT_EQ(f.view.m_printPreview, 1);
  EXPECT_EQ(f.shell.rulers, std::vector<bool>{false});
  using Calls = std::vector<std::pair<int32_t, bool>>;
  EXPECT_EQ(f.environment.fontBar.calls, (Calls{{0, false}, {1, false}, {6, false}, {8, false}, {7, false}}));
  EXPECT_EQ(f.environment.propertyBar.calls, (Calls{{2, false}, {3, false}, {4, false}, {5, false}, {9, false}}));
  EXPECT_TRUE(f.messages.shown.empty());

  f.view.OnCmdMsg(AFX_ID_PREVIEW_CLOSE, nullptr);
  EXPECT_EQ(f.view.Preview(), nullptr);
  EXPECT_EQ(f.shell.closed, 1);
  EXPECT_EQ(f.view.m_printPreview, 0);
  EXPECT_EQ(f.shell.rulers, (std::vector<bool>{false, true}));
  // The end of the preview's job has used up the mark that kept the counters.
  EXPECT_EQ(f.view.Job().previewEnded, 0);
  EXPECT_EQ(f.Counters(), (std::vector<std::string>{"1", "1"}));
  // The bars stay as the preview left them.
  EXPECT_EQ(f.environment.fontBar.calls.size(), 5u);
}

TEST(LabelViewPreview, PrintFromThePreviewEndsItAndPrintsTheJob) {
  PreviewFixture f;
  f.view.OnCmdMsg(ID_FILE_PRINT_PREVIEW, nullptr);
  ASSERT_NE(f.view.Preview(), nullptr);
  f.view.OnCmdMsg(AFX_ID_PREVIEW_PRINT, nullptr);
  EXPECT_EQ(f.view.Preview(), nullptr);
  EXPECT_EQ(f.shell.closed, 1);
  // Nothing has printed yet: the command has only queued the job with the host. The test runs the
  // queued function itself, as the host would on a later turn.
  EXPECT_EQ(f.view.printed, 0);
  ASSERT_EQ(f.host.posted.size(), 1u);
  f.host.posted[0]();
  EXPECT_GT(f.view.printed, 0);
  // Both counters started at 1 and 45 labels were printed, so the next job starts at 46.
  EXPECT_EQ(f.Counters(), (std::vector<std::string>{"46", "46"}));
}

TEST(LabelViewPreview, ClosingTheDocumentClosesThePreviewFirst) {
  PreviewFixture f;
  f.view.OnCmdMsg(ID_FILE_PRINT_PREVIEW, nullptr);
  ASSERT_NE(f.view.Preview(), nullptr);
  f.doc.OnCloseDocument();
  EXPECT_EQ(f.view.Preview(), nullptr);
  EXPECT_EQ(f.shell.closed, 1);
  // The last ruler call shows them again, so closing the document goes through the same ending as
  // the Close command.
  EXPECT_EQ(f.shell.rulers.back(), true);
}

TEST(LabelViewPreview, WithoutAnyPrinterThePreviewShowsTheStocksOwnPage) {
  testing::TempFolder temp;
  // Points CUPS at a socket name inside a new temporary folder, so that the machine's own printers
  // do not affect the result.
  testing::ScopedEnv cups{"CUPS_SERVER", (temp / "no-cups.sock").c_str()};
  // Page width and height of the stock, in inches.
  const struct {
    float width, height;
  } pages[] = {{8.5f, 11.0f}, {4.0f, 6.0f}};
  for (const auto& page : pages) {
    PreviewFixture f;
    f.view.realPrinters = true;
    f.view.State().stock.PaperWidth = page.width;
    f.view.State().stock.PaperHeight = page.height;
    f.view.OnCmdMsg(ID_FILE_PRINT_PREVIEW, nullptr);
    ASSERT_NE(f.view.Preview(), nullptr) << page.width;
    // The message text is read only when the expectation fails, so indexing the first entry is not
    // reached with an empty list.
    EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown[0].text;
    ASSERT_NE(f.view.Preview()->Device(), nullptr);
    EXPECT_DOUBLE_EQ(f.view.Preview()->Device()->PageWidthInches(), page.width);
    EXPECT_DOUBLE_EQ(f.view.Preview()->Device()->PageHeightInches(), page.height);
    f.view.OnCmdMsg(AFX_ID_PREVIEW_CLOSE, nullptr);
    EXPECT_EQ(f.view.Preview(), nullptr);
  }
}

TEST(LabelViewPreview, AFailedPreviewSaysSoAndLeavesPreviewState) {
  // Two ways to fail: a shell that refuses to open, and no shell at all. In the second round
  // nothing can hide the rulers, so no ruler calls are expected.
  for (bool withShell : {true, false}) {
    PreviewFixture f;
    f.shell.opens = false;
    if (!withShell) SetPrintPreviewShell(nullptr);
    f.view.OnCmdMsg(ID_FILE_PRINT_PREVIEW, nullptr);
    EXPECT_EQ(f.view.Preview(), nullptr);
    EXPECT_EQ(f.view.m_printPreview, 0);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].text, "Print Preview failed.\n");
    EXPECT_EQ(f.messages.shown[0].title, "Note");
    EXPECT_EQ(f.shell.rulers, withShell ? (std::vector<bool>{false, true}) : std::vector<bool>{});
    // No job was left begun: counters as they were, and a close does nothing.
    EXPECT_EQ(f.Counters(), (std::vector<std::string>{"1", "1"}));
    f.view.OnCmdMsg(AFX_ID_PREVIEW_CLOSE, nullptr);
    EXPECT_EQ(f.shell.closed, 0);
  }
}

}  // namespace
}  // namespace zt
