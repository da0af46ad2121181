// The About box under a display: its logo shows the splash art's band and a symbol that a decoder reads, and a
// click on it asks the desktop's opener for the maker's web page of the settings. Leaves "about_box.png".
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <memory>

#include "app/about_box.h"
#include "platform/core/settings.h"
#include "platform/framework/shell_launcher_testing.h"
#include "testsupport/decode.h"
#include "testsupport/temp_folder.h"
#include "ui/framework/about_dialog.h"
#include "ui/framework/input_testing.h"
#include "ui/framework/screenshot_testing.h"
#include "ui/framework/settle_testing.h"
#include "ui/framework/window_runtime.h"

namespace zt {
namespace {

using testing::Settle;

TEST(AboutDialogTest, TheLogoShowsAndAClickOpensTheMakersPage) {
  const char* argv[] = {"zentagra"};
  std::unique_ptr<CWxRuntime> runtime = CWxRuntime::Open(1, argv);
  ASSERT_NE(runtime, nullptr) << "no display: run under xvfb-run";
  wxLogChain logToStderr(new wxLogStderr);
  logToStderr.PassMessages(false);
  testing::TempFolder temp;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  WriteProfileString("Help", "WebPage", "https://labels.example.org/maker");
  testing::RecordingLauncher launcher;
  IShellLauncher* previous = SetShellLauncher(&launcher);

  wxDialog* dialog = CreateAboutDialog(nullptr, "About Zentagra", "Zentagra\nVersion 0.1.0");
  dialog->Move(40, 40);
  dialog->Show();
  wxWindow* logo = dialog->FindWindow(CAboutBox::kLogoControl);
  ASSERT_NE(logo, nullptr);
  ASSERT_TRUE(testing::ShownAndActive(dialog));
  EXPECT_EQ(dialog->GetTitle(), "About Zentagra");

  wxRect r;
  wxImage shot;
  int band = 0;
  // The screen read again until the logo's band is painted where the window manager put it, or the limit passes.
  testing::WaitFor([&] {
    r = logo->GetScreenRect();
    shot = testing::ScreenImage("about_box.png");
    if (!shot.IsOk()) return false;
    band = 0;
    for (int y = r.y; y < r.y + 90; ++y)
      for (int x = r.x; x < r.GetRight(); ++x)
        band += std::abs(shot.GetRed(x, y) - 0x1F) < 12 && std::abs(shot.GetGreen(x, y) - 0x3A) < 12 &&
                std::abs(shot.GetBlue(x, y) - 0x5F) < 12;
    return band > r.width * 90 * 7 / 10;
  });
  ASSERT_TRUE(shot.IsOk());
  EXPECT_GT(band, r.width * 90 * 7 / 10) << "the band, under the white name";
  testing::GreyImage symbol{r.width, r.height - 104, {}};
  for (int y = r.y + 104; y < r.GetBottom() + 1; ++y)
    for (int x = r.x; x < r.GetRight() + 1; ++x)
      symbol.pixels.push_back(static_cast<uint8_t>((shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y)) / 3));
  const testing::Decoded read = testing::Decode(symbol, "Code128");
  EXPECT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.text, "ZENTAGRA");

  EXPECT_TRUE(testing::ClickAtPoint(wxPoint(r.x + r.width / 2, r.y + 40)));
  EXPECT_TRUE(testing::WaitFor("the click to open the page", [&] { return !launcher.uris.empty(); }));
  EXPECT_EQ(launcher.uris, std::vector<std::string>{"https://labels.example.org/maker"});
  SetShellLauncher(previous);
  dialog->Destroy();
  Settle(100);
}

}  // namespace
}  // namespace zt
