// Printer Control under a display over a private CUPS server with an own-family queue: the class's commands
// with the first selected and the custom edit disabled; Send Command reaching the printer as one raw job of
// three blocks; Insert Special Character inserting at the caret (and, cancelled, still focusing the edit); the
// 3071-character refusal and blanks sending nothing. Leaves "printer_control.png" and
// "insert_special_char.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/wx.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/insert_special_char_dlg.h"
#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/native_printers.h"
#include "platform/printing/native_queue_job.h"
#include "platform/printing/pass_through_block.h"
#include "print/native/thermal_printer_tables.h"
#include "print/printer_control_dlg.h"
#include "testsupport/private_cups.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/modal_script_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/model/insert_special_char_window.h"
#include "ui/print/printer_control_window.h"

namespace zt {
namespace {

using testing::ModalScript;
using testing::Press;

// Binary mode keeps the bytes as they arrived. A file that cannot be opened gives an empty string,
// so the job comparison fails instead of the read.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The cast only changes the pointer type, so zero bytes inside a block survive because the length
// is passed explicitly.
std::string BlockBytes(const PassThroughBlock& block) {
  return std::string(reinterpret_cast<const char*>(block.Array().data()), block.Array().size());
}

// The three blocks of one command job as the printer receives them.
std::string CommandJob(const std::string& text) {
  // The blocks are joined end to end in the order they are expected on the wire: the one made with
  // 1, then the text block made with 0, then the one made with 2. Swapping two of them would
  // change the expected bytes.
  return BlockBytes(MakeCommandBlock(1, BytesOf("1"))) + BlockBytes(MakeCommandBlock(0, BytesOf(text))) +
         BlockBytes(MakeCommandBlock(2, BytesOf("0")));
}

// Each job the listener received once the server has printed everything it was given (the listener writes a
// job's file whole, when its connection ends).
std::vector<std::string> SinkJobs(const testing::PrivateCups& cups) {
  std::vector<std::string> jobs;
  // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. After a
  // timeout the jobs received so far are still returned, so the caller's comparison shows what did
  // arrive.
  EXPECT_TRUE(cups.WaitForIdle()) << "the print server still printing, or the listener missing a completed job";
  for (const std::string& file : cups.SinkJobs()) jobs.push_back(FileBytes(file));
  return jobs;
}

// A step that waits some timer ticks first, so the dialog is mapped and painted.
template <class Act>
testing::ModalStep After(int ticks, const char* title, Act act) {
  // The count lives in the lambda, so each step has its own. Calls with another dialog title
  // return before the increment and are not counted. With ticks 15, the first 14 matching calls
  // return false and the 15th runs the action. The title is kept as a bare pointer, so pass a
  // string literal.
  return [ticks, title, act, seen = 0](wxDialog& d) mutable {
    if (d.GetTitle() != title || ++seen < ticks) return false;
    act(d);
    return true;
  };
}

// SetSelection changes the combo without sending an event, so the event a user's choice would
// raise is built and processed here. Without it the window would not react to the new command.
void Select(wxComboBox* combo, int index) {
  combo->SetSelection(index);
  wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
  event.SetEventObject(combo);
  event.SetInt(index);
  combo->GetEventHandler()->ProcessEvent(event);
}

TEST(PrinterControlWindowTest, SendsCommandsAndInsertsSpecialCharacters) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
  // Declared before the server, the runtime and the environment overrides, so it is destroyed
  // after all of them.
  testing::TempFolder temp;
  // Both variables must be set before the first settings write and before the runtime opens.
  testing::ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  testing::ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start()) << cups.Error();
  // The key must be the name later given to OpenNativeCommandDevice and to m_printerName.
  ASSERT_TRUE(WriteProfileString(kNativePrintersSection, "raw9100", "MORVELL TX300,2,0x60000,0x20000,0x100"));
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  // A toolkit complaint goes to the test's output, not into a message box that nobody answers.
  wxLogStderr logToStderr;
  // The target is a local object behind a global pointer, so it has to be taken out again before
  // this function ends.
  wxLog::SetActiveTarget(&logToStderr);
  // wxImage can write PNG only once its handler is registered.
  wxInitAllImageHandlers();
  // Messages are recorded here instead of waiting for an answer, which lets the refusal text be
  // compared at the end.
  CRecordingMessages messages;
  ScopedUserMessages scopedMessages(messages);

