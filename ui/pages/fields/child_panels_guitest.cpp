#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <memory>

#include "model/label_object.h"
#include "pages/fields/child_serial_dlg.h"
#include "ui/controls/masked_edit.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/window_runtime.h"
#include "ui/pages/fields/child_serial_panel.h"

namespace zt {
namespace {

void Settle(int rounds = 20) {
  for (int i = 0; i < rounds; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
}

// A page stand-in: a dialog with a placeholder and a default button, as the property sheet has.
struct TestPage {
  TestPage() {
    dialog = new wxDialog(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(760, 460));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxPanel(dialog, 1201, wxDefaultPosition, wxSize(20, 20)), 1, wxALL, 4);
    auto* ok = new wxButton(dialog, wxID_OK, "OK");
    ok->SetDefault();
    sizer->Add(ok, 0, wxALL, 4);
    dialog->SetSizer(sizer);
    dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++pressed; });
  }
  void Show() {
    dialog->Layout();
    dialog->Show();
    for (int i = 0; i < 300 && !dialog->IsShownOnScreen(); ++i) wxYield();
    Settle();
  }
  ~TestPage() { dialog->Destroy(); }
  wxDialog* dialog;
  int pressed = 0;
};

TEST(ChildSerialPanel, TypedLetterFollowsTheBaseAndEnterStaysInside) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  CLabelObject object;
  object.counterBase = 2;  // Hexadecimal (Lower Case)
  object.counterStartText = "";
  object.prefix = "N-";
  CChildSerialDlg logic;
  logic.SetObject(&object);
  TestPage page;
  auto* panel = new CChildSerialPanel(logic);
  ASSERT_TRUE(panel->CreateAtPlaceholder(page.dialog, 1201));
  page.Show();
  EXPECT_EQ(panel->BaseList()->GetStringSelection(), "Hexadecimal (Lower Case)");
  panel->StartBox()->SetFocus();
  Settle();
  wxUIActionSimulator sim;
  sim.Text("A");
  Settle();
  EXPECT_EQ(panel->StartBox()->GetValue(), "a");
  EXPECT_EQ(panel->SampleBox()->GetValue(), "N-0000a");
  sim.Char(WXK_RETURN);
  Settle();
  sim.Char(WXK_ESCAPE);
  Settle();
  EXPECT_EQ(page.pressed, 0);
  EXPECT_TRUE(page.dialog->IsShown());
  testing::WindowImage(*page.dialog, "child_serial_panel.png");
  panel->ToLogic();
  logic.SaveToObject();
  EXPECT_EQ(object.counterStartText, "a");
}

}  // namespace
}  // namespace zt
