// Opening the largest label files that the label's caps accept, through the document: kMaxLabelObjects
// objects of eight bytes each; four blank PNG images whose pixels add up to kMaxLabelPixels; one image of all
// those pixels in each format the label reads (PNG, TIFF, JPEG, GIF, a 1-bit BMP); and that image beside as many
// text objects as the label may hold with it. All must open.
// Target: the peak memory of each open (counter peak_MB) stays under 300 MB. The empty label is the baseline
// of the same run.
// Each open runs in a child process, so that its peak is its own and not the high-water mark of earlier ones.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/hostile_files_testing.h"
#include "model/label_doc.h"
#include "model/label_read_context.h"
#include "platform/core/user_messages.h"
#include "platform/graphics/bitmap.h"

namespace {

struct OpenResult {
  double peakMegabytes = -1;
  bool opened = false;
};

OpenResult OpenInChild(const std::string& path) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    zt::CRecordingMessages messages;
    zt::ScopedUserMessages scope(messages);
    OpenResult result;
    {
      zt::CLabelDoc doc;
      result.opened = doc.OnOpenDocument(path);
      getrusage(RUSAGE_SELF, &after);
    }
    result.peakMegabytes = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024.0;
    ssize_t written = write(pipeFds[1], &result, sizeof result);
    _exit(written == sizeof result ? 0 : 1);
  }
  close(pipeFds[1]);
  OpenResult result;
  if (pid < 0 || read(pipeFds[0], &result, sizeof result) != sizeof result) result = {};
  close(pipeFds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return result;
}

// A white picture of one bit a pixel, rows padded to four bytes.
std::vector<uint8_t> BlankBmp(int width, int height) {
  const uint32_t row = uint32_t((width + 31) / 32 * 4), offset = 14 + 40 + 8;
  std::vector<uint8_t> b = {'B', 'M'};
  auto put = [&](uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) b.push_back(uint8_t(v >> (8 * k)));
  };
  put(offset + row * uint32_t(height), 4);
  put(0, 4);
  put(offset, 4);
  for (uint32_t v : {40u, uint32_t(width), uint32_t(height)}) put(v, 4);
  put(1, 2);
  put(1, 2);
  for (uint32_t v : {0u, row * uint32_t(height), 2835u, 2835u, 2u, 0u}) put(v, 4);
  put(0x000000, 4);
  put(0xFFFFFF, 4);
  b.resize(b.size() + size_t(row) * size_t(height), 0xFF);
  return b;
}

// The files are made once per run and removed at its end.
struct BenchFiles {
  BenchFiles() {
    if (!mkdtemp(folder.data())) std::abort();
    zt::testing::WriteBytes(folder + "/empty.lbx", zt::testing::LabelFileBytes(zt::LabelState()));
    zt::testing::WriteBytes(folder + "/objects.lbx",
                            zt::testing::ManyObjectsLabel(int32_t(zt::LabelReadContext::kMaxLabelObjects)));
    const auto side = uint32_t(std::sqrt(double(zt::LabelReadContext::kMaxLabelPixels / 4)));
    // four different pictures (the same one four times is kept once)
    zt::testing::WriteBytes(folder + "/images.lbx",
                            zt::testing::LabelWithImages({zt::testing::BlankPng(side, side),
                                                          zt::testing::BlankPng(side, side - 1),
                                                          zt::testing::BlankPng(side - 1, side),
                                                          zt::testing::BlankPng(side - 1, side - 1)}));
    // One image of every pixel a label may hold: a square as near as whole sides come.
    const int whole = int(std::sqrt(double(zt::LabelReadContext::kMaxLabelPixels)));
    zt::testing::WriteBytes(folder + "/one_png.lbx", zt::testing::LabelWithImages({zt::testing::BlankPng(whole, whole)}));
    zt::testing::WriteBytes(folder + "/one_bmp.lbx", zt::testing::LabelWithImages({BlankBmp(whole, whole)}));
    {
      zt::Bitmap page(whole, whole);
      for (int x = 0; x < whole; x += 3) page.SetPixel(x, whole / 2, zt::Color(0, 0, 0));
      for (const char* mime : {"image/tiff", "image/jpeg", "image/gif"}) {
        std::vector<uint8_t> bytes;
        if (!page.Encode(mime, bytes)) std::abort();
        const std::string name = std::string("/one_") + (mime + 6) + ".lbx";
        zt::testing::WriteBytes(folder + name, zt::testing::LabelWithImages({bytes}));
      }
    }
    zt::testing::WriteBytes(
        folder + "/one_png_and_texts.lbx",
        zt::testing::LabelWithImages({zt::testing::BlankPng(whole, whole)},
                                     int(zt::LabelReadContext::kMaxLabelObjects) - 1));
  }
  ~BenchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder = (std::filesystem::temp_directory_path() / "zentagra-bench-XXXXXX").string();
};

const std::string& Folder() {
  static BenchFiles files;
  return files.folder;
}

void Open(benchmark::State& state, const char* name) {
  const std::string path = Folder() + "/" + name;
  OpenResult result;
  for (auto _ : state) result = OpenInChild(path);
  state.counters["peak_MB"] = result.peakMegabytes;
  state.counters["opened"] = result.opened ? 1 : 0;
  if (result.peakMegabytes < 0) state.SkipWithError("the child process failed");
  else if (!result.opened) state.SkipWithError("the label did not open: the caps refuse it");
}

void BM_OpenEmptyLabel(benchmark::State& state) { Open(state, "empty.lbx"); }
void BM_OpenMostObjects(benchmark::State& state) { Open(state, "objects.lbx"); }
void BM_OpenMostImagePixels(benchmark::State& state) { Open(state, "images.lbx"); }
void BM_OpenOnePngOfAllPixels(benchmark::State& state) { Open(state, "one_png.lbx"); }
void BM_OpenOneTiffOfAllPixels(benchmark::State& state) { Open(state, "one_tiff.lbx"); }
void BM_OpenOneJpegOfAllPixels(benchmark::State& state) { Open(state, "one_jpeg.lbx"); }
void BM_OpenOneGifOfAllPixels(benchmark::State& state) { Open(state, "one_gif.lbx"); }
void BM_OpenOneBilevelBmpOfAllPixels(benchmark::State& state) { Open(state, "one_bmp.lbx"); }
void BM_OpenOnePngBesideMostTexts(benchmark::State& state) { Open(state, "one_png_and_texts.lbx"); }
BENCHMARK(BM_OpenEmptyLabel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenMostObjects)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenMostImagePixels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenOnePngOfAllPixels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenOneTiffOfAllPixels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenOneJpegOfAllPixels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenOneGifOfAllPixels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenOneBilevelBmpOfAllPixels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenOnePngBesideMostTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
