// The anchor of the sheet print benchmarks: the pages of the 30-up Letter sheet drawn straight with Cairo and
// Pango, per label one text line over the bars of a Code 128 (set C) of its digits. The bars are worked
// out by a plain encoder here so that nothing of the program runs in this loop.
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zt::bench {

inline constexpr int kSheetAcross = 3, kSheetDown = 10, kSheetPerPage = kSheetAcross * kSheetDown;

inline const char* const kCode128Patterns[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// Module widths of Code 128 set C for an even count of digits.
inline std::string Code128Widths(const std::string& digits) {
  std::vector<int> codes{105};
  for (size_t i = 0; i + 1 < digits.size(); i += 2) codes.push_back((digits[i] - '0') * 10 + (digits[i + 1] - '0'));
  int sum = codes[0];
  for (size_t i = 1; i < codes.size(); ++i) sum += codes[i] * int(i);
  codes.push_back(sum % 103);
  codes.push_back(106);
  std::string widths;
  for (int c : codes) widths += kCode128Patterns[c];
  return widths;
}

// label(i, text, digits) gives the text line and the symbol's digits of label i (0-based); the text's size in
// twips (240: 12 pt). digitsTwips > 0: the digits are also written under the bars at that size, as a symbol that
// shows its text draws them.
inline bool BareSheetLoop(const std::string& path, int labels, int textTwips,
                          const std::function<void(int, std::string&, std::string&)>& label, int digitsTwips = 0) {
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), 8.5 * 72, 11.0 * 72);
  cairo_t* cr = cairo_create(pdf);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Arial");
  pango_font_description_set_absolute_size(font, textTwips * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  PangoLayout* digitsLayout = pango_cairo_create_layout(cr);
  pango_font_description_set_absolute_size(font, std::max(digitsTwips, 1) * PANGO_SCALE);
  pango_layout_set_font_description(digitsLayout, font);
  pango_font_description_free(font);
  std::string text, digits;
  for (int i = 0; i < labels; ++i) {
    if (i > 0 && i % kSheetPerPage == 0) cairo_show_page(cr);
    const int cell = i % kSheetPerPage;
    label(i, text, digits);
    cairo_save(cr);
    cairo_scale(cr, 72.0 / 1440, 72.0 / 1440);
    cairo_translate(cr, 270 + (cell % kSheetAcross) * 3960 + 144, 720 + (cell / kSheetAcross) * 1440 + 100);
    pango_cairo_update_layout(cr, layout);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_translate(cr, 0, 400);
    double x = 0;
    bool bar = true;
    for (char m : Code128Widths(digits)) {
      const double width = (m - '0') * 14.0;
      if (bar) cairo_rectangle(cr, x, 0, width, 800);
      x += width;
      bar = !bar;
    }
    cairo_fill(cr);
    if (digitsTwips > 0) {
      pango_cairo_update_layout(cr, digitsLayout);
      pango_layout_set_text(digitsLayout, digits.c_str(), -1);
      int width = 0, height = 0;
      pango_layout_get_size(digitsLayout, &width, &height);
      cairo_move_to(cr, (x - double(width) / PANGO_SCALE) / 2, 800);
      pango_cairo_show_layout(cr, digitsLayout);
    }
    cairo_restore(cr);
  }
  g_object_unref(digitsLayout);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
  std::error_code ec;
  return std::filesystem::file_size(path, ec) > 0;
}

}  // namespace zt::bench
