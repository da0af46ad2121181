// Every symbology at module widths around one dot of its printer, printed by the program through a print server
// to queues that report 203, 300 and 600 dpi, and read back at the queue's own resolution with every dot black or
// white: each symbol reads exactly, or the program refuses it with its one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "barcode/barcode_generator.h"
#include "barcode/symbology_table.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "model/label_state.h"
#include "print/print_label_testing.h"
#include "render/label_refusal.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

using testing::TempFolder;

struct Symbology {
  int32_t id;
  const char* data;
  const char* format;  // zxing's name
  const char* reads;   // what a reader reads
  double ratio = 3.0;
  testing::ReadHints hints = {};
  bool matrix = false;
};

const Symbology kSymbologies[] = {
    {kSymEAN13, "400638133393", "EAN13", "4006381333931"},
    {kSymUPCA, "03600029145", "UPCA", "036000291452"},
    {kSymEAN8, "5512345", "EAN8", "55123457"},
    {kSymCode128, "ZT-2026/Lot 00417abc", "Code128", "ZT-2026/Lot 00417abc"},
    {kSymCode128A, "ABC-123", "Code128", "ABC-123"},
    {kSymCode128B, "Abc-123", "Code128", "Abc-123"},
    {kSymCode128C, "12345678", "Code128", "12345678"},
    {kSymGS1_128, "(01)09501101530003(10)AB12", "Code128", "0109501101530003\x1D" "10AB12"},
    {kSymCode39, "CODE39", "Code39", "CODE39", 2.5},
    {kSymCode39ASCII, "Code39+a", "Code39", "Code39+a", 3.0, {.code39FullAscii = true}},
    {kSymCode93, "CODE-93", "Code93", "CODE-93"},
    {kSymCodabar, "A40156B", "Codabar", "A40156B", 2.5, {.codabarStartStop = true}},
    {kSymI2OF5, "12345678", "ITF", "12345678", 2.5},
    {kSymDataBar14, "(01)09501101530003", "DataBar", "09501101530003"},
    {kSymDataBarExpanded, "(01)09501101530003(10)AB12", "DataBarExpanded", "(01)09501101530003(10)AB12"},
    {kSymPDF417, "Serial 00417", "PDF417", "Serial 00417", 3.0, {}, true},
    {kSymDataMatrix, "Zentagra 0123456789", "DataMatrix", "Zentagra 0123456789", 3.0, {}, true},
    {kSymQRCode, "https://zentagra.example/lot/00417", "QRCode", "https://zentagra.example/lot/00417", 3.0, {}, true},
    {kSymMicroQR, "0123456789", "MicroQRCode", "0123456789", 3.0, {}, true},
};

// How a case asks for its module: a fixed module width, or its box's width shared among its modules.
struct Sizing {
  bool stretched;
  double dots;  // the module asked for, in the printer's dots
};

// Around one dot, either side, both ways of sizing a symbol.
const Sizing kSizings[] = {{false, 0.6}, {false, 1.0}, {false, 1.3}, {false, 2.2},
                           {true, 0.8},  {true, 1.3},  {true, 2.5}};

struct Case {
  const Symbology* symbology;
  Sizing sizing;
  int dpi;
  std::unique_ptr<CLabelObject> object;
  std::optional<std::string> refusal;
};

constexpr int32_t kCellWidth = 3 * 1440, kCellHeight = 1440 * 7 / 10, kGap = 1440 * 3 / 10;
constexpr int kColumns = 2, kRows = 8;

// The modules across a symbol of the symbology's data: its width at a module of 100 twips.
int32_t ModulesAcross(const Symbology& s) {
  CBarcodeGenerator g;
  g.SetSymbology(s.id);
  g.SetRatio(s.ratio);
  g.SetModuleWidth(100);
  g.SetColumns(3);
  g.SetRowHeight(3);
  g.SetData(s.data);
  return g.GetSymbolWidth() / 100;
}

