/*
 * Tests stock picking, Page Setup, paper matching, the help commands and the desktop launcher,
 * largely by sending commands to the view. A CScopedDialogRunner answers for one dialog type while
 * it is in scope: it fills in the fields and returns true for OK or false for Cancel. Messages,
 * posted calls, opened addresses and started programs are recorded, so a test can check them
 * without a desktop. Files go to temporary folders, and only the launcher test at the end starts a
 * real program.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/program_folder.h"
#include "platform/core/reexecute.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/framework/shell_launcher_testing.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/printing/print_info.h"
#include "platform/printing/printer_dc.h"
#include "platform/printing/printer_list.h"
#include "print/page_setup.h"
#include "print/print_job.h"
#include "resources/command_ids.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/temp_folder.h"
#include "view/design_view_testing.h"
#include "view/getting_started_guide.h"
#include "view/grid_options.h"
#include "view/stock_dialogs.h"

namespace zt {
namespace {

using testing::DesignViewFixture;

// Sizes are in inches and the shapes fill the paper without margins or gaps: 3 x 10 on letter
// paper gives shapes of 8.5 / 3 = 2.83 by 11 / 10 = 1.1.
CLabelStockTemplate Stock(int32_t columns, int32_t rows, float width, float height, int32_t thermal = 0) {
  CLabelStockTemplate stock;
  stock.NumberOfColumns = columns, stock.NumberOfRows = rows;
  stock.PaperWidth = width, stock.PaperHeight = height;
  stock.ShapeWidth = width / float(columns), stock.ShapeHeight = height / float(rows);
  stock.CornerWidth = stock.CornerHeight = 0.0f;
  stock.thermalPrinterTemplate = thermal;
  return stock;
}

// The rows differ in what happens to the printer: stocks that are not thermal clear it even when
// the picker names one, a thermal stock takes the picker's, and without a name it keeps the old
// one.
TEST(SelectLabelStock, ThePickersChoiceBecomesTheLabelsStock) {
  struct Case {
    const char* name;
    CLabelStockTemplate stock;
    std::string pickerPrinter;
    int32_t singleLabel;
    std::string printerAfter;  // the view had "Office" before
    bool reapplyPosted;
  };
  const std::vector<Case> cases = {
      {"roll", Stock(1, 1, 4.0f, 6.0f), "", 1, "", false},
      {"3 x 10 sheet", Stock(3, 10, 8.5f, 11.0f), "Thermal 1", 0, "", false},
      {"thermal stock with its printer", Stock(1, 1, 4.0f, 2.0f, 1), "Thermal 1", 1, "Thermal 1", true},
      {"thermal stock without a printer", Stock(1, 1, 4.0f, 2.0f, 1), "", 1, "Office", false},
  };
  for (const Case& c : cases) {
    DesignViewFixture f;
    LabelState& s = f.view.State();
    s.printerName = "Office";
    s.gridSizeChoice = 3;  // 4 divisions
    // The program's unit 1 goes into the picker and 2 comes out, so the checks below can tell the
    // two apart.
    f.environment.startUnit = 1;
    int32_t pickerUnitIn = -1;
    CScopedDialogRunner<CTemplateDlg> picker([&](CTemplateDlg& dlg) {
      pickerUnitIn = dlg.m_Unit;
      dlg.m_Template = c.stock;
      dlg.m_PrinterName = c.pickerPrinter;
      dlg.m_FamilyIndex = 4, dlg.m_ManufacturerIndex = 5, dlg.m_StockIndex = 6;
      dlg.m_Unit = 2;
      return true;
    });
    EXPECT_EQ(f.view.SelectLabelStock(), 0) << c.name;
    EXPECT_EQ(pickerUnitIn, 1) << c.name << ": the picker starts in the program's unit";
    EXPECT_EQ(s.stock.NumberOfColumns, c.stock.NumberOfColumns) << c.name;
    EXPECT_FLOAT_EQ(s.stock.PaperHeight, c.stock.PaperHeight) << c.name;
    EXPECT_EQ(f.view.m_singleLabel, c.singleLabel) << c.name;
    EXPECT_EQ(s.printerName, c.printerAfter) << c.name;
    EXPECT_EQ(f.view.m_stockPrinter, c.reapplyPosted ? 1 : 0) << c.name;
    EXPECT_EQ(s.stockPicker[0], 4) << c.name;
    EXPECT_EQ(s.stockPicker[2], 6) << c.name;
    EXPECT_EQ(s.measureUnit, 2) << c.name;
    EXPECT_EQ(f.environment.programUnit, 2) << c.name;
    EXPECT_DOUBLE_EQ(s.gridStep, CGridOptions::GetGridStep(3, 2)) << c.name;
    ASSERT_EQ(f.host.posted.size(), c.reapplyPosted ? 1u : 0u) << c.name;
    if (c.reapplyPosted) {
      EXPECT_EQ(f.view.Job().pendingPrinter, 1);
      EXPECT_EQ(f.view.Job().pendingPrinterName, "Thermal 1");
      // The fixture's host only collects posted calls, so the mark is still set up to here.
      // Running the call by hand plays the part of the message loop.
      f.host.posted[0]();
      EXPECT_EQ(f.view.Job().pendingPrinter, 0) << "the re-apply clears the mark";
    }
  }
}

// A one-colour picture file of the given colour.
std::string Picture(const testing::TempFolder& folder, const char* name, Color colour) {
  const std::string path = folder / name;
  Bitmap picture(16, 8, 96.0, 96.0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) picture.SetPixel(x, y, colour);
  // EXPECT and not ASSERT, because a failed ASSERT returns without a value and so cannot be used
  // in a function that returns a string.
  EXPECT_TRUE(picture.Save(path, "image/png"));
  return path;
}

// A label of 2 x 1 inches. HasBackground 2 makes the stock's background a picture, named by the
// image text.
CLabelStockTemplate PictureStock(const std::string& path) {
  CLabelStockTemplate stock = Stock(1, 1, 2.0f, 1.0f);
  stock.HasBackground = 2;
  stock.SetBackgroundImageText(path);
  return stock;
}

// Both pictures go through the same view one after the other, so the second round fails if the
// first picture stays in use in print, in the preview or on the screen.
TEST(SelectLabelStock, APictureStockChosenInThePickerIsPrintedPreviewedAndShown) {
  testing::TempFolder folder;
  // Red and green differ in grey as well (about 76 and 150), so a grey page tells them apart.
  const std::string red = Picture(folder, "red.png", Color(255, 0, 0));
  const std::string green = Picture(folder, "green.png", Color(0, 255, 0));
  DesignViewFixture f;
  // The middle of the label's page, in grey, printed or previewed.
  auto printed = [&](bool preview) {
    const std::string pdf = folder / (preview ? "preview.pdf" : "print.pdf");
    // The page is as large as the label. At 72 dots per inch it becomes 144 x 72 pixels, and the
    // middle one is number 36 x 144 + 72 = 5256.
    PrinterDC dc(PrinterDC::Kind::Pdf, 2.0, 1.0);
    CPrintInfo info;
    info.preview = preview;
    f.view.State().printOptions.numberOfLabels = 1;
    EXPECT_EQ(PrintLabelPages(f.view, dc, info, "Labels", pdf), 1);
    const testing::GreyImage page = testing::RasterisePdf(pdf, 72);
    // An empty image gives -1, which lies in neither grey range, so a page that could not be
    // rendered fails the check instead of being read out of bounds.
    return page.pixels.empty() ? -1 : int(page.pixels[size_t(page.height / 2) * page.width + page.width / 2]);
  };
  // The middle of the label on the design screen.
  auto shown = [&] {
    Bitmap screen(960, 720, 96.0, 96.0);
    {
      // The Graphics ends with this block, so the drawing is over before a pixel is read.
      Graphics graphics(screen);
      f.view.OnDraw(graphics);
    }
    // The label's centre in twips, 1440 to the inch: one inch across and half an inch down, with
    // negative y below the label's upper edge.
    const PointF middle = f.view.Geometry().labelToPixels.Transform({1440.0f, -720.0f});
    return screen.GetPixel(int(middle.X), int(middle.Y));
  };
  // Grey is 0.299 x 255 = 76 for red and 0.587 x 255 = 150 for green. With a tolerance of 20 the
  // ranges 56 to 96 and 130 to 170 do not meet, and white paper at 255 is in neither.
  const struct {
    std::string picture;
    int grey;
    Color colour;
  } steps[] = {{red, 76, Color(255, 0, 0)}, {green, 150, Color(0, 255, 0)}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.picture);
    CScopedDialogRunner<CTemplateDlg> picker([&](CTemplateDlg& dlg) {
      dlg.m_Template = PictureStock(step.picture);
      return true;
    });
    ASSERT_EQ(f.view.SelectLabelStock(), 0);
    EXPECT_NEAR(printed(false), step.grey, 20) << "the printed label";
    EXPECT_NEAR(printed(true), step.grey, 20) << "the preview";
    const Color screen = shown();
    EXPECT_NEAR(screen.GetR(), step.colour.GetR(), 20) << "the design screen";
    EXPECT_NEAR(screen.GetG(), step.colour.GetG(), 20) << "the design screen";
  }
}

// The stock's picture is held to the label's pixels where it is chosen, with the words used for image objects: in
// the picker's stock it is left off with a message; in Page Setup the dialog says so and keeps the previous
// choice. A background that is no picture any more holds none, and the label saves.
TEST(PageSetup, TheBackgroundPictureIsCheckedWhereItIsChosenAndDroppedWithIt) {
  testing::TempFolder folder;
  const std::string small = Picture(folder, "small.png", Color(255, 0, 0));
  const std::string big = folder / "big.png";
  // Just one column too wide: 6001 x 6000 is 36,006,000 pixels, 6,000 over the limit.
  ASSERT_TRUE(Bitmap(6001, 6000).Save(big, "image/png"));
  DesignViewFixture f;
  LabelState& s = f.view.State();
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  // These are the words of the check inside the dialog. The picker's message further down reports
  // the same excess in other words.
  const std::string over = "The picture \"" + big +
                           "\" (6001 x 6000 pixels) does not fit on the label: the pictures of a label hold at most "
                           "36,000,000 pixels together, and with it they would hold 36,006,000.";

  // Select Canvas: a stock that names a picture beyond the caps gets no picture, and says why.
  CScopedDialogRunner<CTemplateDlg> picker([&](CTemplateDlg& dlg) {
    dlg.m_Template = PictureStock(big);
    return true;
  });
  // The answer 0 shows that the stock itself is taken; only its picture is left off.
  ASSERT_EQ(f.view.SelectLabelStock(), 0);
  EXPECT_FALSE(s.background);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "The background picture \"" + big +
                "\" is left off the label: the picture of 6001 x 6000 pixels holds 36,006,000 pixels, more than the "
                "36,000,000 that the pictures of a label may hold together.");
  messages.shown.clear();

  // Page Setup: the browsed picture that does not fit is refused in the dialog; one that fits is taken.
  std::string refused;
  CScopedDialogRunner<CPageSetupDlg> setup([&](CPageSetupDlg& dlg) {
    // Without a check the fixed words make the comparison below fail with a plain reason.
    refused = dlg.m_checkPicture ? dlg.m_checkPicture(big) : "no check";
    // After the refusal the dialog answers with the small picture, which the width of 16
    // identifies below.
    dlg.m_ResultTemplate = PictureStock(small);
    dlg.m_BackgroundChanged = 1;
    return true;
  });
  // Cleared first, because picking the stock may have set it; the change seen below must come from
  // Page Setup.
  f.doc.SetModifiedFlag(false);
  ASSERT_TRUE(f.view.OnCmdMsg(ID_LABEL_PAGE_SETUP, nullptr));
  EXPECT_EQ(refused, over);
  ASSERT_TRUE(s.background);
  EXPECT_EQ(s.background->Width(), 16);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(f.doc.IsModified()) << "Page Setup changed the label";

  // A colour background: the picture goes, and nothing of it is saved.
  CScopedDialogRunner<CPageSetupDlg> colour([&](CPageSetupDlg& dlg) {
    dlg.m_ResultTemplate = s.stock;
    dlg.m_ResultTemplate.HasBackground = 1;
    dlg.m_BackgroundChanged = 1;
    return true;
  });
  ASSERT_TRUE(f.view.OnCmdMsg(ID_LABEL_PAGE_SETUP, nullptr));
  EXPECT_FALSE(s.background);
  EXPECT_TRUE(LabelFootprint::ExcessOf(s).empty());
}

// A Page Setup that makes the label narrower than an object reaches says so on the status bar; the next edit
// takes the note away, and a label the objects fit says nothing.
TEST(PageSetup, ALabelMadeNarrowerThanAnObjectReachesSaysItSticksOut) {
  DesignViewFixture f;
  LabelState& s = f.view.State();
  s.stock = Stock(1, 1, 4.0f, 2.0f);
  f.view.ApplyLabelStock();
  auto ean = std::make_unique<CLabelObject>();
  ean->kind = kindBarcode;
  ean->left = 1440, ean->top = -360, ean->width = 2160, ean->height = -1080;  // 1 in to 2.5 in across
  s.objects.push_back(std::move(ean));
  // The runner reads this by reference, so the later change to 3 inches reaches the second Page
  // Setup. The object ends at 1440 + 2160 = 3600 twips, past the 2880 of a 2 inch label but within
  // the 4320 of a 3 inch one.
  float width = 2.0f;
  CScopedDialogRunner<CPageSetupDlg> setup([&](CPageSetupDlg& dlg) {
    dlg.m_ResultTemplate = Stock(1, 1, width, 2.0f);
    return true;
  });
  ASSERT_TRUE(f.view.OnCmdMsg(ID_LABEL_PAGE_SETUP, nullptr));
  EXPECT_EQ(f.environment.statusPanes[0], "An object sticks out of the label: it prints cut.");
  // Plays the next edit, which begins with an undo snapshot; taking it is what clears the note.
  f.view.SaveUndoSnapshot(0);
  EXPECT_EQ(f.environment.statusPanes[0], "");
  width = 3.0f;
  ASSERT_TRUE(f.view.OnCmdMsg(ID_LABEL_PAGE_SETUP, nullptr));
  // The pane was already empty, so this shows that the wider label writes no new note.
  EXPECT_EQ(f.environment.statusPanes[0], "");
}

TEST(SelectLabelStock, CancelChangesNothing) {
  DesignViewFixture f;
  LabelState& s = f.view.State();
  s.stock = Stock(2, 5, 8.5f, 11.0f);
  f.view.ApplyLabelStock();
  s.measureUnit = 0;
  s.printerName = "Office";
  s.stockPicker[0] = 7;
  f.view.SetZoom(150);
  // SelectLabelStock copies the program's unit into the label before the picker opens. It is made
  // equal to the label's 0 here, so a change of measureUnit could only come from the cancelled
  // picker.
  f.environment.startUnit = 0;
  CScopedDialogRunner<CTemplateDlg> picker([](CTemplateDlg& dlg) {
    dlg.m_Template.NumberOfColumns = 1;
    dlg.m_Unit = 1;
    dlg.m_FamilyIndex = 1;
    return false;
  });
  EXPECT_EQ(f.view.SelectLabelStock(), 1);
  EXPECT_EQ(s.stock.NumberOfColumns, 2);
  EXPECT_EQ(s.measureUnit, 0);
  EXPECT_EQ(s.printerName, "Office");
  EXPECT_EQ(s.stockPicker[0], 7);
  EXPECT_EQ(s.zoomPercent, 150);
  // -1 remains as long as nothing sets the program's unit; the picker's 1 must not arrive here.
  EXPECT_EQ(f.environment.programUnit, -1);
  // Without a picker window the answer is Cancel too.
  CScopedDialogRunner<CTemplateDlg> none(nullptr);
  EXPECT_EQ(f.view.SelectLabelStock(), 1);
  EXPECT_EQ(s.stock.NumberOfColumns, 2);
}

// Papers are measured in tenths of a millimetre, so inches are multiplied by 254: letter is 2159 x
// 2794. A paper of 2140 x 2800 is off by 19 and 6 and matches; 2100 x 2970 is off by 59 and 176
// and does not. The answer is the position in the list, here 0, and not the paper's own number 1;
// -1 means no match.
TEST(FindPrinterPaperSize, ALetterPageMatchesPapersWithin42Tenths) {
  DesignViewFixture f;
  const CLabelStockTemplate letter = Stock(3, 10, 8.5f, 11.0f);
  const int32_t w = int32_t(letter.PaperWidth * 254.0), h = int32_t(letter.PaperHeight * 254.0);
  struct Case {
    int32_t width, length;
    int32_t expected;
  };
  const std::vector<Case> cases = {{2159, 2794, 0}, {2140, 2800, 0}, {2100, 2970, -1}};
  for (const Case& c : cases) {
    const std::vector<PrinterPaper> papers = {{1, "paper", c.width, c.length}};
    EXPECT_EQ(f.view.FindPrinterPaperSize(papers, w, h), c.expected) << c.width << " x " << c.length;
  }
  // In native mode even an exact fit answers -1.
  f.view.Job().printerNative = 1;
  const std::vector<PrinterPaper> papers = {{1, "na_letter_8.5x11in", 2159, 2794}};
  EXPECT_EQ(f.view.FindPrinterPaperSize(papers, w, h), -1) << "native mode";
}

// Index 1 of the defaults is the manufacturer. The command sent before start-up has ended must
// neither open the picker nor touch the 3; the one sent afterwards hands the 3 to the picker and
// stores its 9.
TEST(SelectCanvas, WaitsForTheEndOfStartUpThenKeepsTheChoiceForNewLabels) {
  DesignViewFixture f;
  int runs = 0;
  int32_t handed = -1;
  CScopedDialogRunner<CTemplateDlg> picker([&](CTemplateDlg& dlg) {
    ++runs;
    handed = dlg.m_ManufacturerIndex;
    dlg.m_Template = Stock(1, 1, 4.0f, 6.0f);
    dlg.m_ManufacturerIndex = 9;
    return true;
  });
  f.environment.started = false;
  f.environment.newDocumentDefaults[1] = 3;
  f.view.OnCmdMsg(ID_ARRANGE_SELECT_CANVAS, nullptr);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(f.environment.newDocumentDefaults[1], 3);

  f.environment.started = true;
  f.view.OnCmdMsg(ID_ARRANGE_SELECT_CANVAS, nullptr);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(handed, 3) << "the picker starts from the new-document defaults";
  EXPECT_EQ(f.environment.newDocumentDefaults[1], 9);
}

// Unlike the stock picker, this dialog cannot take a unit back: 0 goes in and 2 comes out after OK
// and Cancel alike.
TEST(ManageUserDatabase, TheManagersUnitBecomesTheViewsWhateverItAnswers) {
  for (bool ok : {true, false}) {
    DesignViewFixture f;
    f.view.State().measureUnit = 0;
    int32_t handed = -1;
    CScopedDialogRunner<CManageDlg> manager([&](CManageDlg& dlg) {
      handed = dlg.m_Unit;
      dlg.m_Unit = 2;
      return ok;
    });
    f.view.OnCmdMsg(ID_FILE_MANAGE_USER_DATABASE, nullptr);
    EXPECT_EQ(handed, 0);
    EXPECT_EQ(f.view.State().measureUnit, 2) << ok;
    EXPECT_EQ(f.environment.programUnit, 2) << ok;
  }
}

TEST(TipOfTheDay, RunsOnTheTipFileFromTheMenu) {
  DesignViewFixture f;
  CTipDlg seen;
  CScopedDialogRunner<CTipDlg> tips([&](CTipDlg& dlg) {
    // Copied while the dialog exists, because the command's own object is gone by the time the
    // checks run.
    seen = dlg;
    return true;
  });
  f.view.OnCmdMsg(ID_HELP_TIP_OF_THE_DAY, nullptr);
  EXPECT_EQ(seen.tipFile, "Zentar.tip");
  EXPECT_EQ(seen.fromMenu, 1);
}

TEST(HelpCommands, OpenTheConfiguredAddressesAndStartTheCompanion) {
  testing::TempFolder temp;
  // Both variables must be set before the profile is written and the program folder is asked for,
  // so that the test works in its own folder and not in the user's settings.
  testing::ScopedEnv home{"ZENTAGRA_HOME", (temp / "program").c_str()};
  testing::ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  // No support address is written, so that command has to use its built-in fallback.
  WriteProfileString("Help", "ContactAddress", "hello@example.org");
  WriteProfileString("Help", "WebPage", "https://example.org/labels");
  // The space must reach the opener as %20, and the index command adds #index to the same address.
  WriteProfileString("Help", "Location", "/opt/help/start here.html");
  const std::string folder = ProgramFolder();

  // Without a program that takes them, each command says which address or file it could not open.
  for (bool answer : {true, false}) {
    DesignViewFixture f;
    CRecordingMessages messages;
    ScopedUserMessages scoped(messages);
    testing::RecordingLauncher launcher;
    launcher.answer = answer;
    // The launcher is shared by the whole program while this one lives only for one pass of the
    // loop, so the previous one is put back at the end of the pass.
    IShellLauncher* previous = SetShellLauncher(&launcher);
    struct Case {
      uint32_t command;
      std::string uri;
      std::string named;  // what its message names when nothing opened the address
    };
    const std::vector<Case> cases = {
        {ID_HELP_CONTACT_US, "mailto:hello@example.org", "hello@example.org"},
        {ID_HELP_SUPPORT_EMAIL, "mailto:support@zentagra.org", "support@zentagra.org"},
        {ID_HELP_WEB_PAGE, "https://example.org/labels", "\"https://example.org/labels\""},
        {ID_HELP_CONTENTS, "file:///opt/help/start%20here.html", "\"file:///opt/help/start%20here.html\""},
        {ID_HELP_INDEX, "file:///opt/help/start%20here.html#index", "\"file:///opt/help/start%20here.html#index\""},
        {ID_HELP_GETTING_STARTED, FileUri(folder + "/Getting Started.pdf"), "\"" + folder + "/Getting Started.pdf\""},
    };
    for (const Case& c : cases) {
      launcher.uris.clear();
      messages.shown.clear();
      // True means that the command was handled, even in the pass where nothing could be opened.
      EXPECT_TRUE(f.view.OnCmdMsg(c.command, nullptr)) << c.command;
      ASSERT_EQ(launcher.uris.size(), 1u) << c.command;
      EXPECT_EQ(launcher.uris[0], c.uri) << c.command;
      if (answer) {
        EXPECT_TRUE(messages.shown.empty()) << c.command;
        continue;
      }
      ASSERT_EQ(messages.shown.size(), 1u) << c.command;
      EXPECT_NE(messages.shown[0].text.find(c.named), std::string::npos) << messages.shown[0].text;
      EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
    }
    // The expected address in the last row is built with FileUri itself and would agree with a
    // wrong escape, so the %20 is checked here on its own.
    EXPECT_NE(cases.back().uri.find("Getting%20Started.pdf"), std::string::npos);
    // Goes through Spawn and not through OpenUri, so it appears among the recorded programs. The
    // launcher is new in each pass, hence exactly one.
    f.view.OnCmdMsg(ID_ENTERPRISE_INTEGRATION, nullptr);
    ASSERT_EQ(launcher.programs.size(), 1u);
    EXPECT_EQ(launcher.programs[0], OwnExecutablePath());
    EXPECT_EQ(launcher.arguments[0], (std::vector<std::string>{"-integration", "-silentmode"}));
    launcher.uris.clear();
    EXPECT_TRUE(f.view.OnCmdMsg(ID_NO_OPERATION, nullptr));
    EXPECT_TRUE(launcher.uris.empty());
    SetShellLauncher(previous);
  }
}

// The build sets the guide into a PDF that a reader opens; the command copies it into a program folder that has
// none and asks the desktop's opener for that copy; a copy of the user's own is kept.
TEST(GettingStarted, TheBuiltGuideIsCopiedIntoTheProgramFolderAndOpened) {
  const std::string built = InstalledGettingStartedGuide();
  ASSERT_EQ(access(built.c_str(), R_OK), 0) << built;
  const std::string info = testing::PdfInfo(built);
  EXPECT_EQ(testing::PdfInfoField(info, "Title"), "Getting Started with Zentagra") << info;
  EXPECT_GE(std::atoi(testing::PdfInfoField(info, "Pages").c_str()), 2) << info;
  // The phrases searched for below are written without spaces, so they match only if PdfText gives
  // the text without them.
  const std::string text = testing::PdfText(built);
  for (const char* words : {"./run.sh-plabel.lbx", "TextFile(*.txt,*.csv,*.tab)", "-INTEGRATION=scan.lbi",
                            "*FORMAT,label.lbx", "page2"})
    EXPECT_NE(text.find(words), std::string::npos) << words;

  testing::TempFolder temp;
  testing::ScopedEnv home{"ZENTAGRA_HOME", (temp / "program").c_str()};
  const std::string copy = temp / "program/Getting Started.pdf";
  // The order matters: the first pass makes the program folder and the copy, and the second
  // overwrites that copy with the user's text, which the command must then leave alone.
  for (bool own : {false, true}) {
    if (own) {
      FILE* f = fopen(copy.c_str(), "w");
      ASSERT_NE(f, nullptr);
      fputs("the user's own guide", f);
      fclose(f);
    }
    DesignViewFixture f;
    testing::RecordingLauncher launcher;
    IShellLauncher* previous = SetShellLauncher(&launcher);
    EXPECT_TRUE(f.view.OnCmdMsg(ID_HELP_GETTING_STARTED, nullptr));
    SetShellLauncher(previous);
    // The opener gets the copy in the program folder and not the installed guide.
    EXPECT_EQ(launcher.uris, std::vector<std::string>{FileUri(copy)});
    if (own) {
      EXPECT_NE(testing::CommandOutput("cat " + testing::ShellQuoted(copy)).find("own guide"), std::string::npos);
    } else {
      // An equal page count shows that the copy is a readable PDF of the same length.
      EXPECT_EQ(testing::PdfInfoField(testing::PdfInfo(copy), "Pages"), testing::PdfInfoField(info, "Pages"));
    }
  }
}

// The desktop launcher really starts a program with the argument array, no shell between.
TEST(ShellLauncher, SpawnPassesTheArgumentsAsTheyAre) {
  testing::TempFolder temp;
  const std::string out = temp / "args.txt";
  const std::string script = temp / "companion";
  {
    FILE* f = fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The shell's printf repeats its format for each argument, so each one is followed by a bar.
    // An argument that was split or expanded on the way would change the line.
    fprintf(f, "#!/bin/sh\nprintf '%%s|' \"$@\" > '%s'\n", out.c_str());
    fclose(f);
  }
  // The script is closed by now, as Linux refuses to run a file that is open for writing, and it
  // needs the execute bits to be started directly.
  chmod(script.c_str(), 0755);
  // A shell would split the last argument at the space, end the command at the semicolon and run
  // x; it must arrive as one unchanged piece.
  ASSERT_TRUE(ShellLauncher().Spawn(script, {"-integration", "-silentmode", "a b;$(x)"}));
  std::string text;
  // The companion may take a while to start on a loaded machine.
  for (int i = 0; i < 3000 && text.empty(); ++i) {
    // Up to 3000 rounds of 10 ms make 30 s. The shell creates the output file before printf fills
    // it, so an empty file means waiting for another round.
    usleep(10000);
    if (FILE* f = fopen(out.c_str(), "r")) {
      char buffer[256] = {};
      size_t n = fread(buffer, 1, sizeof buffer - 1, f);
      fclose(f);
      text.assign(buffer, n);
    }
  }
  EXPECT_EQ(text, "-integration|-silentmode|a b;$(x)|") << "waited 30 s or more for the companion's arguments";
  // A program that does not exist must be reported by the answer of Spawn itself.
  EXPECT_FALSE(ShellLauncher().Spawn(temp / "missing", {}));
}

}  // namespace
}  // namespace zt
