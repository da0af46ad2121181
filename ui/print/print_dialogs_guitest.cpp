// The print windows under a display, driven as a user would: File > Print over a private CUPS server, the print
// options sheet with its drawing of the sheet, the margins and the printer numbers. Each leaves a screenshot
// in the working folder.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/bookctrl.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/wx.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/printer_list.h"
#include "print/file_print_command.h"
#include "print/margins.h"
#include "print/print_job_host.h"
#include "print/print_job_view.h"
#include "print/print_label_testing.h"
#include "print/print_options_command.h"
#include "print/printer_numbers.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "ui/framework/mnemonics_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/print/margins_dialog.h"
#include "ui/print/print_dialog_window.h"
#include "ui/print/print_options_window.h"
#include "ui/print/printer_number_dialogs.h"
#include "ui/framework/screenshot_testing.h"
#include "print/print_job_view_testing.h"

namespace zt {
namespace {

using testing::ModalScript;
using testing::ModalStep;
using testing::Press;

std::string Artifact(const std::string& name) { return (std::filesystem::current_path() / name).string(); }

// What the screen shows of a window, kept as a PNG.

int CountColour(const wxImage& image, int r, int g, int b) {
  int count = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (std::abs(image.GetRed(x, y) - r) <= 6 && std::abs(image.GetGreen(x, y) - g) <= 6 &&
          std::abs(image.GetBlue(x, y) - b) <= 6)
        ++count;
  return count;
}

void Type(wxWindow* window, const std::string& text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(window);
  ASSERT_NE(edit, nullptr);
  edit->SetValue(wxString::FromUTF8(text));  // raises the change event, as typing does
}

void Click(wxWindow* window) {
  if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(event);
  }
}

// Waits for the innermost modal dialog of a class, then runs the step on it. settle: ticks to wait first, so
// that the window is mapped and painted before a screenshot.
template <class Window>
ModalStep On(std::function<bool(Window&)> step, int settle = 15) {
  auto ticks = std::make_shared<int>(0);
  return [step, settle, ticks](wxDialog& shown) {
    auto* window = dynamic_cast<Window*>(&shown);
    if (!window || !window->IsShownOnScreen() || (*ticks)++ < settle) return false;
    return step(*window);
  };
}

struct Host : PrintJobHost {
  // No spare-document pool on this system: it is always ready.
  bool IsDocumentPoolReady() const override { return true; }
  void FillDocumentPool() override {}
  bool SetCurrentPrinter(const PrinterSettings&) override { return false; }
  PrinterSettings printer;
  int32_t SelectJobPrinter(int32_t, CPrinterList*) override { return 1; }
  bool CurrentPrinterDefaults(PrinterSettings* settings) override {
    if (!printer.HasPrinter()) return false;
    *settings = printer;
    return true;
  }
};

struct JobView : testing::QueueJobView {
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
  std::string DocumentTitle() const override { return "Shelf labels"; }
};

// 2 x 5 labels of 4 x 2 in on Letter, a counter as Code 128 in each.
void FillLabel(LabelState& label) {
  testing::SetGridSheet(label.stock, {8.5f, 11.0f, 2, 5, 0.15f, 0.5f, 0.2f, 4.0f, 2.0f});
  label.objects.push_back(testing::Code128Object(300, -300, 4000, -1000, 20));
}

class PrintWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
    // A toolkit log message would wait in a message box for nobody.
    wxLog::SetActiveTarget(&logToStderr);
    scoped = std::make_unique<ScopedUserMessages>(messages);
  }
  void TearDown() override {
    wxLog::SetActiveTarget(nullptr);
    scoped.reset();
    runtime.reset();
  }
  wxLogStderr logToStderr;
  std::unique_ptr<CWxRuntime> runtime;
  CRecordingMessages messages;
  std::unique_ptr<ScopedUserMessages> scoped;
};

