// Build tool: draws the start-up splash bitmap (app/splash_art.h).
// make_splash_bitmap <Splash.Bmp>
#include <iostream>
#include <string>

#include "app/splash_art.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

// Renders the splash art at its own size into a bitmap and saves it as a BMP file, with exit
// status 1 if saving fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_splash_bitmap <Splash.Bmp>\n";
    return 2;
  }
  const zt::SplashArtSize size = zt::SplashArtSizeOf(zt::SplashArt::splash);
  zt::Bitmap bitmap(size.width, size.height);
  {
    // The inner block ends the Graphics object's life before the bitmap is saved.
    zt::Graphics graphics(bitmap);
    zt::DrawSplashArt(graphics, zt::SplashArt::splash);
  }
  std::string error;
  if (!bitmap.Save(argv[1], "image/bmp", &error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  return 0;
}