  CThermalPrinterTables tables;
  tables.BuildPrinterCommandTable();
  CPrinterControlDlg dlg([] { return OpenNativeCommandDevice("raw9100"); });
  dlg.m_printerClass = 2;
  dlg.m_printerName = "raw9100";
  // The logic only borrows the tables; they are declared before it and so outlive it.
  dlg.m_tables = &tables;

  auto window = [](wxDialog& d) { return dynamic_cast<CPrinterControlWindow*>(&d); };
  std::vector<std::string> listed;
  // The starting values differ from the expected ones, so a step that never runs makes the checks
  // fail. -2 is neither a valid index nor wxNOT_FOUND.
  int selected = -2;
  bool editEnabledFirst = true, insertEnabledFirst = true, sendEnabled = false, editEnabledCustom = false;
  std::string printerShown, afterInsert, afterCancel;
  long caretAfterInsert = -1;
  bool focusAfterInsert = false, focusAfterCancel = false;
  int rows = 0;
  std::string firstRow, lastRow;
  wxImage shot;

  // Each step starts from the state the one before it left. The steps mostly store what they see
  // in locals captured by reference, and the checks come after the dialog has closed.
  std::deque<testing::ModalStep> steps;
  steps.push_back(After(15, "Printer Control", [&](wxDialog& d) {
    CPrinterControlWindow* w = window(d);
    for (unsigned i = 0; i < w->Commands()->GetCount(); ++i)
      listed.push_back(w->Commands()->GetString(i).utf8_string());
    selected = w->Commands()->GetSelection();
    editEnabledFirst = w->CustomEdit()->IsEnabled();
    insertEnabledFirst = d.FindWindow(CPrinterControlDlg::kInsertSpecialId)->IsEnabled();
    sendEnabled = d.FindWindow(CPrinterControlDlg::kSendId)->IsEnabled();
    printerShown = d.FindWindow(CPrinterControlDlg::kPrinterTextId)->GetLabel().utf8_string();
    // Taken before the button is pressed, so the picture shows the dialog as it opened.
    shot = testing::ScreenImage("printer_control.png");
    Press(d, CPrinterControlDlg::kSendId);  // FormFeed
  }));
  steps.push_back(After(2, "Printer Control", [&](wxDialog& d) {
    CPrinterControlWindow* w = window(d);
    // The index comes from the list read by the first step: with five commands it is 4, the last
    // one.
    Select(w->Commands(), int(listed.size()) - 1);  // Custom Command
    editEnabledCustom = w->CustomEdit()->IsEnabled() && d.FindWindow(CPrinterControlDlg::kInsertSpecialId)->IsEnabled();
    w->CustomEdit()->ChangeValue("~JC");
    // The caret goes between "~" and "JC", so an insertion at the start or the end would give a
    // different text from the one expected.
    w->CustomEdit()->SetInsertionPoint(1);
    Press(d, CPrinterControlDlg::kInsertSpecialId);
  }));
  steps.push_back(After(15, "Insert Special Character", [&](wxDialog& d) {
    auto* list = dynamic_cast<wxListCtrl*>(d.FindWindow(CInsertSpecialCharDlg::kListId));
    rows = list->GetItemCount();
    firstRow = list->GetItemText(0).utf8_string();
    lastRow = list->GetItemText(rows - 1).utf8_string();
    testing::ScreenImage("insert_special_char.png");
    // Rows count from 0 and start at NUL, so row 2 is STX, the name that must turn up in the edit.
    list->SetItemState(2, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    Press(d, wxID_OK);
  }));
  steps.push_back(After(5, "Printer Control", [&](wxDialog& d) {
    CPrinterControlWindow* w = window(d);
    afterInsert = w->CustomEdit()->GetValue().utf8_string();
    caretAfterInsert = w->CustomEdit()->GetInsertionPoint();
    focusAfterInsert = wxWindow::FindFocus() == w->CustomEdit();
    // Focus is moved away first. Otherwise the edit might still hold it from the previous
    // insertion, and the check after Cancel would prove nothing.
    d.FindWindow(wxID_OK)->SetFocus();
    Press(d, CPrinterControlDlg::kInsertSpecialId);
  }));
  steps.push_back(After(10, "Insert Special Character", [&](wxDialog& d) { Press(d, wxID_CANCEL); }));
  steps.push_back(After(5, "Printer Control", [&](wxDialog& d) {
    CPrinterControlWindow* w = window(d);
    afterCancel = w->CustomEdit()->GetValue().utf8_string();
    focusAfterCancel = wxWindow::FindFocus() == w->CustomEdit();
    // One character above the limit of 3070, so this is the shortest text that must be refused.
    w->CustomEdit()->ChangeValue(std::string(3071, 'A'));
    Press(d, CPrinterControlDlg::kSendId);
  }));
  steps.push_back(After(2, "Printer Control", [&](wxDialog& d) {
    // Blanks must give neither a job nor a message: the checks below allow one message, from the
    // long text, and two jobs.
    window(d)->CustomEdit()->ChangeValue("  \n\t ");
    Press(d, CPrinterControlDlg::kSendId);
  }));
  steps.push_back(After(2, "Printer Control", [&](wxDialog& d) {
    // One text covers three rules: the unknown name stays as typed, [[CR]] becomes a carriage
    // return, and the final newline is dropped. The printer should get "[[NOSUCH]]~JC" and one
    // carriage return.
    window(d)->CustomEdit()->ChangeValue("[[NOSUCH]]~JC[[CR]]\n");
    Press(d, CPrinterControlDlg::kSendId);
  }));
  steps.push_back(After(2, "Printer Control", [&](wxDialog& d) { Press(d, wxID_OK); }));
  // The script must exist before RunDialog, which does not return until the dialog is closed by
  // the last step.
  ModalScript script(std::move(steps));
  RunDialog(dlg);
  EXPECT_TRUE(script.Finished());
  // Removes the pointer to the local log target before that object is destroyed.
  wxLog::SetActiveTarget(nullptr);

  EXPECT_EQ(listed, (std::vector<std::string>{"FormFeed", "Reset Printer", "Print Test Page", "Resynchronizes Supply",
                                              "Custom Command"}));
  EXPECT_EQ(selected, 0);
  EXPECT_FALSE(editEnabledFirst);
  EXPECT_FALSE(insertEnabledFirst);
  EXPECT_TRUE(sendEnabled);
  EXPECT_EQ(printerShown, "raw9100");
  EXPECT_TRUE(editEnabledCustom);
  ASSERT_TRUE(shot.IsOk());

  // Codes 0 to 31 make 32 rows, and DEL makes 33.
  EXPECT_EQ(rows, 33) << "NUL to US and DEL";
  EXPECT_EQ(firstRow, "NUL");
  EXPECT_EQ(lastRow, "DEL");
  EXPECT_EQ(afterInsert, "~[[STX]]JC");
  // "[[STX]]" has 7 characters and went in at position 1, so the caret ends at 1 + 7 = 8, just
  // behind it.
  EXPECT_EQ(caretAfterInsert, 8);
  EXPECT_TRUE(focusAfterInsert);
  EXPECT_EQ(afterCancel, afterInsert);
  EXPECT_TRUE(focusAfterCancel);

  // ASSERT stops the test here when nothing was recorded, as the next lines index the first
  // message.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Cannot send a command more than 3070 characters! Your current command has 3071 characters");
  EXPECT_EQ(messages.shown[0].title, "Note");

  // Waits for the two expected jobs first. SinkJobs then waits until the server is idle, so an
  // unwanted third job would also show up in the comparison.
  ASSERT_TRUE(cups.WaitForSinkJobs(2));
  const std::vector<std::string> jobs = SinkJobs(cups);
  EXPECT_EQ(jobs, (std::vector<std::string>{CommandJob("^FD"), CommandJob("[[NOSUCH]]~JC\r")}));
}

}  // namespace
}  // namespace zt
