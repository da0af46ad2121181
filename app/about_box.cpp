/*
 * Renders the logo into a fresh bitmap and sends a click on it to the shell launcher, falling back
 * to a message box that shows the address.
 */
#include "app/about_box.h"

#include "app/splash_art.h"
#include "platform/core/user_messages.h"
#include "platform/framework/html_help.h"
#include "platform/framework/shell_launcher.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

namespace zt {

Bitmap CAboutBox::DrawLogo() {
  const SplashArtSize size = SplashArtSizeOf(SplashArt::logo);
  Bitmap logo(size.width, size.height);
  {
    // The inner block ends the Graphics before the bitmap it draws on is returned.
    Graphics graphics(logo);
    DrawSplashArt(graphics, SplashArt::logo);
  }
  return logo;
}

std::string CAboutBox::LogoAddress() { return MakerWebPage(); }

bool CAboutBox::OnLogoClicked() {
  const std::string address = LogoAddress();
  if (ShellLauncher().OpenUri(address)) return true;
  ShowUserMessage("No web browser opened \"" + address + "\".", "Zentagra", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace zt
