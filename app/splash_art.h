// The program's art: the splash picture and the logo cut from it (the program's name on its band over a
// Code 128 symbol of the name, drawn by the program's own barcode engine).
#pragma once

namespace zt {

class Graphics;

enum class SplashArt { splash, logo };

struct SplashArtSize {
  int width, height;
};

// The pixel size of the art.
SplashArtSize SplashArtSizeOf(SplashArt art);

// Draws the art at the graphics' origin, in pixels. The splash adds the version and a start-up line below the
// symbol; the logo is the band and the symbol alone.
void DrawSplashArt(Graphics& g, SplashArt art);

}  // namespace zt
