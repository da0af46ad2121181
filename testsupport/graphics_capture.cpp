/*
 * Turns drawn bitmaps and PDF pages into pixels that tests can examine. A bitmap is converted in
 * memory, while a PDF page goes through a shell run of pdftoppm, whose output file under a fresh
 * temporary name is read back and then deleted. The grey rasterisers share one helper and differ
 * in the options they hand it; the colour count runs its own command and parses the PPM itself. A
 * failed run or an unreadable file gives an empty image or a count of zero.
 */
#include "testsupport/graphics_capture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

// Fontconfig keeps its configuration for the life of the process (the drawing layer's font map holds it on
// purpose); sanitizer builds should not report that as a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace zt::testing {

namespace {

// poppler's pdftoppm, its page bitmap (tens of megabytes at a printer's resolution) in huge pages where the system
// gives them on request: the suite's rasters spent a third of their time in the faults of its first touch.
constexpr const char* kPdftoppm = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1 pdftoppm";

}  // namespace

GreyImage ToGrey(const zt::Bitmap& bitmap) {
  GreyImage img;
  img.width = bitmap.GetWidth();
  img.height = bitmap.GetHeight();
  img.pixels.resize(static_cast<size_t>(img.width) * img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      zt::Color c = bitmap.GetPixel(x, y);
      double a = c.GetA() / 255.0;
      double lum = 0.299 * c.GetR() + 0.587 * c.GetG() + 0.114 * c.GetB();
      // Adding 0.5 makes the truncating cast round. A fully transparent pixel gives 255.5 and so
      // 255, whatever its colour; opaque black gives 0.
      img.at(x, y) = static_cast<uint8_t>(lum * a + 255.0 * (1.0 - a) + 0.5);
    }
  return img;
}

int ColourfulPixels(const std::string& pdfPath, int dpi, int left, int top, int width, int height, int page) {
  const std::string base = TempPath("");
  std::ostringstream cmd;
  cmd << kPdftoppm << " -singlefile -r " << dpi << " -f " << page << " -l " << page << " -x " << left << " -y "
      << top << " -W " << width << " -H " << height << " '" << pdfPath << "' '" << base << "' 2>/dev/null";
  // A failed run returns 0, the same as a box without colour, so a caller cannot tell the two
  // apart.
  if (std::system(cmd.str().c_str()) != 0) return 0;
  std::ifstream in(base + ".ppm", std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  int count = 0;
  if (in >> magic >> w >> h >> maxval && magic == "P6" && maxval == 255 && w > 0 && h > 0) {
    // Exactly one whitespace byte ends the header; left unread, it would shift every channel by
    // one.
    in.get();
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    if (in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size())))
      for (size_t i = 0; i < rgb.size(); i += 3) {
        const int high = std::max({rgb[i], rgb[i + 1], rgb[i + 2]}), low = std::min({rgb[i], rgb[i + 1], rgb[i + 2]});
        // The limit is strict: (200, 120, 130) differs by 80 and counts, (64, 0, 0) does not.
        if (high - low > 64) ++count;
      }
  }
  std::remove((base + ".ppm").c_str());
  return count;
}

GreyImage ReadPgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  if (!(in >> magic >> w >> h >> maxval) || magic != "P5" || maxval != 255 || w <= 0 || h <= 0) return {};
  in.get();
  GreyImage img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<size_t>(w) * h);
  // A file shorter than its header promises is rejected whole, so no half-filled image gets out.
  if (!in.read(reinterpret_cast<char*>(img.pixels.data()), static_cast<std::streamsize>(img.pixels.size()))) return {};
  return img;
}

std::string TempPath(const std::string& suffix) {
  // The process id keeps tests running side by side apart, and the atomic counter does so for
  // calls and threads within one process.
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path();
  return (dir / ("zt-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + suffix)).string();
}

namespace {

// The base has no suffix because pdftoppm appends ".pgm" itself; -singlefile keeps a page number
// out of that name.
GreyImage Rasterise(const std::string& pdfPath, int dpi, int page, const std::string& options) {
  std::string base = TempPath("");
  std::ostringstream cmd;
  cmd << kPdftoppm << " -gray -singlefile " << options << " -r " << dpi << " -f " << page << " -l " << page << " '"
      << pdfPath << "' '" << base << "' 2>/dev/null";
  if (std::system(cmd.str().c_str()) != 0) return {};
  GreyImage img = ReadPgm(base + ".pgm");
  // Runs after a failed read too, so a malformed raster is not left behind.
  std::remove((base + ".pgm").c_str());
  return img;
}

}  // namespace

GreyImage RasterisePdf(const std::string& pdfPath, int dpi, int page) { return Rasterise(pdfPath, dpi, page, ""); }

GreyImage RasterisePdfWithoutSmoothing(const std::string& pdfPath, int dpi, int page) {
  return Rasterise(pdfPath, dpi, page, "-aa no -aaVector no");
}

GreyImage RasterisePdfCornerWithoutSmoothing(const std::string& pdfPath, int dpi, int wide, int high) {
  return RasterisePdfBoxWithoutSmoothing(pdfPath, dpi, 0, 0, wide, high);
}

GreyImage RasterisePdfBoxWithoutSmoothing(const std::string& pdfPath, int dpi, int left, int top, int wide, int high) {
  // The offsets and sizes are in pixels at dpi: a box one inch from the left at 300 dpi has left =
  // 300.
  return Rasterise(pdfPath, dpi, 1,
                   "-aa no -aaVector no -x " + std::to_string(left) + " -y " + std::to_string(top) + " -W " +
                       std::to_string(wide) + " -H " + std::to_string(high));
}

}  // namespace zt::testing
