// The edit controls in a dialog under a display, driven through the toolkit's input simulator: typed keys, a
// paste from the clipboard and focus changes. Leaves a screenshot "edit_controls.png" in the working folder.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <filesystem>
#include <memory>

#include "platform/core/user_messages.h"
#include "ui/controls/alphanumeric_edit.h"
#include "ui/controls/masked_edit.h"
#include "ui/controls/numeric_edit.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/framework/screenshot_testing.h"

namespace zt {
namespace {

int IsDigit(int c) { return c >= '0' && c <= '9'; }

using testing::Settle;
using testing::WaitFor;

struct EditDialog {
  explicit EditDialog(wxWindow* parent = nullptr) {
    dialog = new wxDialog(parent, wxID_ANY, "Edit controls");
    auto* grid = new wxFlexGridSizer(2, 6, 12);
    auto row = [&](const char* label, wxWindow* control) {
      grid->Add(new wxStaticText(dialog, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(control, 1, wxEXPAND);
    };
    numeric = new CNumericEdit(dialog, wxID_ANY, 9, 2);
    numeric->Behavior().SetDigitsInGroup(3);
    integer = new CIntegerEdit(dialog, wxID_ANY);
    ranged = new CNumericEdit(dialog, wxID_ANY, 9, 0);
    ranged->Behavior().SetRange(1, 10);
    ranged->Behavior().ModifyFlags(
        CNumericBehavior::KillFocusFocusIfInvalid | CNumericBehavior::KillFocusMessageIfInvalid, 0);
    currency = new CCurrencyEdit(dialog, wxID_ANY);
    masked = new CMaskedEdit(dialog, wxID_ANY, "##/##");
    masked->Behavior().GetSymbols().emplace_back('#', IsDigit);
    alphanumeric = new CAlphanumericEdit(dialog, wxID_ANY, 5, "%'*\"+?><:\\");
    plain = new wxTextCtrl(dialog, wxID_ANY);
    row("Numeric", numeric);
    row("Integer", integer);
    row("1 to 10", ranged);
    row("Currency", currency);
    row("Masked", masked);
    row("Name", alphanumeric);
    row("Plain", plain);
    grid->AddGrowableCol(1);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, 12);
    dialog->SetSizerAndFit(outer);
    dialog->SetSize(wxSize(360, dialog->GetSize().y));
    dialog->Move(40, 40);
  }
  wxDialog* dialog;
  CNumericEdit* numeric;
  CIntegerEdit* integer;
  CNumericEdit* ranged;
  CCurrencyEdit* currency;
  CMaskedEdit* masked;
  CAlphanumericEdit* alphanumeric;
  wxTextCtrl* plain;
};

std::string Shown(wxTextCtrl* control) { return control->GetValue().utf8_string(); }

class EditControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* argv[] = {"zentagra"};
    runtime = CWxRuntime::Open(1, argv);
    ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
    scoped = std::make_unique<ScopedUserMessages>(messages);
  }
  void TearDown() override {
    scoped.reset();
    runtime.reset();
  }
  // Gives the control the focus, empties it and types the text as keys, each key handled before it returns.
  void TypeInto(wxTextCtrl* control, const char* text) {
    ASSERT_TRUE(testing::FocusOn(control));
    control->SelectAll();
    EXPECT_TRUE(testing::PressKey(control, WXK_DELETE));
    EXPECT_TRUE(testing::TypeKeys(control, text));
  }

  std::unique_ptr<CWxRuntime> runtime;
  CRecordingMessages messages;
  std::unique_ptr<ScopedUserMessages> scoped;
};

TEST_F(EditControlsTest, TypingPastingAndLeavingKeepEveryTextValid) {
  EditDialog d;
  d.dialog->Show();
  d.dialog->Raise();
  ASSERT_TRUE(testing::ShownAndActive(d.dialog));

  TypeInto(d.numeric, "12345.678");
  EXPECT_EQ(Shown(d.numeric), "12,345.67");
  TypeInto(d.integer, "12.5");
  EXPECT_EQ(Shown(d.integer), "125");  // the point is not typed into an integer
  TypeInto(d.masked, "123");
  EXPECT_EQ(Shown(d.masked), "12/3");
  // The last typed character is taken back.
  EXPECT_TRUE(testing::PressKey(d.masked, 'z', wxMOD_CONTROL));
  EXPECT_EQ(Shown(d.masked), "12/");
  TypeInto(d.alphanumeric, "ab:c*def");
  EXPECT_EQ(Shown(d.alphanumeric), "abcde");

  // A paste through the clipboard keeps only the valid part.
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject("12.5"));
  wxTheClipboard->Close();
  ASSERT_TRUE(testing::FocusOn(d.integer));
  d.integer->SelectAll();
  EXPECT_TRUE(testing::PressKey(d.integer, 'v', wxMOD_CONTROL));
  EXPECT_EQ(Shown(d.integer), "12");

  // Leaving the field with a value out of range shows the message and takes the focus back.
  TypeInto(d.ranged, "11");
  d.plain->SetFocus();
  EXPECT_TRUE(WaitFor("the message and the focus back in the field",
                      [&] { return !messages.shown.empty() && wxWindow::FindFocus() == d.ranged; }));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Please specify a numeric value between 1 and 10.");
  EXPECT_EQ(messages.shown[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(wxWindow::FindFocus(), d.ranged);
  TypeInto(d.ranged, "7");
  EXPECT_TRUE(testing::FocusOn(d.plain));
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(wxWindow::FindFocus(), d.plain);

  // The money field pads its decimals once the focus goes (the test runs in the C locale's conventions).
  TypeInto(d.currency, "1234.5");
  EXPECT_EQ(Shown(d.currency), "$1,234.5");
  d.plain->SetFocus();
  EXPECT_TRUE(WaitFor("the decimals padded on leaving", [&] { return Shown(d.currency) == "$1,234.50"; }));
  EXPECT_EQ(Shown(d.currency), "$1,234.50");

  // Program writes pass the same check.
  d.numeric->SetValue("abc-9876543.219");
  EXPECT_EQ(Shown(d.numeric), "-9,876,543.21");
  d.masked->ChangeValue("12-34");
  EXPECT_EQ(Shown(d.masked), "12");
  EXPECT_DOUBLE_EQ(d.numeric->Behavior().GetDouble(), -9876543.21);
  d.alphanumeric->SetValue("ab");
  d.alphanumeric->SetInsertionPointEnd();
  d.alphanumeric->WriteText("c:d");  // past the key handlers, straight into the window
  EXPECT_EQ(Shown(d.alphanumeric), "abcd");

  // The shot has the dialog's pending painting done first.
  EXPECT_TRUE(testing::WindowImage(*d.dialog, "edit_controls.png").IsOk());
  d.dialog->Destroy();
  Settle(100);
}

}  // namespace
}  // namespace zt
