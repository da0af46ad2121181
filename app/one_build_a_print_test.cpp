// A print builds each object of a label once: the check that judges a label lays its symbols and texts out on
// the page they print on, and their drawing paints what was judged. The program runs in this process as
// `zentagra -p` runs it, so that the drawing layer's counts can be read, over every kind of object and every road
// out: a PDF file, a print server's PDF queue, and a thermal printer of the program's own family, whose print
// draws its graphics in a stage between the printer's own commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/label_app.h"
#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "platform/framework/window_runtime.h"
#include "platform/graphics/bitmap.h"
#include "print/print_label_testing.h"
#include "render/objects/drawing_builds.h"
#include "testsupport/file_bytes.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

constexpr int kLabels = 3;

std::unique_ptr<CLabelObject> Symbol(int32_t symbology, int32_t width, int32_t height) {
  auto o = testing::Code128Object(144, -400, width, height, 14, sourceCounter);
  o->symbology = symbology;
  o->counterWidth = 5;
  return o;
}

Bitmap DarkPicture() {
  Bitmap b(120, 120, 300, 300);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) b.SetPixel(x, y, Color(uint8_t(x % 60), uint8_t(y % 60), 30));
  return b;
}

struct ObjectKind {
  const char* name;
  std::function<std::unique_ptr<CLabelObject>()> make;
  bool symbol;  // a barcode: its generator counts the symbols it builds
};

const ObjectKind kKinds[] = {
    {"code128", [] { return Symbol(kSymCode128, 3000, -800); }, true},
    {"qr", [] { return Symbol(kSymQRCode, 1400, -1400); }, true},
    {"postnet", [] { return Symbol(kSymPostnet, 3400, -300); }, true},
    {"plain_lines", [] { return testing::LotText(1, 90); }, false},
    {"rich_text", [] { return testing::LotText(1); }, false},
    {"circular_text", [] { return testing::LotText(2); }, false},
    {"shape",
     [] {
       auto o = std::make_unique<CLabelObject>();
       o->kind = kindRectangle;
       o->left = 300, o->top = -300, o->width = 1400, o->height = -900;
       o->fillStyle = 1, o->fillColor = Color(200, 40, 40), o->borderOn = 1;
       return o;
     },
     false},
    {"image",
     [] {
       auto o = std::make_unique<CLabelObject>();
       o->kind = kindImage;
       o->left = 300, o->top = -300, o->width = 1440, o->height = -1440;
       o->image = std::make_unique<CLabelImage>(std::make_unique<Bitmap>(DarkPicture()));
       return o;
     },
     false},
};

void PrintTo(const ObjectKind& kind, std::ostream* os) { *os << kind.name; }

enum class Road { file, queue, family };

void PrintTo(Road road, std::ostream* os) {
  *os << (road == Road::file    ? "a PDF file"
          : road == Road::queue ? "a print server's queue"
                                : "a thermal printer of the program's own family");
}

// A 203 dpi printer of the family that draws graphics beside its own fonts and barcodes, as its driver answers.
constexpr char kFamilyQueueEntry[] = "MORVELL TX203,2,0x60000,0x20000,0xFFFFFFFF";

struct Counted {
  int exitCode = -1;
  uint64_t built = 0, unplaced = 0, symbols = 0;
};

// The label of one object, printed kLabels times by the program in this process; what the drawing layer counted.
Counted PrintInProcess(const TempFolder& temp, const ObjectKind& kind, const std::vector<std::string>& out) {
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  label.objects.push_back(kind.make());
  label.printOptions.recordGrouping = 0;
  testing::WriteBytes(temp / "label.lbx", testing::LabelFileBytes(label));
  testing::ScopedEnv config("XDG_CONFIG_HOME", (temp / "config").c_str());
  testing::ScopedEnv home("ZENTAGRA_HOME", (temp / "home").c_str());
  testing::ScopedEnv display("DISPLAY", nullptr);
  const std::string file = temp / "label.lbx", count = "-num=" + std::to_string(kLabels);
  std::vector<const char*> argv{"zentagra", "-p", file.c_str(), count.c_str()};
  for (const std::string& arg : out) argv.push_back(arg.c_str());
  const DrawingBuilds before = ObjectDrawingBuilds();
  const uint64_t symbolsBefore = CBarcodeGenerator::SymbolBuilds();
  Counted counted;
  {
    CLabelApp app;
    CHeadlessRuntime runtime;
    counted.exitCode = app.Run(runtime, int(argv.size()), argv.data());
  }
  counted.built = ObjectDrawingBuilds().built - before.built;
  counted.unplaced = ObjectDrawingBuilds().unplaced - before.unplaced;
  counted.symbols = CBarcodeGenerator::SymbolBuilds() - symbolsBefore;
  return counted;
}

class OneBuildAPrint : public ::testing::TestWithParam<std::tuple<ObjectKind, Road>> {};

TEST_P(OneBuildAPrint, EachLabelBuildsEachObjectOnce) {
  const auto& [kind, road] = GetParam();
  TempFolder temp;
  testing::PrivateCups cups;
  std::vector<std::string> out;
  std::string pdf;
  if (road != Road::file) {
    if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
    ASSERT_TRUE(cups.Start("pdffile")) << cups.Error();
  }
  if (road == Road::queue) {
    out = {"-printer=pdffile"};
    pdf = cups.PdfFilePath();
  } else if (road == Road::family) {
    std::filesystem::create_directories(temp / "config/KLD-Zentagra");
    std::ofstream(temp / "config/KLD-Zentagra/settings.ini") << "[NativePrinters]\nraw9100=" << kFamilyQueueEntry
                                                             << "\n";
    out = {"-printer=raw9100"};
    pdf = temp / "pages.pdf";
  } else {
    testing::PrivateCups::PointProcessAt(temp / "no-cups.sock");
    pdf = temp / "label.pdf";
    out = {"-ff=" + pdf};
  }
  const Counted counted = PrintInProcess(temp, kind, out);
  ASSERT_EQ(counted.exitCode, 0);
  if (road == Road::queue) {
    ASSERT_EQ(cups.WaitForJob(1), 9);  // completed
  } else if (road == Road::family) {
    // The printer receives its commands, then the pages of the graphics stage.
    ASSERT_TRUE(cups.WaitForIdle());
    ASSERT_EQ(cups.SinkJobs().size(), 1u);
    const std::string bytes = testing::FileBytes(cups.SinkJobs().back());
    ASSERT_NE(bytes.find("%PDF"), std::string::npos);
    testing::WriteFileBytes(pdf, bytes.substr(bytes.find("%PDF")));
  }
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const int pages = std::stoi(testing::PdfInfoField(testing::PdfInfo(pdf), "Pages"));
  // The family's printer keeps a label's fixed content from the first page, as its format: only a label of
  // changing data is drawn again for each label.
  if (road == Road::family && !kind.symbol)
    EXPECT_EQ(pages, 1);
  else
    EXPECT_EQ(pages, kLabels);
  // Every drawing of the print painted what its check placed: none was built again.
  EXPECT_EQ(counted.unplaced, 0u);
  EXPECT_EQ(counted.built, uint64_t(pages));
  EXPECT_EQ(counted.symbols, kind.symbol ? uint64_t(pages) : 0u);
}

INSTANTIATE_TEST_SUITE_P(KindsAndRoads, OneBuildAPrint,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Values(Road::file, Road::queue, Road::family)),
                         [](const auto& info) {
                           const Road road = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) +
                                  (road == Road::file ? "_to_file" : road == Road::queue ? "_to_queue" : "_to_family");
                         });

}  // namespace
}  // namespace zt
