// Test support for the postal symbols: the bars that the zint program draws for the same data (an
// independent reference), read from its --dump output, and the drawn heights of bars in a picture.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/linear/linear_test_util.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "testsupport/graphics_capture.h"

namespace zt::testing {

// The module rows of `zint --dump`, one string of '0' and '1' a row, top row first; empty when zint fails.
inline std::vector<std::string> ZintRows(const std::string& symbology, const std::string& data) {
  std::string quoted = "'";
  for (char c : data) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  const std::string cmd = "zint --dump -b " + symbology + " -d " + quoted + " 2>/dev/null";
  std::vector<std::string> rows;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return rows;
  std::string row;
  for (int c = fgetc(p); c != EOF; c = fgetc(p)) {
    if (c == '\n') {
      if (!row.empty()) rows.push_back(row);
      row.clear();
    } else if (c != ' ') {
      const int v = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
      for (int b = 3; b >= 0; --b) row += ((v >> b) & 1) ? '1' : '0';
    }
  }
  if (!row.empty()) rows.push_back(row);
  if (pclose(p) != 0) rows.clear();
  return rows;
}

// A four-state symbol as zint draws it (three rows, bars on even modules) in the given letters for full
// bar, ascender, descender and tracker.
inline std::string ZintFourStateBars(const std::string& symbology, const std::string& data, const char letters[4]) {
  std::vector<std::string> rows = ZintRows(symbology, data);
  if (rows.size() != 3) return {};
  std::string bars;
  for (size_t m = 0; m < rows[1].size(); m += 2) {
    if (rows[1][m] != '1') break;  // every bar crosses the tracker row; the rest is padding
    const bool up = rows[0][m] == '1', down = rows[2][m] == '1';
    bars += up ? (down ? letters[0] : letters[1]) : (down ? letters[2] : letters[3]);
  }
  return bars;
}

// POSTNET as zint draws it (two rows): "b" for a tall bar, "s" for a short one.
inline std::string ZintPostnetBars(const std::string& data) {
  std::vector<std::string> rows = ZintRows("POSTNET", data);
  if (rows.size() != 2) return {};
  std::string bars;
  for (size_t m = 0; m < rows[1].size(); m += 2) {
    if (rows[1][m] != '1') break;
    bars += rows[0][m] == '1' ? 'b' : 's';
  }
  return bars;
}

// What an encoder's DrawBars paints at one pixel a twip, y up, in a picture of width by height twips: bars
// black, spaces (when spaceBrush) mid grey on white. setup runs the encoder's set-up with the record.
inline GreyImage DrawBarsToImage(CBarcodeEncoder& encoder, const std::function<void(BarcodeDrawParams*)>& setup,
                                 int width, int height, bool spaceBrush) {
  zt::Bitmap bitmap(width, height);
  {
    zt::Graphics graphics(bitmap);
    graphics.Clear(zt::Color::White());
    graphics.SetPageUnit(zt::Unit::Pixel);
    graphics.SetTransform(zt::Matrix(1, 0, 0, -1, 0, static_cast<float>(height)));
    zt::SolidBrush black(zt::Color::Black());
    zt::SolidBrush grey(zt::Color(128, 128, 128));
    BarcodeDrawParams params;
    params.graphics = &graphics;
    params.barBrush = &black;
    if (spaceBrush) params.backgroundBrush = &grey;
    params.bounds = zt::RectL{0, 0, width - 1, height - 1};
    setup(&params);
    encoder.DrawBars();
  }
  return ToGrey(bitmap);
}

// The grey value at (x, y) twips, y up.
inline int Probe(GreyImage& image, int x, int y) { return image.at(x, image.height - 1 - y); }

// Reads n four-state bars of pitch 63 and width 28 back from a picture, by probing each bar's lower, middle
// and upper third of the bar height h; letters: full, ascender, descender, tracker; "?" for no bar.
inline std::string ReadFourStateBars(GreyImage& image, int n, int h, const char letters[4]) {
  std::string bars;
  for (int i = 0; i < n; ++i) {
    const int x = 63 * i + 14;
    const bool low = Probe(image, x, h / 6) < 64, mid = Probe(image, x, h / 2) < 64,
               high = Probe(image, x, h - h / 6) < 64;
    if (!mid)
      bars += '?';
    else
      bars += high ? (low ? letters[0] : letters[1]) : (low ? letters[2] : letters[3]);
  }
  return bars;
}

}  // namespace zt::testing