std::unique_ptr<CLabelObject> Barcode(const Symbology& s, const Sizing& sizing, int dpi) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindBarcode;
  o->symbology = s.id;
  o->data = s.data;
  // GS1 data as typed whole, its identifiers in brackets.
  o->aiCode.clear();
  o->aiData1.clear();
  o->dataPart1 = s.id == kSymDataBar14 ? "01" : "";
  o->ratio = s.ratio;
  o->hrShowText = 0;
  o->dataColumns = 3;
  o->rowHeight = 3;
  const double dot = 1440.0 / dpi;
  const int32_t height = s.matrix ? kCellHeight : kCellHeight / 2;
  if (sizing.stretched) {
    o->autoSize = 1;
    o->moduleWidth = 0.0125;
    o->width = static_cast<int32_t>(std::lround(ModulesAcross(s) * sizing.dots * dot)) + 1;
  } else {
    o->autoSize = 0;
    o->moduleWidth = std::floor(sizing.dots * dot + 1e-9) / 1440.0;
    if (o->moduleWidth * 1440.0 < 1.0) o->moduleWidth = 1.0 / 1440.0;
    o->width = kCellWidth;
  }
  o->moduleWidthShown = o->moduleWidth;
  o->height = -height;
  return o;
}

// The dots of an image, each shown as a square of three by three: what a scanner's optics make of a printed
// dot. Nothing is smoothed or moved, so the symbol is read exactly as the printer's dots stand.
testing::GreyImage Magnified(const testing::GreyImage& image) {
  constexpr int k = 3;
  testing::GreyImage big;
  big.width = image.width * k, big.height = image.height * k;
  big.pixels.resize(size_t(big.width) * big.height);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) big.pixels[size_t(y) * big.width + x] = image.pixels[size_t(y / k) * image.width + x / k];
  return big;
}

// A Letter page as one label, the cases placed on it in cells.
LabelState PageOf(std::vector<std::unique_ptr<CLabelObject>> objects) {
  LabelState label = testing::PromptItemLabel();
  testing::SetGridSheet(label.stock, {8.5f, 11.0f, 1, 1, 0.0f, 0.0f, 0.0f, 8.0f, 10.0f});
  label.objects = std::move(objects);
  return label;
}

// Where the cell of the n-th case of a page stands (twips, y up from the label's corner).
void PlaceInCell(CLabelObject& o, int n) {
  o.left = 288 + (n % kColumns) * (kCellWidth + kGap);
  o.top = -288 - (n / kColumns) * (kCellHeight + kGap);
}

class ReadableOnPrinterDots : public ::testing::Test {
 protected:
  TempFolder temp;
};

