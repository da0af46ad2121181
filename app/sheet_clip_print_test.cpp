// What the label's edges pass prints whole on every label of a sheet with gaps: each label is clipped to its own
// box, whatever its objects draw (bars and their text, a text, a matrix of modules upright or turned, a picture).
// Printed by `zentagra -p` into a file and through private print queues of 203, 600 and 1200 dpi, read off the
// page: an object flush with each edge of each label, and a fraction of a printer dot past it, is as large on the
// page as with room around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/private_cups.h"

namespace zt {
namespace {

using testing::TempFolder;

// Two columns and two rows of labels 3.5 in by 2 in with a little over 0.25 in between, 0.5 in from the paper's
// corner: their edges fall between the points of a PDF page and between a printer's dots. Each room is wide
// enough for four copies of an object, one against each edge.
constexpr int32_t kLabelWide = 5050, kLabelHigh = 2890, kGap = 365, kSheetMargin = 725;
constexpr int32_t kPitchX = kLabelWide + kGap, kPitchY = kLabelHigh + kGap;
// Read around each copy of an object: its ink and this much on each side, less than the copies lie apart.
constexpr int32_t kAround = 150;

struct SheetObject {
  const char* name;
  int32_t roomX, roomY;  // its box's left and top (y down) where its ink stands in the middle of the label
  std::function<std::unique_ptr<CLabelObject>(int32_t left, int32_t top)> make;  // top: y up
};

std::unique_ptr<CLabelObject> Symbol(int32_t symbology, int32_t left, int32_t top, int32_t wide, int32_t high) {
  auto o = testing::Code128Object(left, top, wide, -high, 10, sourceUserInput);
  o->symbology = static_cast<uint32_t>(symbology);
  o->data = "ZT-4711";
  o->fieldName = "B1";
  return o;
}

// A QR Code stretched over its box, turned by rotation.
std::unique_ptr<CLabelObject> QrCode(int32_t left, int32_t top, int32_t rotation) {
  auto o = Symbol(kSymQRCode, left, top, 700, 700);
  o->autoSize = 1;
  o->rotation = o->rotationChoice = rotation;
  return o;
}

const SheetObject kObjects[] = {
    {"Code 128 with its text", 1825, 1095,
     [](int32_t left, int32_t top) {
       auto o = Symbol(kSymCode128, left, top, 1400, 700);
       o->hrShowText = 1;
       return o;
     }},
    {"text", 1825, 1095, [](int32_t left, int32_t top) { return testing::LotTextIn(left, top, 1400, 700, 24); }},
    {"QR Code", 2175, 1095, [](int32_t left, int32_t top) { return QrCode(left, top, 0); }},
    {"QR Code turned 90", 2175, 1095, [](int32_t left, int32_t top) { return QrCode(left, top, 90); }},
    {"picture", 2075, 1195, [](int32_t left, int32_t top) { return testing::StripedPicture(left, top, 900, 500); }},
};

struct SheetTarget {
  std::string queue;  // empty: a print into a file
  int dpi;            // the dots the label's edges are judged to
  int readDpi;        // a raster fine enough to see a dot of them lost
};

// A printed sheet, its pages' PDF kept until the print is dropped.
struct SheetPrint {
  testing::ProgramEnding ending;
  std::string pdf;
  std::unique_ptr<TempFolder> folder;
};

// The sheet of four labels, each with the object at each of the places (left, top y down from the label's corner).
// With a background, the labels' boxes show on the page in light grey.
SheetPrint PrintSheet(testing::PrivateCups* cups, const SheetTarget& target, const SheetObject& object,
                      const std::vector<std::pair<int32_t, int32_t>>& places, bool background = false) {
  SheetPrint printed;
  printed.folder = std::make_unique<TempFolder>();
  const TempFolder& temp = *printed.folder;
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  testing::SetGridSheet(label.stock, {8.5f, 11.0f, 2, 2, kSheetMargin / 1440.0f, kSheetMargin / 1440.0f, kGap / 1440.0f,
                                      kLabelWide / 1440.0f, kLabelHigh / 1440.0f});
  label.stock.RowSpacing = kGap / 1440.0f;
  label.printOptions.numberOfLabels = 4;
  if (background) {
    label.stock.HasBackground = 1;
    label.stock.BackgroundColor = 0x00DCDCDC;
  }
  for (const auto& [left, top] : places) label.objects.push_back(object.make(left, -top));
  if (target.queue.empty()) {
    const testing::LabelPdf job = testing::PrintLabelToPdf(temp, label);
    printed.ending = job.ending;
    printed.pdf = job.pdf;
    return printed;
  }
  printed.ending = testing::RunProgramHeadless(ZENTAGRA_EXECUTABLE,
                                               {"-p", testing::WriteLabelFile(temp, label), "-printer=" + target.queue},
                                               temp, cups->Server());
  if (printed.ending.exitCode != 0) return printed;
  EXPECT_EQ(cups->WaitForJob(cups->LastJobOf(target.queue)), 9);
  printed.pdf = temp / "queue.pdf";
  std::filesystem::rename(cups->QueuePdfPath(target.queue), printed.pdf);
  return printed;
}

// Where ink stands on a label, twips from the label's top-left corner.
struct InkTwips {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The page's ink in a box of label k (0 to 3: across, then down) and kAround beyond it, read at dpi: where it
// stands, and its size in dots of dpi. below: the grey under which a dot is ink (255: any but white, a
// background's too). The page is read by the box, or taken from the sheet's corner read at dpi.
struct ReadInk {
  InkTwips at;
  testing::InkBox dots;
};
ReadInk InkAround(const std::string& pdf, int dpi, int k, const InkTwips& box, int below = 128,
                  const testing::GreyImage* corner = nullptr) {
  const double x = kSheetMargin + (k % 2) * kPitchX, y = kSheetMargin + (k / 2) * kPitchY;
  auto dots = [dpi](double twips) { return int(std::floor(twips * dpi / 1440.0)); };
  const int l = dots(x + box.left - kAround), t = dots(y + box.top - kAround);
  const int w = dots(x + box.right + kAround) - l, h = dots(y + box.bottom + kAround) - t;
  ReadInk read;
  read.dots = testing::InkOf(
      corner ? testing::Crop(*corner, l, t, w, h) : testing::RasterisePdfBoxWithoutSmoothing(pdf, dpi, l, t, w, h),
      below);
  // A dot is ink where its middle is: the ink's edges lie between the dots, within half a dot.
  const double twips = 1440.0 / dpi;
  if (!read.dots.Empty())
    read.at = {(l + read.dots.left) * twips - x, (t + read.dots.top) * twips - y, (l + read.dots.right + 1) * twips - x,
               (t + read.dots.bottom + 1) * twips - y};
  return read;
}

// The sheet's four labels and the gaps around them, read at dpi.
testing::GreyImage SheetCorner(const std::string& pdf, int dpi) {
  const int64_t wide = kSheetMargin + 2 * kPitchX, high = kSheetMargin + 2 * kPitchY;
  return testing::RasterisePdfCornerWithoutSmoothing(pdf, dpi, int(wide * dpi / 1440), int(high * dpi / 1440));
}

// The box of label 1 as its background shows it, read at dpi around the middle of each edge (the top and
// bottom ones left of an object in the label's middle).
InkTwips LabelBox(const std::string& pdf, int dpi) {
  constexpr double kStrip = 60, kMiddleX = kLabelWide / 8.0, kMiddleY = kLabelHigh / 2.0;
  auto edgeAt = [&](double x, double y) {
    return InkAround(pdf, dpi, 0, {x - kStrip, y - kStrip, x + kStrip, y + kStrip}, 255).at;
  };
  return {edgeAt(0, kMiddleY).left, edgeAt(kMiddleX, 0).top, edgeAt(kLabelWide, kMiddleY).right,
          edgeAt(kMiddleX, kLabelHigh).bottom};
}

void SweepSheet(testing::PrivateCups* cups, const SheetTarget& target, const SheetObject& object) {
  SCOPED_TRACE(std::string(object.name) + " on " + (target.queue.empty() ? std::string("a file") : target.queue));
  const SheetPrint room = PrintSheet(cups, target, object, {{object.roomX, object.roomY}}, true);
  ASSERT_EQ(room.ending.exitCode, 0) << room.ending.standardError;
  // Found on the label, then read closely: where the ink stands decides where the copies go, and a copy whose
  // ink lies a dot past the edge is another case than one flush with it.
  const ReadInk found = InkAround(room.pdf, 150, 0, {0, 0, double(kLabelWide), double(kLabelHigh)});
  ASSERT_FALSE(found.dots.Empty());
  const int closely = std::min(4 * target.dpi, 2400);
  const InkTwips ink = InkAround(room.pdf, closely, 0, found.at).at;
  const testing::InkBox roomInk = InkAround(room.pdf, target.readDpi, 0, found.at).dots;
  const InkTwips box = LabelBox(room.pdf, closely);
  const double dot = 1440.0 / target.dpi;
  for (const double gap : {0.0, -0.5 * dot}) {
    SCOPED_TRACE(gap == 0 ? std::string("flush with each edge") : std::string("half a dot past each edge"));
    // The object moved from its room so that its ink stands gap inside each edge: left, right, top, bottom.
    const char* const edges[] = {"left", "right", "top", "bottom"};
    const double moves[][2] = {{box.left + gap - ink.left, 0},
                               {box.right - gap - ink.right, 0},
                               {0, box.top + gap - ink.top},
                               {0, box.bottom - gap - ink.bottom}};
    std::vector<std::pair<int32_t, int32_t>> places;
    for (const auto& move : moves)
      places.push_back({object.roomX + int32_t(std::lround(move[0])), object.roomY + int32_t(std::lround(move[1]))});
    // The program measures ink to its twips and lays a symbol on the printer's dots, which the page's reading
    // cannot foresee to a fraction of a dot: where it finds a copy more than a dot past, it refuses the sheet
    // naming the edge and how far, and that copy goes back to stand as far past as asked by its measure.
    SheetPrint printed;
    for (int tries = 0; tries < 8; ++tries) {
      printed = PrintSheet(cups, target, object, places);
      if (printed.ending.exitCode != 1) break;
      const std::string& said = printed.ending.standardError;
      const size_t at = said.find("the label's ");
      size_t e = 0;
      while (e < 4 && (at == std::string::npos || said.compare(at + 12, std::strlen(edges[e]), edges[e]) != 0)) ++e;
      const size_t amount = said.find(" edge: ", at);
      if (e == 4 || amount == std::string::npos) break;
      const int32_t back = std::max<int32_t>(1, int32_t(std::ceil(std::atof(said.c_str() + amount + 7) * 1440 + gap)));
      const int32_t inward[][2] = {{back, 0}, {-back, 0}, {0, back}, {0, -back}};
      places[e].first += inward[e][0], places[e].second += inward[e][1];
    }
    ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
    const testing::GreyImage sheet = SheetCorner(printed.pdf, target.readDpi);
    for (int k = 0; k < 4; ++k)
      for (size_t e = 0; e < places.size(); ++e) {
        SCOPED_TRACE("label " + std::to_string(k + 1) + ", the copy at the " + edges[e] + " edge");
        // Where the copy's ink stands with room, moved as the copy was.
        const double dx = places[e].first - object.roomX, dy = places[e].second - object.roomY;
        const testing::InkBox copy =
            InkAround(printed.pdf, target.readDpi, k, {ink.left + dx, ink.top + dy, ink.right + dx, ink.bottom + dy},
                      128, &sheet)
                .dots;
        // Whole: as wide and as high as with room, to a read dot where the copy stands between dots.
        EXPECT_NEAR(copy.Width(), roomInk.Width(), 1);
        EXPECT_NEAR(copy.Height(), roomInk.Height(), 1);
      }
  }
}

TEST(SheetClipTable, InkTheLabelsEdgesPassPrintsWholeOnEveryLabelOfASheetWithGaps) {
  testing::PrivateCups cups;
  const bool queues = testing::PrivateCups::Installed();
  const SheetTarget targets[] = {{"", 300, 1200}, {"dpi203", 203, 609}, {"dpi600", 600, 1200}, {"dpi1200", 1200, 1200}};
  if (queues) {
    ASSERT_TRUE(cups.Start()) << cups.Error();
    for (const SheetTarget& t : targets)
      if (!t.queue.empty()) {
        ASSERT_TRUE(cups.AddPdfQueueAt(t.queue, t.dpi));
      }
  }
  std::vector<std::future<void>> sweeps;
  for (const SheetTarget& target : targets) {
    if (!target.queue.empty() && !queues) continue;
    // A queue writes one file: its jobs one after another.
    sweeps.push_back(std::async(std::launch::async, [&cups, target] {
      for (const SheetObject& object : kObjects) SweepSheet(&cups, target, object);
    }));
  }
  for (auto& s : sweeps) s.get();
}

}  // namespace
}  // namespace zt
