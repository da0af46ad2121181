// Draws the design view's icon cursors (32 x 32, with alpha, the hot spot at the centre as for any icon shown as
// a cursor) and writes them as PNG bytes into a C++ source that the program compiles in, and, for looking at
// them, as PNG files into a folder.
// Usage: make_cursor_images <output.cpp> <png folder>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "view/mouse_tools.h"

namespace {

using namespace zt;

using Draw = std::function<void(cairo_t*)>;

constexpr int kSize = 32;
constexpr double kCentre = 16.5;  // the middle of the hot-spot pixel (16, 16)

void Rgb(cairo_t* cr, int rgb, double a = 1.0) {
  cairo_set_source_rgba(cr, (rgb >> 16) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a);
}

// Strokes the current path twice: a white halo, so the cursor shows on dark objects too, then the line.
void HaloStroke(cairo_t* cr, double width, int colour = 0x000000) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  Rgb(cr, 0xFFFFFF);
  cairo_set_line_width(cr, width + 2);
  cairo_stroke_preserve(cr);
  Rgb(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The crosshair of the insert tools: four arms around the hot spot with a gap in the middle.
void Crosshair(cairo_t* cr) {
  for (int arm = 0; arm < 4; ++arm) {
    const double dx = arm == 0 ? -1 : arm == 1 ? 1 : 0, dy = arm == 2 ? -1 : arm == 3 ? 1 : 0;
    cairo_move_to(cr, kCentre + dx * 3, kCentre + dy * 3);
    cairo_line_to(cr, kCentre + dx * 10, kCentre + dy * 10);
  }
  HaloStroke(cr, 1);
}

// The tool's sign, below and right of the crosshair.
constexpr double kSignX = 20, kSignY = 20, kSignSize = 11;

void RectangleSign(cairo_t* cr) {
  cairo_rectangle(cr, kSignX + 0.5, kSignY + 2.5, kSignSize - 1, kSignSize - 4);
  HaloStroke(cr, 1);
}

void EllipseSign(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, kSignX + kSignSize / 2, kSignY + kSignSize / 2);
  cairo_scale(cr, kSignSize / 2 - 0.5, kSignSize / 2 - 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  HaloStroke(cr, 1);
}

void LineSign(cairo_t* cr) {
  cairo_move_to(cr, kSignX + 0.5, kSignY + kSignSize - 0.5);
  cairo_line_to(cr, kSignX + kSignSize - 0.5, kSignY + 0.5);
  HaloStroke(cr, 1.5);
}

void BarcodeSign(cairo_t* cr) {
  Rgb(cr, 0xFFFFFF);
  cairo_rectangle(cr, kSignX - 1, kSignY, kSignSize + 2, kSignSize);
  cairo_fill(cr);
  const double bars[][2] = {{0, 1}, {2, 2}, {5, 1}, {7, 1}, {9, 2}};
  Rgb(cr, 0x000000);
  for (const auto& bar : bars) cairo_rectangle(cr, kSignX + bar[0], kSignY + 1, bar[1], kSignSize - 2);
  cairo_fill(cr);
}

void TextSign(cairo_t* cr) {
  // A serif capital T.
  cairo_move_to(cr, kSignX + 0.5, kSignY + 2.5);
  cairo_line_to(cr, kSignX + 0.5, kSignY + 0.5);
  cairo_line_to(cr, kSignX + kSignSize - 0.5, kSignY + 0.5);
  cairo_line_to(cr, kSignX + kSignSize - 0.5, kSignY + 2.5);
  cairo_move_to(cr, kSignX + kSignSize / 2, kSignY + 0.5);
  cairo_line_to(cr, kSignX + kSignSize / 2, kSignY + kSignSize - 0.5);
  cairo_move_to(cr, kSignX + kSignSize / 2 - 2.5, kSignY + kSignSize - 0.5);
  cairo_line_to(cr, kSignX + kSignSize / 2 + 2.5, kSignY + kSignSize - 0.5);
  HaloStroke(cr, 1.5);
}

void ImageSign(cairo_t* cr) {
  cairo_rectangle(cr, kSignX, kSignY + 1, kSignSize, kSignSize - 2);
  Rgb(cr, 0xDCEBFF);
  cairo_fill_preserve(cr);
  HaloStroke(cr, 1);
  // A mountain and a sun in the frame.
  cairo_move_to(cr, kSignX + 1, kSignY + kSignSize - 2);
  cairo_line_to(cr, kSignX + 4, kSignY + 5);
  cairo_line_to(cr, kSignX + 7, kSignY + kSignSize - 2);
  cairo_close_path(cr);
  Rgb(cr, 0x2E7D32);
  cairo_fill(cr);
  cairo_arc(cr, kSignX + 8, kSignY + 4, 1.5, 0, 2 * M_PI);
  Rgb(cr, 0xF0A030);
  cairo_fill(cr);
}

// An eyedropper whose tip is the hot spot.
void Eyedropper(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, kCentre, kCentre);
  cairo_rotate(cr, -M_PI / 4);
  // Tip and glass tube, pointing left along the rotated x axis.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 3, -1.5);
  cairo_line_to(cr, 9, -1.5);
  cairo_line_to(cr, 9, 1.5);
  cairo_line_to(cr, 3, 1.5);
  cairo_close_path(cr);
  Rgb(cr, 0xFFFFFF);
  cairo_fill_preserve(cr);
  HaloStroke(cr, 1);
  // Collar and bulb.
  cairo_rectangle(cr, 9, -3, 2, 6);
  Rgb(cr, 0x303030);
  cairo_fill(cr);
  cairo_rectangle(cr, 11, -2.5, 5, 5);
  cairo_arc(cr, 16, 0, 2.5, -M_PI / 2, M_PI / 2);
  Rgb(cr, 0x404040);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A padlock over the hot spot: the object cannot be moved.
void Padlock(cairo_t* cr) {
  cairo_arc(cr, kCentre, kCentre - 3, 4.5, M_PI, 2 * M_PI);
  cairo_move_to(cr, kCentre - 4.5, kCentre - 3);
  cairo_line_to(cr, kCentre - 4.5, kCentre);
  cairo_move_to(cr, kCentre + 4.5, kCentre - 3);
  cairo_line_to(cr, kCentre + 4.5, kCentre);
  HaloStroke(cr, 2, 0x505050);
  cairo_rectangle(cr, kCentre - 7, kCentre, 14, 10);
  Rgb(cr, 0xE0B030);
  cairo_fill_preserve(cr);
  HaloStroke(cr, 1, 0x6A4A00);
  cairo_rectangle(cr, kCentre - 1, kCentre + 3, 2, 4);
  Rgb(cr, 0x000000);
  cairo_fill(cr);
}

struct Image {
  int id;
  Draw draw;
};

std::vector<Image> Images() {
  auto insert = [](void (*sign)(cairo_t*)) {
    return [sign](cairo_t* cr) {
      Crosshair(cr);
      sign(cr);
    };
  };
  return {
      {cursorColourPick, Eyedropper},           {cursorLineTool, insert(LineSign)},
      {cursorEllipseTool, insert(EllipseSign)}, {cursorRectangleTool, insert(RectangleSign)},
      {cursorBarcodeTool, insert(BarcodeSign)}, {cursorTextTool, insert(TextSign)},
      {cursorImageTool, insert(ImageSign)},     {cursorLocked, Padlock},
  };
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <output.cpp> <png folder>\n", argv[0]);
    return 2;
  }
  std::filesystem::create_directories(argv[2]);
  std::string source =
      "// Written by tools/make_cursor_images at build time: the design view's icon cursors as PNG bytes.\n"
      "#include \"resources/cursor_images.h\"\n\nnamespace zt {\nnamespace {\n\n";
  std::string table =
      "struct Entry {\n  int32_t id;\n  std::span<const uint8_t> png;\n};\n\nconst Entry kImages[] = {\n";
  for (const Image& image : Images()) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    image.draw(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> png;
    if (cairo_surface_write_to_png_stream(surface, Append, &png) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "make_cursor_images: image %d could not be written\n", image.id);
      return 1;
    }
    cairo_surface_destroy(surface);
    std::ofstream(std::filesystem::path(argv[2]) / (std::to_string(image.id) + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const std::string name = "kCursor" + std::to_string(image.id);
    source += "const uint8_t " + name + "[] = {";
    for (size_t i = 0; i < png.size(); ++i) source += (i % 24 == 0 ? "\n    " : " ") + std::to_string(png[i]) + ",";
    source += "\n};\n\n";
    table += "    {" + std::to_string(image.id) + ", " + name + "},\n";
  }
  source += table +
            "};\n\n}  // namespace\n\nCursorImage CursorImagePng(int32_t id) {\n"
            "  for (const Entry& entry : kImages)\n"
            "    if (entry.id == id) return {entry.png, " +
            std::to_string(kSize / 2) + ", " + std::to_string(kSize / 2) +
            "};\n"
            "  return {};\n}\n\n}  // namespace zt\n";
  std::ofstream out(argv[1]);
  out << source;
  return out ? 0 : 1;
}
