// Editing a label that holds a photograph, as the designer does it: a label with one image object whose picture
// is a 6000 x 4000 JPEG (24 megapixels) is opened (made the saved state), then an edit is taken back and forth
// (an undo snapshot, the edit, Undo and Redo), and the label is saved; the same label with a 60 x 40 picture is
// the baseline of the same run. Goals: an Undo well under a second whatever the picture, and the memory of a
// history of 30 snapshots no larger than one picture.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/peak_memory.h"
#include "model/label_doc.h"
#include "model/label_file.h"
#include "model/label_object.h"
#include "testsupport/jpeg_samples.h"
#include "view/design_view_testing.h"

namespace {

using namespace zt;

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

struct PhotoLabel {
  explicit PhotoLabel(int width, int height) {
    auto photo = std::make_unique<CLabelObject>();
    photo->kind = kindImage;
    photo->left = 360, photo->top = -360, photo->width = 4320, photo->height = -2880;
    photo->image = CLabelImage::Decode(testing::GradientJpeg(width, height, testing::JpegScans::sequential));
    if (!photo->image) std::abort();
    f.view.State().objects.push_back(std::move(photo));
    auto text = std::make_unique<CLabelObject>();
    text->kind = kindText;
    f.view.State().objects.push_back(std::move(text));
    f.doc.SetModifiedFlag(false);
  }
  testing::DesignViewFixture f;
};

// One edit of the text beside the photograph, taken back and done again.
void EditUndoRedo(PhotoLabel& label) {
  label.f.view.SaveUndoSnapshot(UndoHistory::kViewCurrent);
  label.f.view.State().objects[1]->left += 144;
  label.f.view.Undo();
  label.f.view.Redo();
}

void UndoRedo(benchmark::State& state, int width, int height) {
  PhotoLabel label(width, height);
  for (auto _ : state) EditUndoRedo(label);
  if (!label.f.doc.IsModified()) state.SkipWithError("the edit left the label unmodified");
}

void Open(benchmark::State& state, int width, int height) {
  PhotoLabel label(width, height);
  for (auto _ : state) label.f.doc.SetModifiedFlag(false);
}

void Save(benchmark::State& state, int width, int height) {
  PhotoLabel label(width, height);
  for (auto _ : state) {
    std::vector<uint8_t> bytes;
    CArchive ar(CArchive::store, bytes);
    WriteLabelFile(ar, label.f.view.State());
    benchmark::DoNotOptimize(bytes.data());
  }
}

// Thirty edits with their snapshots: what the history holds beside the label.
void History(benchmark::State& state, int width, int height) {
  for (auto _ : state) {
    state.PauseTiming();
    PhotoLabel label(width, height);
    const double before = ResidentMiB();
    bench::ResetPeakMemory();
    state.ResumeTiming();
    for (int i = 0; i < 30; ++i) EditUndoRedo(label);
    state.PauseTiming();
    state.counters["history_peak_MiB"] = bench::PeakMemoryMiB() - before;
    state.ResumeTiming();
  }
}

void BM_UndoRedoSmall(benchmark::State& state) { UndoRedo(state, 60, 40); }
void BM_UndoRedo24Megapixels(benchmark::State& state) { UndoRedo(state, 6000, 4000); }
void BM_OpenSmall(benchmark::State& state) { Open(state, 60, 40); }
void BM_Open24Megapixels(benchmark::State& state) { Open(state, 6000, 4000); }
void BM_SaveSmall(benchmark::State& state) { Save(state, 60, 40); }
void BM_Save24Megapixels(benchmark::State& state) { Save(state, 6000, 4000); }
void BM_HistorySmall(benchmark::State& state) { History(state, 60, 40); }
void BM_History24Megapixels(benchmark::State& state) { History(state, 6000, 4000); }

BENCHMARK(BM_UndoRedoSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedo24Megapixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open24Megapixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save24Megapixels)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HistorySmall)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_History24Megapixels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