TEST_F(ReadableOnPrinterDots, EverySymbologyReadsAtItsQueuesResolutionOrIsRefused) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start()) << cups.Error();
  const int kDpis[] = {203, 300, 600};
  for (int dpi : kDpis) ASSERT_TRUE(cups.AddPdfQueueAt("dpi" + std::to_string(dpi), dpi));

  int refused = 0;
  std::vector<std::vector<Case>> printingAt;
  for (int dpi : kDpis) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    // What the program says of each case alone, on the queue's dots.
    std::vector<Case>& printing = printingAt.emplace_back();
    for (const Symbology& s : kSymbologies)
      for (const Sizing& sizing : kSizings) {
        Case c{&s, sizing, dpi, Barcode(s, sizing, dpi), std::nullopt};
        std::vector<std::unique_ptr<CLabelObject>> alone;
        alone.push_back(c.object->Clone());
        PlaceInCell(*alone.back(), 0);
        c.refusal = LabelRefusal(PageOf(std::move(alone)), 1, 1, dpi);
        const std::string what = std::string(s.format) + " " + s.data + (sizing.stretched ? " stretched" : " fixed") +
                                 " at " + std::to_string(sizing.dots) + " dots";
        if (c.refusal) {
          // Only a module finer than a dot is refused; one of a dot or more must print.
          EXPECT_LT(sizing.dots, 1.0) << what << ": " << *c.refusal;
          EXPECT_NE(c.refusal->find("narrower than one dot"), std::string::npos) << what << ": " << *c.refusal;
          EXPECT_EQ(c.refusal->find('\n'), std::string::npos) << *c.refusal;
          ++refused;
        } else {
          EXPECT_GE(sizing.dots, 1.0) << what << " is not refused";
          printing.push_back(std::move(c));
        }
      }
  }

  // Those that print, a page of them a job, each page read back at the queue's own resolution. The queues
  // print side by side, each its pages in turn (a queue's file holds its last job).
  std::atomic<int> read{0};
  auto printOnQueue = [&](int dpi, const std::vector<Case>& printing) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const std::string queue = "dpi" + std::to_string(dpi);
    const size_t perPage = kColumns * kRows;
    size_t jobs = 0;
    for (size_t first = 0; first < printing.size(); first += perPage) {
      const size_t count = std::min(perPage, printing.size() - first);
      std::vector<std::unique_ptr<CLabelObject>> objects;
      for (size_t i = 0; i < count; ++i) {
        objects.push_back(printing[first + i].object->Clone());
        PlaceInCell(*objects.back(), static_cast<int>(i));
      }
      const std::string file = temp / (queue + "-" + std::to_string(first) + ".lbx");
      testing::WriteBytes(file, testing::LabelFileBytes(PageOf(std::move(objects))));
      TempFolder run;
      const auto ending =
          testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, {"-p", file, "-printer=" + queue}, run, cups.Server());
      ASSERT_EQ(ending.exitCode, 0) << ending.standardError;
      ASSERT_TRUE(cups.WaitForQueueJobs(queue, ++jobs)) << "page " << jobs << " of the queue did not print";
      const testing::GreyImage page = testing::RasterisePdfWithoutSmoothing(cups.QueuePdfPath(queue), dpi);
      ASSERT_GT(page.width, 0);
      // The label stands in the page's corner.
      const double left = 0.0, top = 0.0;
      std::vector<std::future<testing::Decoded>> reads;
      for (size_t i = 0; i < count; ++i) {
        const Case& c = printing[first + i];
        std::unique_ptr<CLabelObject> placed = c.object->Clone();
        PlaceInCell(*placed, static_cast<int>(i));
        const int x = static_cast<int>(left + (placed->left - kGap / 2) * dpi / 1440.0);
        const int y = static_cast<int>(top + (-placed->top - kGap / 2) * dpi / 1440.0);
        const int w = static_cast<int>((kCellWidth + kGap) * dpi / 1440.0);
        const int h = static_cast<int>((kCellHeight + kGap) * dpi / 1440.0);
        reads.push_back(std::async(std::launch::async, [&page, &c, x, y, w, h] {
          return testing::Decode(Magnified(testing::AroundInk(testing::Crop(page, x, y, w, h), 20)), c.symbology->format, false,
                                 c.symbology->hints);
        }));
      }
      for (size_t i = 0; i < count; ++i) {
        const Case& c = printing[first + i];
        const testing::Decoded decoded = reads[i].get();
        EXPECT_TRUE(decoded.ok) << c.symbology->format << " " << (c.sizing.stretched ? "stretched" : "fixed") << " at "
                                << c.sizing.dots << " dots: " << decoded.error;
        if (decoded.ok) {
          EXPECT_EQ(decoded.text, c.symbology->reads) << c.symbology->format;
        }
        ++read;
      }
    }
  };
  std::vector<std::thread> queues;
  for (size_t q = 0; q < printingAt.size(); ++q) queues.emplace_back(printOnQueue, kDpis[q], std::cref(printingAt[q]));
  for (std::thread& t : queues) t.join();
  EXPECT_GT(refused, 0);
  EXPECT_GT(read.load(), 0);
}

// The refusal as the program gives it: one line, nothing printed, exit 1.
TEST_F(ReadableOnPrinterDots, ASymbolFinerThanADotIsRefusedWithOneLine) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start()) << cups.Error();
  ASSERT_TRUE(cups.AddPdfQueueAt("dpi203", 203));
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(Barcode(kSymbologies[3], {false, 0.6}, 203));
  PlaceInCell(*objects.back(), 0);
  testing::WriteBytes(temp / "fine.lbx", testing::LabelFileBytes(PageOf(std::move(objects))));
  const auto ending = testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE, {"-p", temp / "fine.lbx", "-printer=dpi203"},
                                                  temp, cups.Server());
  EXPECT_EQ(ending.exitCode, 1);
  EXPECT_EQ(ending.standardError.find('\n'), ending.standardError.size() - 1) << ending.standardError;
  EXPECT_NE(ending.standardError.find("the barcode's bars would be 0.0028 in wide, narrower than one dot (0.0049 in) "
                                      "of a printer at 203 dpi; the label is not printed."),
            std::string::npos)
      << ending.standardError;
  // Nothing reaches the print server: no job there, not even a cancelled one.
  EXPECT_EQ(cups.JobCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(cups.QueuePdfPath("dpi203")));
}

}  // namespace
}  // namespace zt
