// The all-labels prompt window under a display: a text row and an image row with its folder button, values
// typed for two labels and "Use Data For All Remaining Labels". Leaves prompt_time.png in the working folder.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <filesystem>
#include <memory>

#include "model/label_object.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/print_info.h"
#include "print/print_job_view.h"
#include "print/prompt_settings_dialog.h"
#include "print/prompt_time_dialog.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/print/prompt_settings_panel.h"
#include "ui/print/prompt_time_window.h"
#include "print/print_job_view_testing.h"

namespace zt {
namespace {

using testing::ModalScript;
using testing::ModalStep;
using testing::Press;

// The accessor is const yet returns a writable reference, so the label has to be mutable. The test
// fills in the same label that it hands out.
struct View : testing::QueueJobView {
  mutable LabelState label;
  LabelState& JobLabel() const override { return label; }
};

// The order of calls sets the order of the grid's rows: "Lot" is added first and shows in row 0,
// "Picture" in row 1. The label owns the object afterwards.
void AddPrompt(LabelState& label, int32_t kind, const char* name) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kind;
  o->dataSource = sourcePrompt;
  o->promptName = name;
  label.objects.push_back(std::move(o));
}

// Gives null when the dialog has no such child or the child is not a wxGrid.
wxGrid* GridOf(wxDialog& dialog) { return dynamic_cast<wxGrid*>(dialog.FindWindow(PromptTimeDlg::kGrid)); }

// Label 1 gets both values, label 2 a new lot and the check box. Label 3 is never typed, so its
// answers can come only from label 2.
TEST(PromptTimeWindow, TextAndImageRowsForEveryLabel) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  View view;
  CLabelStockTemplate& s = view.label.stock;
  s.PaperOrientation = 'P';
  // The grid fits the sheet: across, 0.1875 + 3 * 2.625 + 2 * 0.125 = 8.3125 of 8.5; down, 0.5 +
  // 10 * 1.0 = 10.5 of 11.
  s.PaperWidth = 8.5f, s.PaperHeight = 11.0f;
  s.NumberOfColumns = 3, s.NumberOfRows = 10;
  s.LeftMarginSpacing = 0.1875f, s.TopMarginSpacing = 0.5f;
  s.ColumnSpacing = 0.125f, s.RowSpacing = 0.0f;
  s.ShapeType = 'R', s.ShapeWidth = 2.625f, s.ShapeHeight = 1.0f;
  // One label more than the script types values for, which leaves one for the check box to fill.
  view.label.printOptions.numberOfLabels = 3;
  AddPrompt(view.label, kindText, "Lot");
  AddPrompt(view.label, kindImage, "Picture");
  CPrintInfo info;
  info.minPage = info.maxPage = 1;
  PromptTimeDlg logic;
  logic.Attach(&view, &info);

  // The count is shared because the step's captures are const copies: the pointer stays fixed
  // while the number behind it goes down. Starting at 15, the step returns false 14 times and does
  // its work on the 15th call.
  auto ticks = std::make_shared<int>(15);
  // A step that returns false is called again later, and one that returns true gives way to the
  // next. The script has to exist before RunDialog, which does not return until the dialog ends.
  ModalScript script({
      [=](wxDialog& shown) {
        if (--*ticks > 0) return false;
        wxGrid* grid = GridOf(shown);
        EXPECT_NE(grid, nullptr);
        // EXPECT_NE records the failure but does not leave the step, so the null grid has to be
        // caught here before it is used.
        if (!grid) return true;
        EXPECT_EQ(grid->GetNumberRows(), 2);
        EXPECT_EQ(grid->GetNumberCols(), 3);
        EXPECT_EQ(grid->GetColLabelValue(0), "FieldName");
        EXPECT_EQ(grid->GetCellValue(1, 0), "Picture");
        EXPECT_TRUE(grid->IsReadOnly(1, 0));
        EXPECT_TRUE(grid->IsReadOnly(1, CPromptTimeWindow::kImageColumn));
        EXPECT_EQ(shown.FindWindow(PromptTimeDlg::kCurrentLabel)->GetLabel(), "Current Label : 1");
        // SetCellValue writes the cell without opening an editor or sending a cell-changed event,
        // so the answers checked at the end must come from the cells themselves.
        grid->SetCellValue(0, 1, "L-1");
        grid->SetCellValue(1, 1, "/tmp/a.png");
        grid->ForceRefresh();
        return true;
      },
      [ticks2 = std::make_shared<int>(10)](wxDialog& shown) {
        if (--*ticks2 > 0) return false;
        // The picture has to be taken before the press, because OK moves the dialog on to label 2.
        EXPECT_TRUE(testing::WindowImage(shown, "prompt_time.png").IsOk());
        Press(shown, wxID_OK);
        return true;
      },
      [](wxDialog& shown) {
        // Waits for the caption instead of counting calls, so nothing is typed until label 2 is
        // up. "Picture" is left alone here; the answers expected below show that it keeps label
        // 1's path.
        if (shown.FindWindow(PromptTimeDlg::kCurrentLabel)->GetLabel() != "Current Label : 2") return false;
        GridOf(shown)->SetCellValue(0, 1, "L-2");
        auto* box = dynamic_cast<wxCheckBox*>(shown.FindWindow(PromptTimeDlg::kUseDataForAll));
        // SetValue changes the box without sending an event, so the click is built by hand, with 1
        // as its checked state.
        box->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, PromptTimeDlg::kUseDataForAll);
        click.SetEventObject(box);
        click.SetInt(1);
        // ProcessEvent runs the handlers before it returns, so the button's new caption can be
        // checked straight away.
        box->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(shown.FindWindow(wxID_OK)->GetLabel(), "Print");
        Press(shown, wxID_OK);
        return true;
      },
  });
  EXPECT_TRUE(RunDialog(logic));
  // Without this check, a dialog that closed early would leave the later steps, and their
  // expectations, silently unrun.
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(view.Job().promptAnswers, (PromptAnswerStore{{{"Lot", "L-1"}, {"Picture", "/tmp/a.png"}},
                                                         {{"Lot", "L-2"}, {"Picture", "/tmp/a.png"}},
                                                         {{"Lot", "L-2"}, {"Picture", "/tmp/a.png"}}}));
}

