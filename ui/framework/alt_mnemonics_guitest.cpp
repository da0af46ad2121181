// Holding Alt underlines the letters that press a dialog's buttons, as GTK draws them, and letting it go takes the
// underlines away again: read from the screen.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_test_toolkit_testing.h"

namespace zt {
namespace {

// Dark pixels of the button's caption.
int Ink(wxWindow& button) {
  const wxImage shot = testing::WindowImage(button);
  int dark = 0;
  for (int y = 0; y < shot.GetHeight(); ++y)
    for (int x = 0; x < shot.GetWidth(); ++x)
      dark += shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y) < 3 * 100;
  return dark;
}

TEST(AltMnemonics, HeldAltUnderlinesTheButtonsLetters) {
  testing::WindowTestToolkit toolkit;
  ASSERT_NE(toolkit.runtime, nullptr) << "no display: run under xvfb-run";
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Mnemonics");
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* next = new wxButton(dialog, wxID_ANY, "&Next");
  auto* close = new wxButton(dialog, wxID_CANCEL, "Close");
  sizer->Add(next, 0, wxALL, 12);
  sizer->Add(close, 0, wxALL, 12);
  dialog->SetSizerAndFit(sizer);
  dialog->Show();
  close->SetFocus();
  ASSERT_TRUE(testing::WaitFor([&] { return dialog->IsShownOnScreen() && dialog->IsActive(); }, 10000));
  testing::Settle(300);
  GtkWindow* window = GTK_WINDOW(dialog->GetHandle());
  const int plain = Ink(*next);

  wxUIActionSimulator sim;
  sim.KeyDown(WXK_ALT);
  EXPECT_TRUE(testing::WaitFor([&] { return gtk_window_get_mnemonics_visible(window); }, 5000));
  testing::Settle(200);
  const int held = Ink(*next);
  testing::WindowImage(*dialog, "alt_mnemonics_held.png");
  sim.KeyUp(WXK_ALT);
  EXPECT_TRUE(testing::WaitFor([&] { return !gtk_window_get_mnemonics_visible(window); }, 5000));
  testing::Settle(200);
  const int released = Ink(*next);

  EXPECT_GT(held, plain + 3) << "no underline while Alt is held";
  EXPECT_EQ(released, plain) << "the underline stays after Alt is let go";
  dialog->Destroy();
}

}  // namespace
}  // namespace zt
