// `zentagra -p` of labels at the caps and of hostile pictures, as a user runs it: the program is started as a
// process of its own, prints into a PDF file, and its peak resident memory (as `/usr/bin/time -v` reports it)
// and time are read when it ends. Target: every label read and printed, or refused, within 300 MB and a few
// seconds. The empty label is the baseline of the same run.
// Labels: one image object 3 inches square on a 4 x 6 in label, whose picture holds all the pixels a label may hold
// (6000 x 6000), as PNG, as sequential JPEG, as progressive
// JPEG at 4:2:0 (the largest whose coefficients a picture may take) and at 4:4:4 (refused from its header), the
// PNG beside 9,999 texts, and a 2000 x 2000 progressive JPEG whose second scan is repeated 400 times (its decode
// stops at the first repeat; the label goes on as with any picture that does not decode). And four labels of three
// image objects whose pictures the prompt file names, together at the pixels a label's pictures may hold, and far
// beyond them (refused from the pictures' headers).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/hostile_files_testing.h"
#include "model/label_read_context.h"
#include "testsupport/jpeg_samples.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using zt::testing::GradientJpeg;
using zt::testing::JpegScans;

struct Files {
  Files() {
    if (!mkdtemp(folder.data())) std::abort();
    // Made in a child, so that the memory that making them took is no part of the runs' peaks.
    const pid_t maker = fork();
    if (maker == 0) {
      Make();
      _exit(0);
    }
    int status = 0;
    waitpid(maker, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  }
  void Make() const {
    fs::create_directories(folder + "/home");
    fs::create_directories(folder + "/config");
    // The pictures are drawn: each on an image object, as a user places one.
    auto label = [&](const char* name, const std::vector<std::vector<uint8_t>>& pictures, int texts = 0) {
      zt::testing::WriteBytes(folder + "/" + name,
                              zt::testing::LabelWithImages(pictures, texts, zt::testing::PictureHolder::imageObject));
    };
    zt::testing::WriteBytes(folder + "/empty.lbx", zt::testing::LabelFileBytes(zt::LabelState()));
    label("png.lbx", {zt::testing::BlankPng(6000, 6000)});
    label("png_and_texts.lbx", {zt::testing::BlankPng(6000, 6000)}, int(zt::LabelReadContext::kMaxLabelObjects) - 1);
    label("jpeg.lbx", {GradientJpeg(6000, 6000, JpegScans::sequential)});
    label("progressive_420.lbx", {GradientJpeg(6000, 6000, JpegScans::progressive, false)});
    label("progressive_444.lbx", {GradientJpeg(6000, 6000, JpegScans::progressive, true)});
    label("repeated_scans.lbx",
          {zt::testing::RepeatScan(GradientJpeg(2000, 2000, JpegScans::progressive, false), 1, 400)});
    // Three image objects whose pictures the prompt answers name, four labels of them: three 3000 x 4000 pictures
    // fill what a label's pictures may hold; three 8192 x 8192 ones are far beyond it.
    zt::LabelState prompted;
    prompted.stock.PaperWidth = prompted.stock.ShapeWidth = 4.0f;
    prompted.stock.PaperHeight = prompted.stock.ShapeHeight = 6.0f;
    prompted.stock.NumberOfColumns = prompted.stock.NumberOfRows = 1;
    prompted.stock.LeftMarginSpacing = prompted.stock.TopMarginSpacing = 0.0f;
    prompted.pageSize = prompted.printableSize = {4 * 1440, 6 * 1440};
    for (int i = 0; i < 3; ++i) {
      auto image = std::make_unique<zt::CLabelObject>();
      image->kind = zt::kindImage;
      image->dataSource = zt::sourcePrompt;
      image->promptName = "Photo" + std::to_string(i + 1);
      image->left = 360, image->top = -360 - 2160 * i, image->width = 2880, image->height = -2016;
      prompted.objects.push_back(std::move(image));
    }
    zt::testing::WriteBytes(folder + "/prompted.lbx", zt::testing::LabelFileBytes(prompted));
    for (auto [name, width, height] : {std::tuple{"fits", 3000, 4000}, {"over", 8192, 8192}}) {
      std::string answers;
      for (int i = 1; i <= 3; ++i) {
        const std::string picture = folder + "/" + name + std::to_string(i) + ".png";
        zt::testing::WriteBytes(picture, zt::testing::BlankPng(uint32_t(width), uint32_t(height)));
        answers += "~Photo" + std::to_string(i) + "," + picture + "~\n";
      }
      std::ofstream(folder + "/" + name + ".txt") << answers << "~*QUANT,4~\n";
    }
  }
  ~Files() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string folder = (fs::temp_directory_path() / "zentagra-caps-bench-XXXXXX").string();
};

const Files& TheFiles() {
  static Files files;
  return files;
}

struct Run {
  double peakMiB = -1, seconds = 0;
  int exitCode = -1;
};

Run PrintInChild(const std::string& label, const std::string& promptFile) {
  const Files& files = TheFiles();
  const std::string out = "-ff=" + files.folder + "/out.pdf";
  std::vector<std::string> args{ZENTAGRA_EXECUTABLE, "-p", label, out};
  if (!promptFile.empty()) args.push_back("-PROMPTFILE=" + files.folder + "/" + promptFile);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env{"ZENTAGRA_HOME=" + files.folder + "/home", "XDG_CONFIG_HOME=" + files.folder + "/config",
                               "HOME=" + files.folder, "PATH=/usr/bin:/bin", "CUPS_SERVER=" + files.folder + "/no-cups"};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, (files.folder + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Run run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// expected: the exit code the run must end with; -1 takes either.
void Print(benchmark::State& state, const char* name, int expected, const char* promptFile = "") {
  const std::string label = TheFiles().folder + "/" + name;
  Run run;
  for (auto _ : state) {
    run = PrintInChild(label, promptFile);
    state.SetIterationTime(run.seconds);
  }
  state.counters["peak_MiB"] = run.peakMiB;
  state.counters["seconds"] = run.seconds;
  state.counters["exit"] = run.exitCode;
  if (expected >= 0 && run.exitCode != expected)
    state.SkipWithError(expected ? "printed, but it should be refused" : "not printed");
}

void BM_Empty(benchmark::State& state) { Print(state, "empty.lbx", 0); }
void BM_Png(benchmark::State& state) { Print(state, "png.lbx", 0); }
void BM_PngAndTexts(benchmark::State& state) { Print(state, "png_and_texts.lbx", 0); }
void BM_SequentialJpeg(benchmark::State& state) { Print(state, "jpeg.lbx", 0); }
void BM_ProgressiveJpeg420(benchmark::State& state) { Print(state, "progressive_420.lbx", 0); }
void BM_ProgressiveJpeg444(benchmark::State& state) { Print(state, "progressive_444.lbx", 1); }
void BM_RepeatedScans(benchmark::State& state) { Print(state, "repeated_scans.lbx", -1); }
void BM_NamedPicturesAtTheCap(benchmark::State& state) { Print(state, "prompted.lbx", 0, "fits.txt"); }
void BM_NamedPicturesBeyondTheCap(benchmark::State& state) { Print(state, "prompted.lbx", 1, "over.txt"); }

BENCHMARK(BM_Empty)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Png)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngAndTexts)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SequentialJpeg)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressiveJpeg420)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressiveJpeg444)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatedScans)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamedPicturesAtTheCap)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamedPicturesBeyondTheCap)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
