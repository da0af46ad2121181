// The colour picker and the link static on a test dialog under a display: a click on the picker runs the
// colour dialog and shows its colour; the pointer over the link turns it red and underlined, and leaving
// restores it. Leaves "helper_controls.png" (the link hovered) in the working folder.
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <memory>

#include "platform/controls/colour_dialog.h"
#include "platform/framework/dialog_runner.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/controls/colour_picker.h"
#include "ui/controls/link_static.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::Settle;
using testing::WaitFor;

struct ColourCount {
  int pixels = 0;
  int widestRow = 0;               // the most matching pixels on one row
  int left = 1 << 30, right = -1;  // the matching pixels' horizontal extent
  int Extent() const { return right >= left ? right - left + 1 : 0; }
};

// Pixels of a hue inside a screen rectangle: channel 0 red, 2 blue, at least 60 above the other two (the
// text's smoothed edges count too).
ColourCount Tinted(const wxImage& image, const wxRect& area, int channel) {
  ColourCount count;
  for (int y = area.y; y < area.GetBottom() && y < image.GetHeight(); ++y) {
    int row = 0;
    for (int x = area.x; x < area.GetRight() && x < image.GetWidth(); ++x) {
      const int c[3] = {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
      if (c[channel] - std::max(c[(channel + 1) % 3], c[(channel + 2) % 3]) > 60) {
        ++row;
        count.left = std::min(count.left, x);
        count.right = std::max(count.right, x);
      }
    }
    count.pixels += row;
    count.widestRow = std::max(count.widestRow, row);
  }
  return count;
}

// Pixels within tolerance of (r, g, b) inside a screen rectangle of the image.
ColourCount Count(const wxImage& image, const wxRect& area, int r, int g, int b, int tolerance = 40) {
  ColourCount count;
  for (int y = area.y; y < area.GetBottom() && y < image.GetHeight(); ++y) {
    int row = 0;
    for (int x = area.x; x < area.GetRight() && x < image.GetWidth(); ++x)
      if (std::abs(image.GetRed(x, y) - r) <= tolerance && std::abs(image.GetGreen(x, y) - g) <= tolerance &&
          std::abs(image.GetBlue(x, y) - b) <= tolerance) {
        ++row;
        count.left = std::min(count.left, x);
        count.right = std::max(count.right, x);
      }
    count.pixels += row;
    count.widestRow = std::max(count.widestRow, row);
  }
  return count;
}

TEST(HelperControlsTest, PickerShowsTheChosenColourAndTheLinkTurnsRedAndUnderlinedWhileHovered) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxInitAllImageHandlers();
  wxLogChain logToStderr(new wxLogStderr);  // a toolkit complaint must not wait in a message box
  logToStderr.PassMessages(false);

  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Helper controls", wxPoint(40, 40));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* picker = new CColourPickerButton(dialog, 1089, wxDefaultPosition, wxSize(80, -1));
  picker->SetColour(0x00FF00);
  auto* link = new CLinkStaticWindow(dialog, wxID_ANY, "View Supported Characters");
  sizer->Add(picker, 0, wxALL, 16);
  sizer->Add(link, 0, wxALL, 16);
  sizer->Add(new wxStaticText(dialog, wxID_ANY, "(a place for the pointer to rest)"), 0, wxALL, 16);
  dialog->SetSizerAndFit(sizer);
  dialog->Show();
  dialog->Raise();
  ASSERT_TRUE(testing::ShownAndActive(dialog));
  const CColourPicker::Layout layout = CColourPicker::ComputeLayout(CColourPickerButton::SystemMetrics(), 0, 0);
  EXPECT_EQ(picker->GetSize().GetHeight(), layout.height);
  EXPECT_GE(picker->GetSize().GetWidth(), 80);

  wxUIActionSimulator sim;
  {
    uint32_t shown = 0;
    CScopedDialogRunner<CColorDialog> answer([&](CColorDialog& d) {
      shown = d.m_colour;
      d.m_colour = 0x0000FF;  // red
      return true;
    });
    const wxRect r = picker->GetScreenRect();
    EXPECT_TRUE(testing::ClickAtPoint(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
    EXPECT_TRUE(WaitFor("the click to take the colour", [&] { return picker->GetColour() == 0x0000FFu; }));
    EXPECT_EQ(shown, 0x00FF00u);
    EXPECT_EQ(picker->GetColour(), 0x0000FFu);
  }

  // The link's band across the dialog: the text is measured by its ink, wherever the toolkit put it.
  const wxRect linkArea(dialog->GetScreenRect().x, link->GetScreenRect().y, dialog->GetScreenRect().width,
                        link->GetScreenRect().height);
  const wxRect linkRect = link->GetScreenRect();
  sim.MouseMove(linkRect.x + linkRect.width / 2, linkRect.y + linkRect.height / 2);
  EXPECT_TRUE(WaitFor("the link hovered", [&] { return link->Core().IsHovering(); }));
  // The screen read again until it shows the red link and picker, or the limit passes.
  wxImage hovered;
  WaitFor([&] {
    hovered = testing::ScreenImage("helper_controls.png");
    return hovered.IsOk() && Tinted(hovered, linkArea, 0).widestRow > 60 &&
           Count(hovered, picker->GetScreenRect(), 255, 0, 0, 10).pixels >
               picker->GetSize().GetWidth() * picker->GetSize().GetHeight() / 3;
  });
  ASSERT_TRUE(hovered.IsOk());
  const ColourCount red = Tinted(hovered, linkArea, 0);
  EXPECT_GT(red.pixels, 40) << "red text";
  EXPECT_GT(red.Extent(), 60);
  EXPECT_GT(red.widestRow, red.Extent() * 85 / 100) << "an underline runs under the text";
  const ColourCount pickerRed = Count(hovered, picker->GetScreenRect(), 255, 0, 0, 10);
  EXPECT_GT(pickerRed.pixels, picker->GetSize().GetWidth() * picker->GetSize().GetHeight() / 3);

  sim.MouseMove(linkRect.x + linkRect.width / 2, linkRect.GetBottom() + 60);
  EXPECT_TRUE(WaitFor("the link left", [&] { return !link->Core().IsHovering(); }));
  wxImage left;
  WaitFor([&] {
    left = testing::ScreenImage();
    return Tinted(left, linkArea, 0).pixels == 0 && Tinted(left, linkArea, 2).pixels > 40;
  });
  EXPECT_EQ(Tinted(left, linkArea, 0).pixels, 0) << "no red once the pointer left";
  const ColourCount blue = Tinted(left, linkArea, 2);
  EXPECT_GT(blue.pixels, 40);
  EXPECT_GT(blue.Extent(), 60);
  EXPECT_LT(blue.widestRow, blue.Extent() * 7 / 10) << "no underline";

  picker->Disable();
  wxImage disabled;
  WaitFor([&] {
    disabled = testing::ScreenImage();
    return Count(disabled, picker->GetScreenRect(), 255, 0, 0, 10).pixels == 0;
  });
  EXPECT_EQ(Count(disabled, picker->GetScreenRect(), 255, 0, 0, 10).pixels, 0) << "disabled shows the face";
  dialog->Destroy();
  Settle(100);
}

}  // namespace
}  // namespace zt
