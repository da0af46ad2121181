// Test support: reads what an encoder drew with the real decoder (zxing-cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt::testing {

struct Decoded {
  bool ok = false;
  std::string format;      // zxing's name of the symbology, e.g. "Code128", "QRCode"
  std::string text;        // UTF-8 text as the decoder renders it (GS1 element strings with parentheses)
  std::string bytes;       // raw content bytes
  std::string symbologyId; // "]C1" and the like
  std::string ecLevel;     // the error correction level the symbol carries, e.g. "H" for a QR Code
  std::string error;
};

// A grey image, 0 black and 255 white, one byte a pixel.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// What a reader makes of an EAN/UPC add-on beside its main symbol: passes it over, reads it when it is there
// (its digits follow the main symbol's after a space), or reads nothing without it.
enum class EanAddOn { ignore, read, require };

// How a reader reads what it finds beyond the plain symbol.
struct ReadHints {
  EanAddOn addOn = EanAddOn::ignore;
  bool codabarStartStop = false;  // Codabar's start and stop letters are part of the text
  bool code39FullAscii = false;   // Code 39's pairs are read as Code 39 full ASCII
};

// formats: zxing format names separated by "|" ("" reads any). pure: the image holds one symbol, unrotated.
Decoded Decode(const GreyImage& image, std::string_view formats = "", bool pure = false, ReadHints read = {});

// What zbarimg reads in the image (it reads a lone EAN add-on, which zxing reads only after a main symbol): each
// symbol's text, sorted, joined by spaces; empty when it reads nothing or is not installed. options: zbarimg's,
// such as "-Sean2.enable -Sean5.enable".
std::string ZbarRead(const GreyImage& image, std::string_view options = "");
bool HaveZbar();

// A linear symbol from element widths in modules, bar first, with a quiet zone of `quiet` modules.
GreyImage RenderWidths(const std::vector<int>& widths, int scale = 3, int height = 80, int quiet = 12);
// Several rows of element widths (stacked symbols), each row `rowHeight` modules tall.
GreyImage RenderRows(const std::vector<std::vector<int>>& rows, int rowHeight, int scale = 3, int quiet = 12);
// A matrix symbol, true for a dark module.
GreyImage RenderMatrix(const std::vector<std::vector<bool>>& modules, int scale = 4, int quiet = 4);

// The smallest box, inclusive, of the image's dark pixels (below 128); Empty() when it holds none.
struct InkBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  int Width() const { return Empty() ? 0 : right - left + 1; }
  int Height() const { return Empty() ? 0 : bottom - top + 1; }
};
// below: the grey under which a pixel is ink (any colour but white is ink for below = 255).
InkBox InkOf(const GreyImage& image, int below = 128);

// The part of an image that holds ink, with a margin of white around it: what a reader is pointed at (zxing's
// Data Matrix reader finds no symbol in a wide strip that holds it). An image without ink comes back whole.
GreyImage AroundInk(const GreyImage& image, int margin = 60);

// Writes the image as a binary PGM (handy when a test fails).
bool WritePgm(const GreyImage& image, const std::string& path);

}  // namespace zt::testing
