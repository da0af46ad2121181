// Holding Alt underlines the letters that press a dialog's buttons, as GTK draws them, and letting it go takes the
// underlines away again: read from the screen.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cstdlib>

#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_test_toolkit_testing.h"

namespace zt {
namespace {

// Pixels that differ between two pictures of the same button.
int Differing(const wxImage& a, const wxImage& b) {
  if (a.GetSize() != b.GetSize()) return a.GetWidth() * a.GetHeight();
  int count = 0;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x)
      count += std::abs(a.GetRed(x, y) - b.GetRed(x, y)) + std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                   std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) >
               60;
  return count;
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
  const wxImage plain = testing::WindowImage(*next);

  wxUIActionSimulator sim;
  sim.KeyDown(WXK_ALT);
  EXPECT_TRUE(testing::WaitFor([&] { return gtk_window_get_mnemonics_visible(window); }, 5000));
  testing::Settle(200);
  const wxImage held = testing::WindowImage(*next);
  testing::WindowImage(*dialog, "alt_mnemonics_held.png");
  sim.KeyUp(WXK_ALT);
  EXPECT_TRUE(testing::WaitFor([&] { return !gtk_window_get_mnemonics_visible(window); }, 5000));
  testing::Settle(200);
  const wxImage released = testing::WindowImage(*next);

  // The underline under the N: a short line of pixels.
  EXPECT_GE(Differing(plain, held), 4) << "no underline while Alt is held";
  EXPECT_EQ(Differing(plain, released), 0) << "the underline stays after Alt is let go";
  dialog->Destroy();
}

}  // namespace
}  // namespace zt