TEST_F(PrintWindowsTest, FilePrintListsTheQueuesChecksTheRangeAndPrintsToTheQueue) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "cupsd is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  Host host;
  ASSERT_TRUE(GetCurrentPrinterSettings("pdffile", &host.printer));
  ScopedPrintJobHost installed(host);
  JobView view;
  FillLabel(view.label);

  std::vector<std::string> listed;
  std::string pageCount, facts;
  bool shot = false;
  ModalScript script({
      On<CEnPrintWindow>([&](CEnPrintWindow& w) {
        for (unsigned i = 0; i < w.Printers()->GetCount(); ++i)
          listed.push_back(w.Printers()->GetString(i).utf8_string());
        Type(w.Control(kIdcNumberOfLabels), "12");
        Type(w.Control(kIdcStartPosition), "5");
        pageCount = dynamic_cast<wxStaticText*>(w.Control(kIdcPageCountText))->GetLabel().utf8_string();
        facts = dynamic_cast<wxStaticText*>(w.FindWindow(CEnPrintWindow::kTypeId))->GetLabel().utf8_string();
        // 30 labels from 5 fill four sheets, so a range of 3 to 1 lies within them but runs backwards.
        Type(w.Control(kIdcNumberOfLabels), "30");
        Click(w.Control(kIdcPageRange));
        Type(w.Control(kIdcFromPage), "3");
        Type(w.Control(kIdcToPage), "1");
        Press(w, wxID_OK);
        return true;
      }),
      On<CEnPrintWindow>([&](CEnPrintWindow& w) {
        // The range message was answered; the dialog is still open.
        if (messages.shown.empty()) return false;
        testing::WindowImage(w, "print_dialog.png");
        shot = true;
        Click(w.Control(kIdcAllPages));
        Press(w, wxID_OK);
        return true;
      }),
  });
  EXPECT_EQ(RunFilePrint(view), FilePrintResult::printed) << view.LastJobError();
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(shot);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "pdffile"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "raw9100"), listed.end());
  EXPECT_EQ(pageCount, "of 2");
  EXPECT_FALSE(facts.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The From value cannot be greater than To value.");
  EXPECT_EQ(view.label.printOptions.numberOfLabels, 30);

  // The queue writes the job's PDF: four sheets, the first label's serial readable.
  ASSERT_TRUE(cups.WaitForIdle()) << "the print server still printing the job";
  ASSERT_TRUE(std::filesystem::exists(cups.PdfFilePath()));
  ASSERT_EQ(testing::PdfInfoField(testing::PdfInfo(cups.PdfFilePath()), "Pages"), "4");
  testing::GreyImage page = testing::RasterisePdf(cups.PdfFilePath(), 200, 1);
  ASSERT_GT(page.width, 0);
  int decoded = 0;
  for (int y = 0; y + 200 < page.height && !decoded; y += 100) {
    testing::GreyImage strip;
    strip.width = page.width, strip.height = 200;
    for (int yy = 0; yy < 200; ++yy)
      for (int x = 0; x < page.width; ++x) strip.pixels.push_back(page.at(x, y + yy));
    if (!testing::Decode(strip, "Code128").text.empty()) ++decoded;
  }
  EXPECT_GT(decoded, 0);
}

TEST_F(PrintWindowsTest, CloseKeepsTheOptionsAndPrintsNothing) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "cupsd is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  Host host;
  ASSERT_TRUE(GetCurrentPrinterSettings("pdffile", &host.printer));
  ScopedPrintJobHost installed(host);
  JobView view;
  FillLabel(view.label);
  // The Copies box as laid out against the width the toolkit needs for it (its digits, minus and plus).
  int copiesWidth = 0, copiesNeeds = 0;
  std::string shared = "not looked at";
  bool okLetter = false;  // OK's own letter read: the letters are read at all
  ModalScript script({On<CEnPrintWindow>([&](CEnPrintWindow& w) {
    shared = testing::SharedMnemonics(w);
    okLetter = testing::Mnemonics(w).count(GDK_KEY_o) == 1;
    if (auto* copies = dynamic_cast<wxSpinCtrl*>(w.FindWindow(CEnPrintWindow::kCopiesId))) {
      copiesWidth = gtk_widget_get_allocated_width(copies->GetHandle());
      gtk_widget_get_preferred_width(copies->GetHandle(), &copiesNeeds, nullptr);
    }
    Type(w.Control(kIdcNumberOfLabels), "7");
    Press(w, kIdcCloseOnly);
    return true;
  })});
  EXPECT_EQ(RunFilePrint(view), FilePrintResult::nothing);
  EXPECT_TRUE(script.Finished());
  EXPECT_GT(copiesNeeds, 0);
  EXPECT_GE(copiesWidth, copiesNeeds) << "the Copies box is squeezed";
  EXPECT_EQ(shared, "") << "letters that more than one label of the print dialog claims";
  EXPECT_TRUE(okLetter) << "OK's letter O is not OK's alone";
  EXPECT_EQ(view.label.printOptions.numberOfLabels, 7);
  // The print call creates its job before it returns: none on the server means none will print.
  EXPECT_EQ(cups.JobCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(cups.PdfFilePath()));
}

