#include "testsupport/decode.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <fstream>

namespace zt::testing {

Decoded Decode(const GreyImage& image, std::string_view formats, bool pure) {
  ZXing::DecodeHints hints;
  if (!formats.empty()) hints.setFormats(ZXing::BarcodeFormatsFromString(std::string(formats)));
  hints.setIsPure(pure);
  hints.setTryHarder(true);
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
    modules = std::max(modules, w);
  }
  GreyImage img;
  img.width = (modules + 2 * quiet) * scale;
  img.height = (static_cast<int>(rows.size()) * rowHeight + 2 * quiet) * scale;
  img.pixels.assign(static_cast<size_t>(img.width) * img.height, 255);
  for (size_t r = 0; r < rows.size(); ++r) {
    int x = quiet;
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

bool WritePgm(const GreyImage& image, const std::string& path) {
  std::ofstream f(path, std::ios::binary);
  f << "P5\n" << image.width << " " << image.height << "\n255\n";
  f.write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  return static_cast<bool>(f);
}

}  // namespace zt::testing
