/*
 * Checks the logo by its pixels and by decoding its symbol, and the click by swapping in a
 * recording launcher and recording messages, so that no browser or message box opens. The click
 * test runs the same call twice, first with no page configured and the launcher accepting, then
 * with a page set and the launcher refusing.
 */
#include "app/about_box.h"

#include <gtest/gtest.h>

#include "platform/core/settings.h"
#include "platform/core/user_messages.h"
#include "platform/framework/shell_launcher_testing.h"
#include "platform/graphics/bitmap.h"
#include "testsupport/decode.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

// The logo is the splash's band and a symbol that a decoder reads as the program's name.
TEST(AboutBox, TheLogoShowsTheBandAndASymbolOfTheName) {
  const Bitmap logo = CAboutBox::DrawLogo();
  ASSERT_GT(logo.GetWidth(), 300);
  ASSERT_GT(logo.GetHeight(), 150);
  EXPECT_EQ(logo.GetPixel(4, 4).ToColorRef(), 0x5F3A1Fu) << "the band";
  EXPECT_EQ(logo.GetPixel(4, 98).ToColorRef(), 0x006CC8u) << "the accent line";
  // The image starts at row 104, below the accent line sampled at row 98, so the decoder gets the
  // symbol without the band.
  testing::GreyImage grey{logo.GetWidth(), logo.GetHeight() - 104, {}};
  for (int y = 104; y < logo.GetHeight(); ++y)
    for (int x = 0; x < logo.GetWidth(); ++x) {
      const Color c = logo.GetPixel(x, y);
      grey.pixels.push_back(static_cast<uint8_t>((c.GetR() + c.GetG() + c.GetB()) / 3));
    }
  const testing::Decoded read = testing::Decode(grey, "Code128");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.text, "ZENTAGRA");
}

TEST(AboutBox, AClickOnTheLogoOpensTheConfiguredWebPage) {
  testing::TempFolder temp;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  testing::RecordingLauncher launcher;
  CRecordingMessages messages;
  ScopedUserMessages scoped(messages);
  // The launcher is a local object, so the previous one must be put back before the test returns.
  IShellLauncher* previous = SetShellLauncher(&launcher);
  EXPECT_TRUE(CAboutBox::OnLogoClicked());
  EXPECT_TRUE(messages.shown.empty());
  WriteProfileString("Help", "WebPage", "https://labels.example.org/about");
  launcher.answer = false;  // no browser: the user learns the address that nothing opened
  EXPECT_FALSE(CAboutBox::OnLogoClicked());
  SetShellLauncher(previous);
  // The first click used the built-in page, the second the setting written between them.
  EXPECT_EQ(launcher.uris, (std::vector<std::string>{"https://www.zentagra.org/", "https://labels.example.org/about"}));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("\"https://labels.example.org/about\""), std::string::npos)
      << messages.shown[0].text;
  EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace
}  // namespace zt