TEST_F(PrintWindowsTest, PrintOptionsDrawTheSheetAndWriteTheView) {
  JobView view;
  FillLabel(view.label);
  view.label.measureUnit = 1;
  int highlighted = 0;
  ModalScript script({On<CUpdatePreviewPropertySheet>([&](CUpdatePreviewPropertySheet& sheet) {
    auto* numbers = dynamic_cast<CNumLabelsPage*>(sheet.GetBookCtrl()->GetPage(0));
    if (!numbers) return false;
    Type(numbers->Control(CNumLabelsPS::kNumber), "3");
    Type(numbers->Control(CNumLabelsPS::kStart), "4");
    // The page's own painting of its sheet area, as its paint handler does it.
    wxBitmap area(numbers->SheetArea()->GetClientSize());
    {
      wxMemoryDC dc(area);
      numbers->PaintSheet(dc);
    }
    wxImage drawn = area.ConvertToImage();
    drawn.SaveFile(Artifact("print_options_sheet.png"), wxBITMAP_TYPE_PNG);
    highlighted = CountColour(drawn, 255, 255, 128);
    Press(sheet, wxID_OK);
    return true;
  })});
  EXPECT_TRUE(RunPrintOptions(view));
  EXPECT_TRUE(script.Finished());
  // Three cells of about 88 x 44 pixels are marked.
  EXPECT_GT(highlighted, 3 * 60 * 30);
  EXPECT_EQ(view.label.printOptions.numberOfLabels, 3);
  EXPECT_EQ(view.label.printOptions.startPosition, 4);
}

TEST_F(PrintWindowsTest, MarginsShowThousandthsAndKeepUntouchedValues) {
  LabelState label;
  label.mappingMode = kMappingTwips;
  label.margins = LabelRect{360, 100, 720, 1440};
  std::string left;
  ModalScript script({On<CMarginsWindow>([&](CMarginsWindow& w) {
    left = w.Edit(MarginsDialog::kLeft)->GetValue().utf8_string();
    Type(w.Edit(MarginsDialog::kRight), "750");
    testing::WindowImage(w, "margins_dialog.png");
    Press(w, wxID_OK);
    return true;
  })});
  EXPECT_TRUE(RunMargins(label));
  EXPECT_EQ(left, "250");
  EXPECT_EQ(label.margins, (LabelRect{360, 100, 1080, 1440}));
}

TEST_F(PrintWindowsTest, PrinterNumbersAddAnEntryAndOkKeepsIt) {
  std::vector<std::string> names = {"Zebra"};
  std::vector<int> numbers = {3};
  CPrinterNumberDlg dlg(&names, &numbers);
  dlg.m_listPrinters = [] { return std::vector<std::string>{"Zebra", "pdffile"}; };
  dlg.m_currentPrinter = [] { return std::string("pdf"); };
  int rows = 0;
  ModalScript script({
      On<CPrinterNumberWindow>([&](CPrinterNumberWindow& w) {
        Press(w, CPrinterNumberWindow::kAddId);
        return true;
      }),
      On<CAddPrinterNumWindow>([&](CAddPrinterNumWindow& w) {
        EXPECT_EQ(w.Number()->GetValue(), "4");
        EXPECT_EQ(w.Printer()->GetValue(), "pdffile");
        Press(w, wxID_OK);
        return true;
      }),
      On<CPrinterNumberWindow>([&](CPrinterNumberWindow& w) {
        if (w.List()->GetItemCount() != 2) return false;
        rows = w.List()->GetItemCount();
        testing::WindowImage(w, "printer_numbers.png");
        Press(w, wxID_OK);
        return true;
      }),
  });
  EXPECT_TRUE(RunDialog(dlg));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(names, (std::vector<std::string>{"Zebra", "pdffile"}));
  EXPECT_EQ(numbers, (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace zt
