// Helpers shared by the linear symbologies' tests: element patterns as module strings and run widths.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"
#include "barcode/draw_params.h"
#include "barcode/generator_testing.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"

namespace zt::testing {

// An n/w pattern whose elements alternate bar, space, ... from a bar, as modules "1" bar and "0" space,
// narrow one module and wide `wide` modules.
inline std::string NarrowWideModules(std::string_view pattern, int wide) {
  std::string out;
  bool bar = true;
  for (char e : pattern) {
    out.append(e == 'n' ? 1 : static_cast<size_t>(wide), bar ? '1' : '0');
    bar = !bar;
  }
  return out;
}

// A "b"/"s" module pattern as "1"/"0".
inline std::string BarSpaceModules(std::string_view pattern) {
  std::string out;
  for (char m : pattern) out += m == 'b' ? '1' : '0';
  return out;
}

// Modules ("1" bar) as run widths, bar first; leading and trailing spaces are dropped (quiet zone).
inline std::vector<int> ModulesToWidths(std::string_view modules) {
  std::vector<int> widths;
  size_t end = modules.find_last_of('1');
  if (end == std::string_view::npos) return widths;
  modules = modules.substr(0, end + 1);
  for (char m : modules) {
    const bool isBar = m == '1';
    const bool lastIsBar = widths.size() % 2 == 1;
    if (!widths.empty() && isBar == lastIsBar)
      widths.back() += 1;
    else if (widths.empty() && !isBar)
      continue;
    else
      widths.push_back(1);
  }
  return widths;
}

// The generator's human-readable text with the two display flags of a drawing record.
inline std::string TextWith(CBarcodeGenerator& generator, int32_t showStartStop, int32_t showCheckDigit) {
  BarcodeDrawParams params;
  params.showStartStop = showStartStop;
  params.showCheckDigit = showCheckDigit;
  generator.SetDrawParams(&params);
  std::string text = generator.GetText();
  generator.SetDrawParams(nullptr);
  return text;
}

// The test drawing's scale: 30 twips a module, 3 pixels a module.
inline constexpr int32_t kTestModule = 30;
inline constexpr float kPixelsPerTwip = 0.1f;
inline constexpr int kPixelsPerModule = 3;
inline constexpr int32_t kTestQuiet = 12 * kTestModule;

// A generator for the symbology at the test scale, holding the data as a label object would.
inline void Configure(CBarcodeGenerator& generator, int32_t symbology, const std::string& data, int32_t checkDigit = 0,
                      double ratio = 3.0) {
  generator.SetSymbology(symbology);
  generator.SetModuleWidth(kTestModule);
  generator.SetRatio(ratio);
  generator.SetCheckDigit(checkDigit);
  generator.SetData(data);
}

// Draws the generator's barcode into a white image, in twips with y up as a label places it, inside bounds of
// the given size (the symbol's own width when 0) with a quiet zone around them. `params` supplies the options;
// its graphics, bar and background brushes and bounds are filled here.
inline GreyImage DrawToImage(CBarcodeGenerator& generator, BarcodeDrawParams params = {}, int32_t width = 0,
                             int32_t height = 1200) {
  if (width == 0) width = generator.GetSymbolWidth();
  static const zt::SolidBrush white(zt::Color::White());
  return DrawGeneratorToGrey(generator, width, height, kTestQuiet, kPixelsPerTwip, params, &white);
}

// The modules of a row of a drawing made by DrawToImage, read at each module's centre: "1" dark, "0" light.
inline std::string ReadModules(const GreyImage& image, int count, int row = -1) {
  if (row < 0) row = image.height / 2;
  const int left = static_cast<int>(static_cast<float>(kTestQuiet) * kPixelsPerTwip);
  std::string modules;
  for (int i = 0; i < count; ++i) {
    const int x = left + i * kPixelsPerModule + kPixelsPerModule / 2;
    modules += x < image.width && image.pixels[static_cast<size_t>(row) * image.width + x] < 128 ? '1' : '0';
  }
  return modules;
}

// zint's --dump of a symbol as modules "1" bar, "0" space (zint run as an independent reference program).
inline std::string ZintModules(const std::string& zintArgs) {
  const std::string command = "zint --dump " + zintArgs + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string hex;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe.get())) hex += buffer;
  std::string bits;
  for (char c : hex) {
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (v < 0) continue;
    for (int b = 3; b >= 0; --b) bits += (v >> b) & 1 ? '1' : '0';
  }
  // The dump pads the last nibble; a symbol ends with a bar.
  const size_t end = bits.find_last_of('1');
  return end == std::string::npos ? std::string() : bits.substr(0, end + 1);
}

}  // namespace zt::testing
