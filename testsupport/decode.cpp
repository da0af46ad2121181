/*
 * Draws symbols as grey images and reads images back with two decoders, so that a test can compare
 * what was encoded with what a reader sees. The renderers paint dark modules on a white canvas.
 * The image then goes to ZXing in memory through Decode, or to the zbarimg program through a
 * temporary PGM file in ZbarRead. InkOf finds the dark area, and AroundInk uses it to crop an
 * image before reading.
 */
#include "testsupport/decode.h"

// Must stand before the ZXing header, which the preprocessor reads with this macro in force;
// d.text needs text() as a UTF-8 std::string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"

namespace zt::testing {

Decoded Decode(const GreyImage& image, std::string_view formats, bool pure, ReadHints read) {
  ZXing::DecodeHints hints;
  hints.setEanAddOnSymbol(read.addOn == EanAddOn::require ? ZXing::EanAddOnSymbol::Require
                          : read.addOn == EanAddOn::read  ? ZXing::EanAddOnSymbol::Read
                                                          : ZXing::EanAddOnSymbol::Ignore);
  hints.setReturnCodabarStartEnd(read.codabarStartStop);
  hints.setTryCode39ExtendedMode(read.code39FullAscii);
  if (!formats.empty()) hints.setFormats(ZXing::BarcodeFormatsFromString(std::string(formats)));
  hints.setIsPure(pure);
  hints.setTryHarder(true);
  // The view points into image.pixels without copying, so the image has to stay alive and
  // unchanged until ReadBarcode returns.
  ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  auto result = ZXing::ReadBarcode(view, hints);
  Decoded d;
  d.ok = result.isValid();
  d.format = ZXing::ToString(result.format());
  d.text = result.text();
  d.bytes.assign(result.bytes().begin(), result.bytes().end());
  d.symbologyId = result.symbologyIdentifier();
  d.ecLevel = result.ecLevel();
  if (result.error()) d.error = result.error().msg();
  return d;
}

GreyImage RenderWidths(const std::vector<int>& widths, int scale, int height, int quiet) {
  return RenderRows({widths}, height, scale, quiet);
}

GreyImage RenderRows(const std::vector<std::vector<int>>& rows, int rowHeight, int scale, int quiet) {
  int modules = 0;
  for (const auto& r : rows) {
    int w = 0;
    for (int e : r) w += e;
    // The widest row sets the canvas width; shorter rows start at the same left edge and leave
    // white on the right.
    modules = std::max(modules, w);
  }
  GreyImage img;
  // The quiet zone is counted in modules and scaled too: 57 modules with quiet 12 and scale 3 give
  // (57 + 24) * 3 = 243 pixels.
  img.width = (modules + 2 * quiet) * scale;
  img.height = (static_cast<int>(rows.size()) * rowHeight + 2 * quiet) * scale;
  img.pixels.assign(static_cast<size_t>(img.width) * img.height, 255);
  for (size_t r = 0; r < rows.size(); ++r) {
    int x = quiet;
    // Each row starts with a bar, and the colour flips after each element, even one of width 0.
    bool bar = true;
    for (int e : rows[r]) {
      if (bar)
        for (int px = x * scale; px < (x + e) * scale; ++px)
          for (int py = (quiet + static_cast<int>(r) * rowHeight) * scale;
               py < (quiet + static_cast<int>(r + 1) * rowHeight) * scale; ++py)
            img.at(px, py) = 0;
      x += e;
      bar = !bar;
    }
  }
  return img;
}

GreyImage RenderMatrix(const std::vector<std::vector<bool>>& modules, int scale, int quiet) {
  int rows = static_cast<int>(modules.size());
  int cols = rows ? static_cast<int>(modules[0].size()) : 0;
  GreyImage img;
  img.width = (cols + 2 * quiet) * scale;
  img.height = (rows + 2 * quiet) * scale;
  img.pixels.assign(static_cast<size_t>(img.width) * img.height, 255);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols && x < static_cast<int>(modules[y].size()); ++x)
      if (modules[y][x])
        for (int py = (y + quiet) * scale; py < (y + quiet + 1) * scale; ++py)
          for (int px = (x + quiet) * scale; px < (x + quiet + 1) * scale; ++px) img.at(px, py) = 0;
  return img;
}

InkBox InkOf(const GreyImage& image, int below) {
  // Starts inside out, so the first ink pixel sets all four sides, and an image without ink keeps
  // right = -1, which Empty() reports.
  InkBox box{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.pixels[static_cast<size_t>(y) * image.width + x] < below)
        box.left = std::min(box.left, x), box.right = std::max(box.right, x), box.top = std::min(box.top, y),
        box.bottom = std::max(box.bottom, y);
  return box;
}

GreyImage AroundInk(const GreyImage& image, int margin) {
  const InkBox ink = InkOf(image);
  if (ink.Empty()) return image;
  const int x0 = ink.left, y0 = ink.top, x1 = ink.right, y1 = ink.bottom;
  GreyImage out;
  // Both ink edges are inclusive, hence the + 1: columns 10 to 29 with margin 60 give 20 + 120 =
  // 140.
  out.width = x1 - x0 + 1 + 2 * margin;
  out.height = y1 - y0 + 1 + 2 * margin;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 255);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      out.at(x - x0 + margin, y - y0 + margin) = image.pixels[static_cast<size_t>(y) * image.width + x];
  return out;
}

std::string ZbarRead(const GreyImage& image, std::string_view options) {
  const std::string path = TempPath(".pgm");
  if (!WritePgm(image, path)) return {};
  // The options go in unquoted so that the shell splits them into separate arguments, while the
  // path is quoted to stay one.
  const std::string out =
      CommandOutput("zbarimg -q --raw " + std::string(options) + " " + ShellQuoted(path) + " 2>/dev/null");
  std::remove(path.c_str());
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  // Sorting makes the result independent of the order in which zbarimg reports the symbols.
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
  return joined;
}

bool HaveZbar() { return std::system("command -v zbarimg >/dev/null 2>&1") == 0; }

bool WritePgm(const GreyImage& image, const std::string& path) {
  std::ofstream f(path, std::ios::binary);
  f << "P5\n" << image.width << " " << image.height << "\n255\n";
  f.write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  return static_cast<bool>(f);
}

}  // namespace zt::testing
