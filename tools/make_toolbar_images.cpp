// Draws the toolbar button images (16 x 16, with alpha) and the preview bar's button strips, and writes them as PNG
// bytes into a C++ source that the program compiles in, and, for looking at them, as PNG files into a folder.
// Usage: make_toolbar_images <output.cpp> <png folder>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/command_ids.h"
#include "resources/command_ids.h"

namespace {

using namespace zt;
using Draw = std::function<void(cairo_t*)>;

// Draws small pictures with cairo, encodes them as PNG in memory and emits them as byte arrays in
// a generated C++ source with two lookup functions. Images() and ToolboxImages() pair a number
// with a drawing callback, which main runs on a fresh transparent 16 x 16 surface. Strips() pairs
// numbers and callbacks too, but DrawStrip first turns the symbol into pixels through GlyphPixels
// and then stamps it into four button states. Helpers such as Box, Line and Page set their own
// colour and consume their path, so callbacks chain them in painting order, later shapes covering
// earlier ones.
void Rgb(cairo_t* cr, int r, int g, int b, double a = 1.0) {
  cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a);
}

// Fills with one colour and outlines with another, on half pixels so that 1-pixel lines stay sharp.
void Box(cairo_t* cr, double x, double y, double w, double h, int fill, int line) {
  // The path runs through the centres of the border pixels, so the outline stays inside the given
  // size: x = 1 and w = 6 give a path from 1.5 to 6.5, which paints columns 1 to 6.
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  // A negative fill means outline only, as the rectangle tool's image uses it. The fill must
  // preserve the path, because the stroke below needs it again.
  if (fill >= 0) {
    Rgb(cr, fill >> 16, (fill >> 8) & 0xFF, fill & 0xFF);
    cairo_fill_preserve(cr);
  }
  Rgb(cr, line >> 16, (line >> 8) & 0xFF, line & 0xFF);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Unlike Box, this does not shift its coordinates: a caller that wants a sharp 1-pixel line passes
// the half pixel itself, such as y = 13.5 for row 13.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, int colour, double width = 1) {
  Rgb(cr, colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// A white sheet whose top right corner is cut off by a 4-pixel diagonal. The width and height
// count the outline, as in Box.
void Page(cairo_t* cr, double x, double y, double w, double h) {
  cairo_move_to(cr, x + 0.5, y + 0.5);
  cairo_line_to(cr, x + w - 4.5, y + 0.5);
  cairo_line_to(cr, x + w - 0.5, y + 4.5);
  cairo_line_to(cr, x + w - 0.5, y + h - 0.5);
  cairo_line_to(cr, x + 0.5, y + h - 0.5);
  cairo_close_path(cr);
  Rgb(cr, 255, 255, 255);
  cairo_fill_preserve(cr);
  Rgb(cr, 90, 90, 90);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The two inner sides of the folded corner; with the diagonal of the outline they form a small
  // triangle. Colour and line width carry over from the stroke before.
  cairo_move_to(cr, x + w - 4.5, y + 0.5);
  cairo_line_to(cr, x + w - 4.5, y + 4.5);
  cairo_line_to(cr, x + w - 0.5, y + 4.5);
  cairo_stroke(cr);
}

void Magnifier(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  Rgb(cr, 220, 235, 255);
  cairo_fill_preserve(cr);
  Rgb(cr, 40, 40, 40);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The handle starts on the rim at about 45 degrees, since 0.7 is close to the cosine of that
  // angle, and always ends at (15, 15). A lens at (6.5, 6.5) with radius 5 gives a start at (10,
  // 10).
  Line(cr, cx + r * 0.7, cy + r * 0.7, 15, 15, 0x604020, 2.5);
}

void Arrow(cairo_t* cr, bool left) {
  // A curved arrow: an arc with a head at its end.
  cairo_save(cr);
  // The right-hand arrow is the left one mirrored: translating by 16 and scaling by -1 sends x to
  // 16 - x, so the head's tip at x = 4 lands at x = 12. The save and restore around it keep the
  // flip from reaching later drawing.
  if (!left) {
    cairo_translate(cr, 16, 0);
    cairo_scale(cr, -1, 1);
  }
  Rgb(cr, 30, 90, 180);
  cairo_set_line_width(cr, 2);
  // Cairo's angles grow clockwise on the screen because y points down, so this sweep is the upper
  // half of the circle, from (4, 10) over the top to (14, 10).
  cairo_arc(cr, 9, 10, 5, M_PI, 2 * M_PI);
  cairo_stroke(cr);
  // The head is a filled triangle over the arc's left end, pointing down to (4, 13).
  cairo_move_to(cr, 1, 8);
  cairo_line_to(cr, 8, 8);
  cairo_line_to(cr, 4, 13);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A bar of the arrangement images: an object to be moved.
void Bar(cairo_t* cr, double x, double y, double w, double h) { Box(cr, x, y, w, h, 0x6CA0DC, 0x1F4E8C); }

// Alignment: a reference line on one side (0 left, 1 right, 2 top, 3 bottom, 4 centre across, 5 middle down)
// and two bars of different lengths aligned to it; with a label frame round them for the label variants.
void Align(cairo_t* cr, int edge, bool toLabel) {
  if (toLabel) {
    Box(cr, 0, 0, 16, 16, 0xFFFFFF, 0x808080);
    // A label's rounded corners.
    cairo_save(cr);
    // The clear operator makes the four corner pixels transparent again instead of painting them.
    // It is part of the saved state, so the restore returns to normal painting before the bars are
    // drawn.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int corner = 0; corner < 4; ++corner) cairo_rectangle(cr, corner % 2 ? 15 : 0, corner / 2 ? 15 : 0, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Edges 0, 1 and 4 have an upright reference line with the bars stacked below each other; the
  // other edges have a level line with the bars side by side.
  const bool vertical = edge == 0 || edge == 1 || edge == 4;
  // The limits are pixel edges, not pixel centres. In the label variants they lie just inside the
  // 1-pixel frame, at 1 and 15.
  const double lo = toLabel ? 1 : 2, hi = toLabel ? 15 : 14;
  double ref = 0;
  switch (edge) {
    case 0:
    case 2:
      ref = lo;
      break;
    case 1:
    case 3:
      ref = hi;
      break;
    default:
      ref = 8;
      break;
  }
  if (vertical) {
    for (int i = 0; i < 2; ++i) {
      const double w = i == 0 ? 10 : 6, y = i == 0 ? 3 : 9;
      // Places the bar so that its left side, right side or middle falls on the reference. For the
      // 10-wide bar without a label frame this gives x = 2, 14 - 10 = 4 or 8 - 5 = 3.
      double x = edge == 0 ? ref : edge == 1 ? ref - w : ref - w / 2;
      Bar(cr, std::round(x), y, w, 4);
    }
    // Moves the line half a pixel inwards so that it covers the outermost column of the bars: 2.5
    // for the left edge and 13.5 for the right. For the centre the two terms cancel and the line
    // stays on the axis at 8. It is drawn after the bars so that it shows over them.
    Line(cr, ref + (edge == 1 ? -0.5 : 0.5) - (edge == 4 ? 0.5 : 0), 1,
         ref + (edge == 1 ? -0.5 : 0.5) - (edge == 4 ? 0.5 : 0), 15, 0xC02020);
  } else {
    for (int i = 0; i < 2; ++i) {
      const double h = i == 0 ? 10 : 6, x = i == 0 ? 3 : 9;
      double y = edge == 2 ? ref : edge == 3 ? ref - h : ref - h / 2;
      Bar(cr, x, std::round(y), 4, h);
    }
    // The same placing as for the upright line, with top, bottom and middle in the places of left,
    // right and centre.
    Line(cr, 1, ref + (edge == 3 ? -0.5 : 0.5) - (edge == 5 ? 0.5 : 0), 15,
         ref + (edge == 3 ? -0.5 : 0.5) - (edge == 5 ? 0.5 : 0), 0xC02020);
  }
}

// Three bars 3 pixels thick at a pitch of 5.5 leave two equal gaps of 2.5. Together they take 3 *
// 3 + 2 * 2.5 = 14 pixels, from 1 to 15. The red marks beside the bars point out the gaps.
void Space(cairo_t* cr, bool horizontal) {
  for (int i = 0; i < 3; ++i) {
    if (horizontal)
      Bar(cr, 1 + 5.5 * i, 4, 3, 8);
    else
      Bar(cr, 4, 1 + 5.5 * i, 8, 3);
  }
  for (int i = 0; i < 2; ++i) {
    if (horizontal)
      Line(cr, 4 + 5.5 * i, 13.5, 7 + 5.5 * i, 13.5, 0xC02020);
    else
      Line(cr, 13.5, 4 + 5.5 * i, 13.5, 7 + 5.5 * i, 0xC02020);
  }
}

// Both variants show the same two objects; only the grouped one gets the dashed frame round them.
void GroupImage(cairo_t* cr, bool group) {
  Box(cr, 2, 2, 7, 6, 0x6CA0DC, 0x1F4E8C);
  cairo_arc(cr, 10.5, 10.5, 3.5, 0, 2 * M_PI);
  Rgb(cr, 240, 180, 60);
  cairo_fill_preserve(cr);
  Rgb(cr, 140, 90, 10);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (!group) return;
  // Two pixels on and one off. The frame's outline is 4 * 15 = 60 long, which is 20 whole dashes,
  // so the pattern closes without a seam.
  const double dash[] = {2, 1};
  cairo_set_dash(cr, dash, 2, 0);
  Rgb(cr, 30, 30, 30);
  cairo_rectangle(cr, 0.5, 0.5, 15, 15);
  cairo_stroke(cr);
  // The dash pattern is context state that a stroke does not reset, so it is switched off before
  // returning.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Painted from back to front: the paper going in, the body over its lower edge, then the printed
// sheet over the body. The short green line is the lamp. The toolbar and the preview strip share
// this picture.
void Printer(cairo_t* cr) {
  Box(cr, 4, 1, 8, 6, 0xFFFFFF, 0x606060);
  Box(cr, 1, 6, 14, 6, 0xB0B0B0, 0x404040);
  Box(cr, 4, 10, 8, 5, 0xFFFFFF, 0x606060);
  Line(cr, 12, 8.5, 13, 8.5, 0x20C020);
}

// The number names everything made from the image: the PNG file, the generated array and the key
// in the lookup table. It must be unique, since a second use would define the same array twice in
// the generated source.
struct Image {
  uint32_t command;
  Draw draw;
};

void Letter(cairo_t* cr, const char* letter, cairo_font_slant_t slant, cairo_font_weight_t weight, bool underline) {
  Rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "Serif", slant, weight);
  cairo_set_font_size(cr, 13);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, letter, &extents);
  // Centres the ink rather than the advance width: x_bearing is the distance from the origin to
  // the ink's left side, so subtracting it puts the ink at 8 - width / 2. An underlined letter
  // sits 1.5 pixels higher to leave room for its line.
  cairo_move_to(cr, 8 - extents.width / 2 - extents.x_bearing, underline ? 11.5 : 13);
  cairo_show_text(cr, letter);
  if (underline) Line(cr, 3, 14.5, 13, 14.5, 0x000000);
}

// Even entries are bars and odd ones gaps, and every step adds half a pixel. The bars therefore
// start at x, x + 4, x + 7 and x + 11, and the last one ends at x + 13.
void Bars(cairo_t* cr, double x, double y, double h, int colour) {
  const double widths[] = {1, 2, 1, 1, 2, 1, 2, 1};
  for (size_t i = 0; i < std::size(widths); ++i) {
    if (i % 2 == 0) {
      Rgb(cr, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
      cairo_rectangle(cr, x, y, widths[i], h);
      cairo_fill(cr);
    }
    x += widths[i] + 0.5;
  }
}

// Text lines aligned left (0), centred (1) or right (2), as on the text page's alignment buttons.
void TextLines(cairo_t* cr, int alignment) {
  const double widths[] = {12, 8, 12, 6};
  for (int i = 0; i < 4; ++i) {
    const double w = widths[i];
    // The margins are at 2 and 14. The 8-wide line starts at 2 when left aligned, at 4 when
    // centred and at 6 when right aligned.
    const double x = alignment == 0 ? 2 : alignment == 2 ? 14 - w : 8 - w / 2;
    Line(cr, x, 3.5 + 3 * i, x + w, 3.5 + 3 * i, 0x000000);
  }
}

// The MICR E-13B control symbols: 0 transit, 1 amount, 2 on-us, 3 dash; filled blocks on the 16-pixel grid.
void MicrSymbol(cairo_t* cr, int symbol) {
  // Each case only adds rectangles to the path; the single fill after the switch paints them all.
  // A symbol number other than 0 to 2 gives the dash.
  Rgb(cr, 0, 0, 0);
  switch (symbol) {
    case 0:
      cairo_rectangle(cr, 3, 2, 3, 12);
      cairo_rectangle(cr, 9, 2, 4, 4);
      cairo_rectangle(cr, 9, 10, 4, 4);
      break;
    case 1:
      cairo_rectangle(cr, 3, 5, 3, 6);
      cairo_rectangle(cr, 7, 2, 3, 12);
      cairo_rectangle(cr, 11, 2, 2, 4);
      cairo_rectangle(cr, 11, 10, 2, 4);
      break;
    case 2:
      cairo_rectangle(cr, 2, 3, 3, 6);
      cairo_rectangle(cr, 6, 3, 3, 6);
      cairo_rectangle(cr, 10, 3, 3, 6);
      cairo_rectangle(cr, 6, 11, 3, 3);
      break;
    default:
      cairo_rectangle(cr, 2, 6, 4, 4);
      cairo_rectangle(cr, 7, 6, 4, 4);
      cairo_rectangle(cr, 12, 4, 2, 8);
      break;
  }
  cairo_fill(cr);
}

// The CMC7 special characters S1 to S5: seven strokes whose gaps (long or short) make the symbol.
void Cmc7Symbol(cairo_t* cr, int symbol) {
  // One letter for each of the six gaps between the strokes. The symbol indexes this array
  // directly, so it must be 0 to 4.
  static const char* const kGaps[] = {"LSSLSS", "SLSSLS", "SSLSSL", "LSLSSS", "SSSLSL"};
  double x = 1.5;
  for (int stroke = 0; stroke < 7; ++stroke) {
    Line(cr, x, 2, x, 14, 0x000000);
    // Every pattern has two long and four short gaps, 2 * 3 + 4 * 1.5 = 12 in all, so the last
    // stroke stands at 13.5 for each symbol and the pictures are equally wide.
    if (stroke < 6) x += kGaps[symbol][stroke] == 'L' ? 3 : 1.5;
  }
  // The symbol's number under the strokes tells the buttons apart.
  Rgb(cr, 0xC0, 0x20, 0x20);
  // The mark is a bar in the bottom row, below the strokes, which end at 14. Its length grows by 2
  // for each symbol, from 2 pixels for the first to 10 for the fifth.
  cairo_rectangle(cr, 1, 15, 2 + 2 * symbol, 1);
  cairo_fill(cr);
}

// The Tool Box's tree images, by position 1 to 14 of its strip.
std::vector<Image> ToolboxImages() {
  // An image's number is this base plus its position, so position 5 becomes 13105 and its array
  // kImage13105. The entries further down that do not use the base carry their numbers directly.
  constexpr uint32_t kBase = 13100;
  return {
      {kBase + 1,
       [](cairo_t* cr) {
         Box(cr, 1, 3, 6, 3, 0xE8C050, 0x8A6A10);
         Box(cr, 1, 5, 14, 9, 0xF4D46C, 0x8A6A10);
       }},
      {kBase + 2,
       [](cairo_t* cr) {
         // The unit circle is scaled into an ellipse 14 wide and 10 high. The restore comes before
         // the stroke on purpose: the path keeps its shape, while the pen would otherwise be
         // stretched by 7 and 5 as well.
         cairo_save(cr);
         cairo_translate(cr, 8, 8);
         cairo_scale(cr, 7, 5);
         cairo_arc(cr, 0, 0, 1, 0, 6.2832);
         cairo_restore(cr);
         Rgb(cr, 0x9C, 0xC8, 0xF0);
         cairo_fill_preserve(cr);
         Rgb(cr, 0x1F, 0x4E, 0x8C);
         cairo_set_line_width(cr, 1);
         cairo_stroke(cr);
       }},
      {kBase + 3, [](cairo_t* cr) { Line(cr, 2, 13, 14, 3, 0x1F4E8C, 1.5); }},
      {kBase + 4,
       [](cairo_t* cr) {
         Box(cr, 0.5, 2.5, 15, 11, 0xFFFFFF, 0x606060);
         Bars(cr, 2, 4, 8, 0x000000);
       }},
      {kBase + 5,
       [](cairo_t* cr) {
         Box(cr, 1.5, 1.5, 13, 13, 0xFFFFFF, 0x606060);
         // A matrix code of 5 x 5 modules, each 2 pixels wide. The left column and the bottom row
         // are always dark and form an L; of the others, the formula leaves column 3 and row 2
         // clear. For x = 1, y = 2 it gives 7 + 6 + 2 = 15, a multiple of 3, so that module stays
         // white.
         for (int y = 0; y < 5; ++y)
           for (int x = 0; x < 5; ++x)
             if ((x * 7 + y * 3 + x * y) % 3 != 0 || x == 0 || y == 4) {
               Rgb(cr, 0, 0, 0);
               cairo_rectangle(cr, 3 + 2 * x, 3 + 2 * y, 2, 2);
               cairo_fill(cr);
             }
       }},
      {kBase + 6,
       [](cairo_t* cr) {
         Box(cr, 1.5, 2.5, 13, 11, 0xBFE3FF, 0x606060);
         Rgb(cr, 0x30, 0x90, 0x30);
         cairo_move_to(cr, 2, 13);
         cairo_line_to(cr, 6, 7);
         cairo_line_to(cr, 9, 11);
         cairo_line_to(cr, 11, 9);
         cairo_line_to(cr, 14, 13);
         cairo_close_path(cr);
         cairo_fill(cr);
       }},
      {kBase + 7,
       [](cairo_t* cr) {
         // The disks are painted from the bottom one at y = 12 up to the top one at y = 4, so that
         // each lies over the one below it.
         for (int i = 2; i >= 0; --i) {
           cairo_save(cr);
           cairo_translate(cr, 8, 4 + 4 * i);
           cairo_scale(cr, 6, 2);
           cairo_arc(cr, 0, 0, 1, 0, 6.2832);
           cairo_restore(cr);
           Rgb(cr, 0xD8, 0xC0, 0x60);
           cairo_fill_preserve(cr);
           Rgb(cr, 0x80, 0x60, 0x10);
           cairo_set_line_width(cr, 1);
           cairo_stroke(cr);
         }
       }},
      {kBase + 8, [](cairo_t* cr) { Letter(cr, "A", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD, false); }},
      {kBase + 9, [](cairo_t* cr) { Box(cr, 1.5, 3.5, 13, 9, 0x9CC8F0, 0x1F4E8C); }},
      {kBase + 10,
       [](cairo_t* cr) {
         // Four quarter arcs, clockwise from the top right corner, with the angles in radians.
         // Cairo joins the end of one arc to the start of the next with a straight line, which
         // gives the sides, and closing the path adds the top one.
         const double x = 1.5, y = 3.5, w = 13, h = 9, r = 3;
         cairo_new_sub_path(cr);
         cairo_arc(cr, x + w - r, y + r, r, -1.5708, 0);
         cairo_arc(cr, x + w - r, y + h - r, r, 0, 1.5708);
         cairo_arc(cr, x + r, y + h - r, r, 1.5708, 3.1416);
         cairo_arc(cr, x + r, y + r, r, 3.1416, 4.7124);
         cairo_close_path(cr);
         Rgb(cr, 0x9C, 0xC8, 0xF0);
         cairo_fill_preserve(cr);
         Rgb(cr, 0x1F, 0x4E, 0x8C);
         cairo_set_line_width(cr, 1);
         cairo_stroke(cr);
       }},
      {kBase + 11,
       [](cairo_t* cr) {
         cairo_move_to(cr, 8, 1.5);
         cairo_line_to(cr, 14.5, 6);
         cairo_line_to(cr, 12, 14.5);
         cairo_line_to(cr, 4, 14.5);
         cairo_line_to(cr, 1.5, 6);
         cairo_close_path(cr);
         Rgb(cr, 0x9C, 0xC8, 0xF0);
         cairo_fill_preserve(cr);
         Rgb(cr, 0x1F, 0x4E, 0x8C);
         cairo_set_line_width(cr, 1);
         cairo_stroke(cr);
       }},
      {kBase + 12,
       [](cairo_t* cr) {
         Box(cr, 0.5, 3.5, 15, 9, 0xF0E8D0, 0x606060);
         Bars(cr, 2, 6, 4, 0x202020);
         Bars(cr, 9, 6, 4, 0x202020);
       }},
      {kBase + 13, [](cairo_t* cr) { Letter(cr, "O", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL, false); }},
      {kBase + 14,
       [](cairo_t* cr) {
         cairo_move_to(cr, 1.5, 6);
         cairo_line_to(cr, 9, 6);
         cairo_line_to(cr, 9, 2);
         cairo_line_to(cr, 15, 8);
         cairo_line_to(cr, 9, 14);
         cairo_line_to(cr, 9, 10);
         cairo_line_to(cr, 1.5, 10);
         cairo_close_path(cr);
         Rgb(cr, 0xF0, 0xA0, 0x30);
         cairo_fill_preserve(cr);
         Rgb(cr, 0x8A, 0x50, 0x00);
         cairo_set_line_width(cr, 1);
         cairo_stroke(cr);
       }},
      // The Font Bar's bold, italic and underline icons (195, 196, 197).
      {195, [](cairo_t* cr) { Letter(cr, "B", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD, false); }},
      {196, [](cairo_t* cr) { Letter(cr, "I", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_NORMAL, false); }},
      {197, [](cairo_t* cr) { Letter(cr, "U", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL, true); }},
      // The text page's toolbar: alignment (199 to 201), bullets (202), the special-character picker (206).
      {199, [](cairo_t* cr) { TextLines(cr, 0); }},
      {200, [](cairo_t* cr) { TextLines(cr, 1); }},
      {201, [](cairo_t* cr) { TextLines(cr, 2); }},
      {202,
       [](cairo_t* cr) {
         // Three rows at y = 3.5, 8 and 12.5, each with a round bullet and a line of text level
         // with its centre.
         for (int i = 0; i < 3; ++i) {
           Rgb(cr, 0, 0, 0);
           cairo_arc(cr, 3, 3.5 + 4.5 * i, 1.5, 0, 2 * M_PI);
           cairo_fill(cr);
           Line(cr, 6, 3.5 + 4.5 * i, 14, 3.5 + 4.5 * i, 0x000000);
         }
       }},
      {206,
       [](cairo_t* cr) {
         Rgb(cr, 0, 0, 0);
         cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
         cairo_set_font_size(cr, 7);
         cairo_text_extents_t extents;
         cairo_text_extents(cr, "Sym", &extents);
         // Centres the word by its ink, in the same way as Letter does.
         cairo_move_to(cr, 8 - extents.width / 2 - extents.x_bearing, 11);
         cairo_show_text(cr, "Sym");
       }},
      // The MICR text's symbol buttons (1583 to 1586) and the CMC7 text's (372 to 376).
      {1583, [](cairo_t* cr) { MicrSymbol(cr, 0); }},
      {1584, [](cairo_t* cr) { MicrSymbol(cr, 1); }},
      {1585, [](cairo_t* cr) { MicrSymbol(cr, 2); }},
      {1586, [](cairo_t* cr) { MicrSymbol(cr, 3); }},
      {372, [](cairo_t* cr) { Cmc7Symbol(cr, 0); }},
      {373, [](cairo_t* cr) { Cmc7Symbol(cr, 1); }},
      {374, [](cairo_t* cr) { Cmc7Symbol(cr, 2); }},
      {375, [](cairo_t* cr) { Cmc7Symbol(cr, 3); }},
      {376, [](cairo_t* cr) { Cmc7Symbol(cr, 4); }},
  };
}

// The images whose numbers are the program's command identifiers. The order matters only for the
// generated source, because the lookup there goes by number; main appends the Tool Box's images to
// this list.
std::vector<Image> Images() {
  return {
      {ID_FILE_NEW, [](cairo_t* cr) { Page(cr, 3, 1, 11, 14); }},
      {ID_FILE_OPEN,
       [](cairo_t* cr) {
         // The folder's tab comes first, so that the front painted after it covers the tab's
         // lowest row.
         Box(cr, 1, 3, 6, 3, 0xE8C050, 0x8A6A10);
         Box(cr, 1, 5, 14, 9, 0xF4D46C, 0x8A6A10);
       }},
      {ID_FILE_SAVE,
       [](cairo_t* cr) {
         Box(cr, 1, 1, 14, 14, 0x3060B0, 0x1A3A70);
         Box(cr, 4, 1, 8, 6, 0xFFFFFF, 0x1A3A70);
         Box(cr, 4, 10, 8, 5, 0xC0C0C0, 0x1A3A70);
       }},
      {ID_EDIT_CUT,
       [](cairo_t* cr) {
         Line(cr, 4, 1, 10, 11, 0x505050, 1.5);
         Line(cr, 12, 1, 6, 11, 0x505050, 1.5);
         // The handles of the scissors, one at the lower end of each blade. Each loop strokes its
         // own arc, which empties the path, so no line joins the two circles.
         for (double x : {4.5, 11.5}) {
           cairo_arc(cr, x, 12.5, 2.5, 0, 2 * M_PI);
           Rgb(cr, 200, 30, 30);
           cairo_set_line_width(cr, 1.5);
           cairo_stroke(cr);
         }
       }},
      {ID_EDIT_COPY,
       [](cairo_t* cr) {
         // The second page is painted over the first, 5 pixels to the right and 3 down, so it
         // appears to lie on top.
         Page(cr, 1, 1, 9, 11);
         Page(cr, 6, 4, 9, 11);
       }},
      {ID_EDIT_PASTE,
       [](cairo_t* cr) {
         Box(cr, 1, 2, 11, 13, 0xB08040, 0x604010);
         Box(cr, 4, 1, 5, 3, 0xD0D0D0, 0x404040);
         Page(cr, 7, 6, 8, 9);
       }},
      {ID_EDIT_UNDO, [](cairo_t* cr) { Arrow(cr, true); }},
      {ID_EDIT_REDO, [](cairo_t* cr) { Arrow(cr, false); }},
      {ID_TOOLBAR_DELETE,
       [](cairo_t* cr) {
         Line(cr, 3, 3, 13, 13, 0xD02020, 3);
         Line(cr, 13, 3, 3, 13, 0xD02020, 3);
       }},
      {ID_FILE_PRINT_PREVIEW,
       [](cairo_t* cr) {
         Page(cr, 1, 1, 10, 13);
         Magnifier(cr, 9, 9, 3.5);
       }},
      {ID_FILE_PRINT, [](cairo_t* cr) { Printer(cr); }},
      {ID_TOOL_SELECT,
       [](cairo_t* cr) {
         // A pointer outline with its tip at (4, 1). The white inside and black border keep it
         // visible on both light and dark faces.
         cairo_move_to(cr, 4, 1);
         cairo_line_to(cr, 4, 13);
         cairo_line_to(cr, 7, 10);
         cairo_line_to(cr, 9.5, 15);
         cairo_line_to(cr, 11.5, 14);
         cairo_line_to(cr, 9, 9);
         cairo_line_to(cr, 13, 9);
         cairo_close_path(cr);
         Rgb(cr, 255, 255, 255);
         cairo_fill_preserve(cr);
         Rgb(cr, 0, 0, 0);
         cairo_set_line_width(cr, 1);
         cairo_stroke(cr);
       }},
      {ID_TOOL_IMAGE,
       [](cairo_t* cr) {
         Box(cr, 1, 2, 14, 12, 0xBFE0FF, 0x404040);
         cairo_move_to(cr, 2, 13);
         cairo_line_to(cr, 6, 7);
         cairo_line_to(cr, 9, 11);
         cairo_line_to(cr, 11, 9);
         cairo_line_to(cr, 14, 13);
         cairo_close_path(cr);
         Rgb(cr, 40, 140, 60);
         cairo_fill(cr);
         cairo_arc(cr, 11, 5.5, 1.8, 0, 2 * M_PI);
         Rgb(cr, 250, 200, 40);
         cairo_fill(cr);
       }},
      {ID_TOOL_TEXT,
       [](cairo_t* cr) {
         // A capital A of strokes: no font is needed to draw it.
         Rgb(cr, 20, 20, 20);
         // The path is left open, so the legs get no line between their feet. At the crossbar's
         // height of 9.5 the legs are at about x = 4.6 and 11.4, which is why the bar runs from 5
         // to 11.
         cairo_set_line_width(cr, 2);
         cairo_move_to(cr, 2.5, 14.5);
         cairo_line_to(cr, 8, 1.5);
         cairo_line_to(cr, 13.5, 14.5);
         cairo_stroke(cr);
         Line(cr, 5, 9.5, 11, 9.5, 0x141414, 1.5);
       }},
      {ID_TOOL_RECTANGLE, [](cairo_t* cr) { Box(cr, 1, 3, 14, 10, -1, 0x202020); }},
      {ID_TOOL_ELLIPSE,
       [](cairo_t* cr) {
         // The scaling is undone before the stroke, so the outline is 1 pixel wide all round.
         // Nothing is filled, and the inside stays transparent.
         cairo_save(cr);
         cairo_translate(cr, 8, 8);
         cairo_scale(cr, 7, 5);
         cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
         cairo_restore(cr);
         Rgb(cr, 32, 32, 32);
         cairo_set_line_width(cr, 1);
         cairo_stroke(cr);
       }},
      {ID_TOOL_LINE, [](cairo_t* cr) { Line(cr, 2, 14, 14, 2, 0x202020, 1.5); }},
      {ID_TOOL_BARCODE,
       [](cairo_t* cr) {
         // Even entries are bars and odd ones gaps, and a gap comes out one pixel wider than
         // listed. The first four bars start at 1, 5, 8 and 13; whole numbers keep their sides on
         // pixel edges and so sharp.
         const int widths[] = {1, 2, 1, 1, 3, 1, 2, 1, 1};
         double x = 1;
         for (size_t i = 0; i < std::size(widths); ++i) {
           if (i % 2 == 0) {
             Rgb(cr, 0, 0, 0);
             cairo_rectangle(cr, x, 2, widths[i], 12);
             cairo_fill(cr);
           }
           x += widths[i] + (i % 2 == 0 ? 0 : 1);
         }
       }},
      {ID_TOOL_COLORPICK,
       [](cairo_t* cr) {
         Line(cr, 3, 13, 10, 6, 0x808080, 2);
         Line(cr, 9, 7, 12, 4, 0x303030, 3);
         cairo_arc(cr, 12.5, 3.5, 2.5, 0, 2 * M_PI);
         Rgb(cr, 200, 40, 40);
         cairo_fill(cr);
         Line(cr, 1.5, 14.5, 3, 13, 0x2060D0, 2);
       }},
      {ID_VIEW_ZOOMIN,
       [](cairo_t* cr) {
         // The plus sign is two strokes crossing at the lens centre; zooming out uses the same
         // lens with the level stroke alone.
         Magnifier(cr, 6.5, 6.5, 5);
         Line(cr, 4, 6.5, 9, 6.5, 0x000000, 1.5);
         Line(cr, 6.5, 4, 6.5, 9, 0x000000, 1.5);
       }},
      {ID_VIEW_ZOOMOUT,
       [](cairo_t* cr) {
         Magnifier(cr, 6.5, 6.5, 5);
         Line(cr, 4, 6.5, 9, 6.5, 0x000000, 1.5);
       }},
      {ID_TOOLBAR_DISPLAY_GRID,
       [](cairo_t* cr) {
         for (int i = 0; i < 4; ++i) {
           Line(cr, 1.5 + 4 * i, 1, 1.5 + 4 * i, 15, 0x7080A0);
           Line(cr, 1, 1.5 + 4 * i, 15, 1.5 + 4 * i, 0x7080A0);
         }
       }},
      {ID_TOOLBAR_SNAP_TO_GRID,
       [](cairo_t* cr) {
         for (int y = 0; y < 4; ++y)
           for (int x = 0; x < 4; ++x) {
             Rgb(cr, 60, 60, 90);
             cairo_rectangle(cr, 1 + 4 * x, 1 + 4 * y, 2, 2);
             cairo_fill(cr);
           }
         // The object's top left corner coincides with the grid dot at (5, 5), which shows it
         // snapped. It has to come after the dots to cover that one.
         Box(cr, 5, 5, 5, 5, 0xF0A030, 0x8A5000);
       }},
      {ID_ARRANGE_ALIGNOBJECT_LEFT, [](cairo_t* cr) { Align(cr, 0, false); }},
      {ID_ARRANGE_ALIGNOBJECT_RIGHT, [](cairo_t* cr) { Align(cr, 1, false); }},
      {ID_ARRANGE_ALIGNOBJECT_TOP, [](cairo_t* cr) { Align(cr, 2, false); }},
      {ID_ARRANGE_ALIGNOBJECT_BOTTOM, [](cairo_t* cr) { Align(cr, 3, false); }},
      {ID_ARRANGE_ALIGNOBJECT_CENTER, [](cairo_t* cr) { Align(cr, 4, false); }},
      {ID_ARRANGE_ALIGNOBJECT_MIDDLE, [](cairo_t* cr) { Align(cr, 5, false); }},
      {ID_ARRANGE_ALIGNLABEL_LEFT, [](cairo_t* cr) { Align(cr, 0, true); }},
      {ID_ARRANGE_ALIGNLABEL_RIGHT, [](cairo_t* cr) { Align(cr, 1, true); }},
      {ID_ARRANGE_ALIGNLABEL_TOP, [](cairo_t* cr) { Align(cr, 2, true); }},
      {ID_ARRANGE_ALIGNLABEL_BOTTOM, [](cairo_t* cr) { Align(cr, 3, true); }},
      {ID_ARRANGE_ALIGNLABEL_CENTER, [](cairo_t* cr) { Align(cr, 4, true); }},
      {ID_ARRANGE_ALIGNLABEL_MIDDLE, [](cairo_t* cr) { Align(cr, 5, true); }},
      {ID_ARRANGE_SPACE_HORIZONTAL, [](cairo_t* cr) { Space(cr, true); }},
      {ID_ARRANGE_SPACE_VERTICAL, [](cairo_t* cr) { Space(cr, false); }},
      {ID_ARRANGE_GROUP, [](cairo_t* cr) { GroupImage(cr, true); }},
      {ID_ARRANGE_UNGROUP, [](cairo_t* cr) { GroupImage(cr, false); }},
  };
}

// The print preview bar's button strips: four 23 x 22 pictures side by side (normal, pressed, focused, disabled)
// that a mapped-bitmap button cuts apart. Frames and face use only the greys 0, 128, 192 and 255, which the
// button maps to the desktop's colours; the symbol keeps its own colours. Drawn without smoothing, so that no
// blend between a symbol and the face becomes one of those greys by chance.
constexpr int kStripCellWidth = 23, kStripCellHeight = 22, kStripCells = 4;

// As with Image, the number names the PNG file, the generated array and the table key. The prefix
// "strip" or "kStrip" keeps these names apart from those of an image with the same number.
struct Strip {
  uint32_t bitmap;
  Draw glyph;  // on a 16 x 16 transparent surface
};

void OnePage(cairo_t* cr) { Page(cr, 3, 1, 10, 14); }

// The callbacks draw the symbol once and without any frame; DrawStrip adds the frames and derives
// the pressed, focused and disabled looks from it.
std::vector<Strip> Strips() {
  return {
      {211, [](cairo_t* cr) { OnePage(cr); }},
      {212,
       [](cairo_t* cr) {
         Page(cr, 0, 2, 8, 11);
         Page(cr, 8, 2, 8, 11);
       }},
      {213,
       [](cairo_t* cr) {
         Magnifier(cr, 6.5, 6.5, 5);
         // This dark grey is used instead of black because GlyphPixels would turn pure black into
         // the same value anyway.
         Line(cr, 4, 6.5, 9, 6.5, 0x101010, 1.5);
         Line(cr, 6.5, 4, 6.5, 9, 0x101010, 1.5);
       }},
      {214,
       [](cairo_t* cr) {
         Magnifier(cr, 6.5, 6.5, 5);
         Line(cr, 4, 6.5, 9, 6.5, 0x101010, 1.5);
       }},
      {215, [](cairo_t* cr) { Arrow(cr, true); }},
      {216, [](cairo_t* cr) { Arrow(cr, false); }},
      {217, [](cairo_t* cr) { Printer(cr); }},
  };
}

// The colours that a symbol must not contain, because the button replaces them with desktop
// colours.
bool IsStandardGrey(uint32_t rgb) { return rgb == 0 || rgb == 0x808080 || rgb == 0xC0C0C0 || rgb == 0xFFFFFF; }

// The symbol as opaque pixels (0 where it is clear); a symbol pixel that happens to be a standard grey moves one
// step so that it keeps its own colour on any desktop.
std::vector<uint32_t> GlyphPixels(const Draw& draw) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  draw(cr);
  cairo_destroy(cr);
  // Cairo may still hold pending drawing, so the surface is flushed before its memory is read
  // directly.
  cairo_surface_flush(surface);
  std::vector<uint32_t> pixels(16 * 16, 0);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // An ARGB32 pixel is a 32-bit number in the machine's own byte order, so alpha is in the top
      // byte everywhere. Rows are reached through the stride, which cairo chooses.
      const uint32_t argb = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
      // Without smoothing a pixel is either covered or not, so half alpha is a clean dividing
      // line. The skipped pixels keep the 0 that stands for clear.
      if ((argb >> 24) < 128) continue;
      uint32_t rgb = argb & 0xFFFFFF;
      // Black cannot go lower, so it is raised to 0x101010. The others drop by 3 in each channel:
      // 0xFFFFFF becomes 0xFCFCFC and 0x808080 becomes 0x7D7D7D.
      if (IsStandardGrey(rgb)) rgb = rgb == 0 ? 0x101010 : rgb - 0x030303;
      // The full alpha byte makes every symbol pixel nonzero, so that DrawStrip can test for clear
      // with a plain comparison to 0.
      pixels[size_t(y * 16 + x)] = 0xFF000000 | rgb;
    }
  cairo_surface_destroy(surface);
  return pixels;
}

// Paints exactly one pixel. Whole coordinates and the smoothing that DrawStrip turns off keep the
// colour free of blends.
void StripPixel(cairo_t* cr, int x, int y, uint32_t rgb) {
  Rgb(cr, int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
  cairo_rectangle(cr, x, y, 1, 1);
  cairo_fill(cr);
}

// A frame one pixel wide at the given inset: top and left in one grey, bottom and right in another.
void StripEdge(cairo_t* cr, int cellX, int inset, uint32_t topLeft, uint32_t bottomRight) {
  // All four limits are inclusive. The second cell starts at 23, so at inset 1 its frame runs from
  // column 24 to 44 and from row 1 to 20.
  const int l = cellX + inset, t = inset, r = cellX + kStripCellWidth - 1 - inset, b = kStripCellHeight - 1 - inset;
  for (int x = l; x <= r; ++x) {
    StripPixel(cr, x, t, topLeft);
    StripPixel(cr, x, b, bottomRight);
  }
  // This loop runs second and so decides two corners: the bottom left one gets the top-left grey
  // and the top right one the bottom-right grey.
  for (int y = t; y <= b; ++y) {
    StripPixel(cr, l, y, topLeft);
    StripPixel(cr, r, y, bottomRight);
  }
}

void DrawStrip(cairo_t* cr, const Draw& glyph) {
  // The symbol is rendered once and copied into every cell, so the four states cannot differ in
  // shape.
  const std::vector<uint32_t> symbol = GlyphPixels(glyph);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  Rgb(cr, 192, 192, 192);
  cairo_paint(cr);
  // With this offset the symbol covers columns and rows 3 to 18 of its cell. Even when pressed it
  // ends at row 19, just short of the frame's inner line at row 20.
  constexpr int kGlyphX = 3, kGlyphY = 3;
  for (int cell = 0; cell < kStripCells; ++cell) {
    const int cellX = cell * kStripCellWidth;
    int shift = 0;
    if (cell == 1) {
      // Pressed: sunken, the symbol one pixel down and right.
      StripEdge(cr, cellX, 0, 0x000000, 0x000000);
      StripEdge(cr, cellX, 1, 0x808080, 0xC0C0C0);
      shift = 1;
    } else {
      StripEdge(cr, cellX, 0, 0xFFFFFF, 0x000000);
      StripEdge(cr, cellX, 1, 0xC0C0C0, 0x808080);
    }
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint32_t p = symbol[size_t(y * 16 + x)];
        if (!p) continue;
        const int px = cellX + kGlyphX + x + shift, py = kGlyphY + y + shift;
        // The highlight goes one pixel down and right, and only where the symbol is clear. The
        // scan reaches that neighbour later and skips it, so the highlight is not painted over.
        if (cell == 3) {
          // Disabled: the symbol's shape etched in shadow over a highlight offset.
          if (x + 1 < 16 && y + 1 < 16 && !symbol[size_t((y + 1) * 16 + x + 1)])
            StripPixel(cr, px + 1, py + 1, 0xFFFFFF);
          StripPixel(cr, px, py, 0x808080);
        } else {
          StripPixel(cr, px, py, p & 0xFFFFFF);
        }
      }
    if (cell == 3) {
      // Highlights past the symbol's last row and column.
      for (int i = 0; i < 16; ++i) {
        // The loop above cannot look past index 15, so the highlights of the last row and column
        // are added here. They fall in row and column 19 of the cell, still inside the frame.
        if (symbol[size_t(15 * 16 + i)]) StripPixel(cr, cellX + kGlyphX + i + 1, kGlyphY + 16, 0xFFFFFF);
        if (symbol[size_t(i * 16 + 15)]) StripPixel(cr, cellX + kGlyphX + 16, kGlyphY + i + 1, 0xFFFFFF);
      }
    }
    if (cell == 2) {
      // Focused: a dotted rectangle just inside the frame.
      const int l = cellX + 2, t = 2, r = cellX + kStripCellWidth - 3, b = kStripCellHeight - 3;
      // Every second pixel from column 2 to 20, so both ends are hit and all four corners are set.
      // The rectangle lies directly round the symbol's area of 3 to 18 without touching it.
      for (int x = l; x <= r; x += 2) {
        StripPixel(cr, x, t, 0x000000);
        StripPixel(cr, x, b, 0x000000);
      }
      for (int y = t; y <= b; y += 2) {
        StripPixel(cr, l, y, 0x000000);
        StripPixel(cr, r, y, 0x000000);
      }
    }
  }
}

// Cairo calls this with one piece of the PNG after another; the closure is the vector that
// collects them in order. A status other than success would make cairo stop and report the failure
// to main.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Returns 2 for wrong arguments and 1 when a picture cannot be encoded or the source cannot be
// written. The C++ source is assembled in memory and written at the end, so a failed encoding
// leaves an earlier source file untouched.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <output.cpp> <png folder>\n", argv[0]);
    return 2;
  }
  std::filesystem::create_directories(argv[2]);
  std::string source =
      "// Written by tools/make_toolbar_images at build time: the toolbar button images as PNG bytes.\n"
      "#include \"resources/button_strip_images.h\"\n#include \"resources/toolbar_images.h\"\n\nnamespace zt {\n"
      "namespace {\n\n";
  // The table is collected apart from the arrays, because its rows refer to them by name and must
  // follow them in the generated source.
  std::string table =
      "struct Entry {\n  uint32_t command;\n  std::span<const uint8_t> png;\n};\n\nconst Entry kImages[] = {\n";
  std::vector<Image> images = Images();
  for (Image& image : ToolboxImages()) images.push_back(std::move(image));
  for (const Image& image : images) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(surface);
    image.draw(cr);
    // The context is finished first; the surface has its own reference and stays valid until it
    // has been encoded.
    cairo_destroy(cr);
    std::vector<uint8_t> png;
    if (cairo_surface_write_to_png_stream(surface, Append, &png) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "make_toolbar_images: image %u could not be written\n", image.command);
      return 1;
    }
    cairo_surface_destroy(surface);
    std::ofstream(std::filesystem::path(argv[2]) / (std::to_string(image.command) + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const std::string name = "kImage" + std::to_string(image.command);
    source += "const uint8_t " + name + "[] = {";
    // Each byte is written as a decimal number, with a line break before every 24th so that the
    // generated lines stay short.
    for (size_t i = 0; i < png.size(); ++i) source += (i % 24 == 0 ? "\n    " : " ") + std::to_string(png[i]) + ",";
    source += "\n};\n\n";
    table += "    {" + std::to_string(image.command) + ", " + name + "},\n";
  }
  // Closes the table of images and opens a second one for the strips. With separate tables, a
  // strip's bitmap number may equal a command number without one hiding the other.
  table += "};\n\nconst Entry kStrips[] = {\n";
  for (const Strip& strip : Strips()) {
    // Four cells of 23 pixels make the strip 92 x 22. It needs no alpha, since DrawStrip paints
    // the whole surface with the face colour first.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kStripCells * kStripCellWidth, kStripCellHeight);
    cairo_t* cr = cairo_create(surface);
    DrawStrip(cr, strip.glyph);
    cairo_destroy(cr);
    std::vector<uint8_t> png;
    if (cairo_surface_write_to_png_stream(surface, Append, &png) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "make_toolbar_images: strip %u could not be written\n", strip.bitmap);
      return 1;
    }
    cairo_surface_destroy(surface);
    std::ofstream(std::filesystem::path(argv[2]) / ("strip" + std::to_string(strip.bitmap) + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const std::string name = "kStrip" + std::to_string(strip.bitmap);
    source += "const uint8_t " + name + "[] = {";
    for (size_t i = 0; i < png.size(); ++i) source += (i % 24 == 0 ? "\n    " : " ") + std::to_string(png[i]) + ",";
    source += "\n};\n\n";
    table += "    {" + std::to_string(strip.bitmap) + ", " + name + "},\n";
  }
  // The tables go after all the arrays, followed by the two lookup functions. Each searches its
  // own table from the start and returns an empty span for a number that is not in it.
  source += table +
            "};\n\n}  // namespace\n\nstd::span<const uint8_t> ButtonStripPng(uint32_t bitmap) {\n"
            "  for (const Entry& entry : kStrips)\n    if (entry.command == bitmap) return entry.png;\n"
            "  return {};\n}\n\nstd::span<const uint8_t> ToolbarImagePng(uint32_t command) {\n"
            "  for (const Entry& entry : kImages)\n    if (entry.command == command) return entry.png;\n"
            "  return {};\n}\n\n}  // namespace zt\n";
  std::ofstream out(argv[1]);
  out << source;
  return out ? 0 : 1;
}