// Follows one name from the object into both edits, through the logic and back into the object.
TEST(PromptSettingsPanel, NamesMirrorAndTheImageCaption) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  CLabelObject object;
  object.promptName = "Lot";
  // Nothing below edits the option, so finding 3 again after SaveSettings shows that saving the
  // name leaves it alone.
  object.promptOption = 3;
  CPromptDlg logic;
  logic.SetDocumentContext(&object, 2, 1);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "host");
  // CreateAtPlaceholder looks for this child by its id, so the two numbers must match.
  new wxPanel(frame, 1201, wxPoint(10, 10), wxSize(20, 20));
  auto* panel = new CPromptSettingsPanel(logic);
  ASSERT_TRUE(panel->CreateAtPlaceholder(frame, 1201));
  auto* keyboard = dynamic_cast<wxTextCtrl*>(panel->FindWindow(CPromptDlg::kKeyboardName));
  auto* file = dynamic_cast<wxTextCtrl*>(panel->FindWindow(CPromptDlg::kFileName));
  ASSERT_TRUE(keyboard && file);
  EXPECT_EQ(panel->FindWindow(CPromptDlg::kGroup)->GetLabel(), "Prompt for image path at print time");
  EXPECT_EQ(file->GetValue(), "Lot");
  EXPECT_FALSE(file->IsEnabled());
  // SetValue sends a text event, which ChangeValue would not; the other edit follows that event at
  // once.
  keyboard->SetValue(" Batch ");
  EXPECT_EQ(file->GetValue(), " Batch ");
  // The typed name must reach the logic before it is validated and saved. The spaces around "
  // Batch " survive the whole way.
  panel->ToLogic();
  EXPECT_EQ(logic.ValidateVariableName(), 0);
  logic.SaveSettings();
  EXPECT_EQ(object.promptName, " Batch ");
  EXPECT_EQ(object.promptOption, 3);
  frame->Destroy();
}

// The host has a default OK and a Cancel button, the usual targets of Enter and Escape in a
// dialog. Neither may be pressed while the panel's edit has the focus.
TEST(PromptSettingsPanel, EnterAndEscapeStayInTheChild) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  CLabelObject object;
  CPromptDlg logic;
  logic.SetDocumentContext(&object, 1, 0);
  auto* host = new wxDialog(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(420, 260));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxPanel(host, 1201, wxDefaultPosition, wxSize(20, 20)), 1, wxALL, 4);
  auto* ok = new wxButton(host, wxID_OK, "OK");
  ok->SetDefault();
  sizer->Add(ok, 0, wxALL, 4);
  sizer->Add(new wxButton(host, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  host->SetSizer(sizer);
  auto* panel = new CPromptSettingsPanel(logic);
  ASSERT_TRUE(panel->CreateAtPlaceholder(host, 1201));
  host->Layout();
  int pressed = 0;
  // Button events travel up to the parent, so one handler on the host counts both OK and Cancel.
  host->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++pressed; });
  host->Show();
  // Active: the keys below go to the focused window of the active one.
  ASSERT_TRUE(testing::ShownAndActive(host));
  auto* keyboard = dynamic_cast<wxTextCtrl*>(panel->FindWindow(CPromptDlg::kKeyboardName));
  ASSERT_NE(keyboard, nullptr);
  ASSERT_TRUE(testing::FocusOn(keyboard));
  wxUIActionSimulator sim;
  for (int key : {int(WXK_RETURN), int(WXK_ESCAPE)}) sim.Char(key);
  // The keys come in order: a later key handled by the edit shows the two were handled, buttons and all.
  EXPECT_TRUE(testing::PressKey(keyboard, WXK_RIGHT));
  // Meaningful only after the later key has been handled; checked earlier, the count could still
  // be 0 because the keys were waiting.
  EXPECT_EQ(pressed, 0);
  EXPECT_TRUE(host->IsShown());
  testing::WindowImage(*host, "prompt_settings_child.png");
  host->Destroy();
}

}  // namespace
}  // namespace zt
