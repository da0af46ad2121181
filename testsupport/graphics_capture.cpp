#include "testsupport/graphics_capture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

extern char** environ;

// Fontconfig keeps its configuration for the life of the process (the drawing layer's font map holds it on
// purpose); sanitizer builds should not report that as a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace zt::testing {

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
      img.at(x, y) = static_cast<uint8_t>(lum * a + 255.0 * (1.0 - a) + 0.5);
    }
  return img;
}

namespace {

// poppler's pdftoppm with arguments, its output thrown away; true when it ended with 0. Its page bitmap, tens of
// megabytes at a printer's resolution, is taken in huge pages where the system gives them on request: the
// suite's rasters spent most of their time in the faults of its first touch.
bool RunPdftoppm(const std::vector<std::string>& arguments) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("GLIBC_TUNABLES=", 0) != 0) env.emplace_back(*e);
  env.emplace_back("GLIBC_TUNABLES=glibc.malloc.hugetlb=1");
  std::vector<char*> envp, argv;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string name = "pdftoppm";
  std::vector<std::string> copies = arguments;
  argv.push_back(name.data());
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, name.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int ColourfulPixels(const std::string& pdfPath, int dpi, int left, int top, int width, int height, int page) {
  const std::string base = TempPath("");
  if (!RunPdftoppm({"-singlefile", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l", std::to_string(page),
                    "-x", std::to_string(left), "-y", std::to_string(top), "-W", std::to_string(width), "-H",
                    std::to_string(height), pdfPath, base}))
    return 0;
  std::ifstream in(base + ".ppm", std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  int count = 0;
  if (in >> magic >> w >> h >> maxval && magic == "P6" && maxval == 255 && w > 0 && h > 0) {
    in.get();
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    if (in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size())))
      for (size_t i = 0; i < rgb.size(); i += 3) {
        const int high = std::max({rgb[i], rgb[i + 1], rgb[i + 2]}), low = std::min({rgb[i], rgb[i + 1], rgb[i + 2]});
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
  if (!in.read(reinterpret_cast<char*>(img.pixels.data()), static_cast<std::streamsize>(img.pixels.size()))) return {};
  return img;
}

std::string TempPath(const std::string& suffix) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path();
  return (dir / ("zt-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + suffix)).string();
}

namespace {

GreyImage Rasterise(const std::string& pdfPath, int dpi, int page, const std::vector<std::string>& options) {
  const std::string base = TempPath("");
  std::vector<std::string> arguments = {"-gray", "-singlefile"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  for (const std::string& a : {std::string("-r"), std::to_string(dpi), std::string("-f"), std::to_string(page),
                               std::string("-l"), std::to_string(page), pdfPath, base})
    arguments.push_back(a);
  if (!RunPdftoppm(arguments)) return {};
  GreyImage img = ReadPgm(base + ".pgm");
  std::remove((base + ".pgm").c_str());
  return img;
}

}  // namespace

GreyImage RasterisePdf(const std::string& pdfPath, int dpi, int page) { return Rasterise(pdfPath, dpi, page, {}); }

GreyImage RasterisePdfWithoutSmoothing(const std::string& pdfPath, int dpi, int page) {
  return Rasterise(pdfPath, dpi, page, {"-aa", "no", "-aaVector", "no"});
}

GreyImage RasterisePdfCornerWithoutSmoothing(const std::string& pdfPath, int dpi, int wide, int high) {
  return Rasterise(pdfPath, dpi, 1,
                   {"-aa", "no", "-aaVector", "no", "-x", "0", "-y", "0", "-W", std::to_string(wide), "-H",
                    std::to_string(high)});
}

}  // namespace zt::testing
