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

// Pixels dark enough for a caption's letters.
int Dark(const wxImage& image) {
  int count = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      count += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 300;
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
  ASSERT_TRUE(testing::WaitFor("the dialog shown and active",
                               [&] { return dialog->IsShownOnScreen() && dialog->IsActive(); }));
  GtkWindow* window = GTK_WINDOW(dialog->GetHandle());
  // The button as painted once the dialog has settled: its caption on the screen, the same in two shots.
  wxImage plain, previous;
  ASSERT_TRUE(testing::WaitFor("the button's caption painted", [&] {
    plain = testing::WindowImage(*next);
    const bool same = plain.IsOk() && Dark(plain) > 10 && previous.IsOk() && Differing(plain, previous) == 0;
    previous = plain;
    return same;
  }));

  // The screen is read again until it shows the change, as the toolkit repaints the button in its own time.
  wxUIActionSimulator sim;
  sim.KeyDown(WXK_ALT);
  EXPECT_TRUE(testing::WaitFor("GTK to show the mnemonics", [&] { return gtk_window_get_mnemonics_visible(window); }));
  wxImage held;
  // The underline under the N: a short line of pixels.
  EXPECT_TRUE(testing::WaitFor("the underline while Alt is held", [&] {
    held = testing::WindowImage(*next);
    return Differing(plain, held) >= 4;
  })) << Differing(plain, held) << " pixels differ";
  testing::WindowImage(*dialog, "alt_mnemonics_held.png");
  sim.KeyUp(WXK_ALT);
  EXPECT_TRUE(
      testing::WaitFor("GTK to hide the mnemonics", [&] { return !gtk_window_get_mnemonics_visible(window); }));
  wxImage released;
  EXPECT_TRUE(testing::WaitFor("the underline gone after Alt is let go", [&] {
    released = testing::WindowImage(*next);
    return Differing(plain, released) == 0;
  })) << Differing(plain, released) << " pixels differ";
  dialog->Destroy();
}

}  // namespace
}  // namespace zt
