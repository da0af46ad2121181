// The ink that carries a label's data (a symbol's bars and text, a text's letters) prints only inside the area the
// printer prints: printed by `zentagra -p` through a private print queue whose papers have margins, a Code 128
// and a text a few dots inside that area print whole, and 1 pt or 8 pt into each margin the job prints nothing,
// leaves no job at the print server and says in one line which margin of the printer would cut which object and
// how far to move it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/label_edge_sweep_testing.h"
#include "app/label_pdf_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/private_cups.h"

namespace zt {
namespace {

using testing::TempFolder;

constexpr int32_t kPoint = 20;  // twips

// A Code 128 with its text under the bars, or a wrapped text.
struct DataObject {
  const char* name;
  const char* refusedAs;  // how the refusal names it, after "Label 1, "
};
const DataObject kObjects[] = {{"Code 128", "barcode \"B1\": the barcode"},
                               {"text", "text \"Lot 4711 North\": the text"}};

std::unique_ptr<CLabelObject> Make(const DataObject& object, int32_t left, int32_t top) {
  if (std::string(object.name) == "text") return testing::LotTextIn(left, top, 3400, 600);
  auto o = testing::Code128Object(left, top, 2880, -720, 15, sourceUserInput);
  o->data = "ZT-4711";
  o->fieldName = "B1";
  o->hrShowText = 1;
  return o;
}

// ---- The printer's margins ----

// The queue's margins, points: a different one at each side.
const testing::QueueMargins kMargins{.left = 18, .bottom = 45, .right = 27, .top = 36};
constexpr int kQueueDpi = 203, kReadDpi = 600;
constexpr int32_t kPageWide = 12240, kPageHigh = 15840;  // Letter: the label is the whole page

struct MarginPrint {
  testing::ProgramEnding ending;
  testing::InkBox ink;  // dots of kReadDpi from the page's top-left corner
};

MarginPrint PrintOnQueue(testing::PrivateCups& cups, const DataObject& object, int32_t left, int32_t top) {
  const TempFolder temp;
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  testing::SetGridSheet(label.stock, {8.5f, 11.0f, 1, 1, 0.0f, 0.0f, 0.0f, 8.5f, 11.0f});
  label.objects.push_back(Make(object, left, top));
  MarginPrint printed;
  printed.ending = testing::RunProgramHeadless(
      ZENTAGRA_EXECUTABLE, {"-p", testing::WriteLabelFile(temp, label), "-printer=margins"}, temp, cups.Server());
  if (printed.ending.exitCode != 0) return printed;
  EXPECT_EQ(cups.WaitForJob(cups.LastJobOf("margins")), 9);
  const std::string out = cups.QueuePdfPath("margins");
  printed.ink = testing::InkOf(testing::RasterisePdfWithoutSmoothing(out, kReadDpi));
  std::filesystem::remove(out);
  return printed;
}

TEST(PrinterMarginTable, DataInkInAQueuesMarginIsRefusedNamingTheMargin) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start()) << cups.Error();
  ASSERT_TRUE(cups.AddPdfQueueAt("margins", kQueueDpi, kMargins));
  // The printable area on the label (the page): from its top-left corner, twips.
  const int32_t areaLeft = kMargins.left * kPoint, areaTop = kMargins.top * kPoint;
  const int32_t areaWide = kPageWide - (kMargins.left + kMargins.right) * kPoint;
  const int32_t areaHigh = kPageHigh - (kMargins.top + kMargins.bottom) * kPoint;
  const double dot = 1440.0 / kQueueDpi;
  struct Row {
    double gap;  // twips of the ink inside the printable area (negative: into the margin)
    bool prints;
  };
  const Row rows[] = {{3 * dot, true}, {-1 * kPoint, false}, {-8 * kPoint, false}};
  for (const DataObject& object : kObjects) {
    SCOPED_TRACE(object.name);
    constexpr int32_t kRoomLeft = 4320, kRoomTop = -4320;
    const MarginPrint room = PrintOnQueue(cups, object, kRoomLeft, kRoomTop);
    ASSERT_EQ(room.ending.exitCode, 0) << room.ending.standardError;
    ASSERT_FALSE(room.ink.Empty());
    // The room print's ink as it stands from the printable area's corner.
    testing::InkBox inArea = room.ink;
    const int shiftX = areaLeft * kReadDpi / 1440, shiftY = areaTop * kReadDpi / 1440;
    inArea.left -= shiftX, inArea.right -= shiftX, inArea.top -= shiftY, inArea.bottom -= shiftY;
    for (const Row& row : rows) {
      const std::vector<testing::EdgePlacement> at = testing::EdgePlacements(
          inArea, kReadDpi, kRoomLeft - areaLeft, kRoomTop + areaTop, areaWide, areaHigh, row.gap);
      for (const testing::EdgePlacement& p : at) {
        SCOPED_TRACE(p.edge + " side, " + std::to_string(row.gap / kPoint) + " pt inside the printable area");
        const int jobsBefore = cups.JobCount();
        const MarginPrint printed = PrintOnQueue(cups, object, p.left + areaLeft, p.top - areaTop);
        if (row.prints) {
          ASSERT_EQ(printed.ending.exitCode, 0) << printed.ending.standardError;
          EXPECT_NEAR(printed.ink.Width(), room.ink.Width(), 2 * kReadDpi / kQueueDpi + 1);
          EXPECT_NEAR(printed.ink.Height(), room.ink.Height(), 2 * kReadDpi / kQueueDpi + 1);
          continue;
        }
        EXPECT_EQ(printed.ending.exitCode, 1) << "ink in the printer's margin printed";
        const std::string& said = printed.ending.standardError;
        const std::string start = "Zentagra: Nothing was printed: Label 1, " + std::string(object.refusedAs) +
                                  " would be cut off at the printer's " + p.edge + " margin: ";
        EXPECT_EQ(said.rfind(start, 0), 0u) << said;
        // How far into the margin, as the refusal says it, within a dot.
        if (said.rfind(start, 0) == 0) {
          EXPECT_NEAR(std::atof(said.c_str() + start.size()) * 1440.0, -row.gap, dot) << said;
        }
        // What to do: move it away from that margin, at least as far as it lies in it.
        const std::string away = p.edge == "left"    ? "to the right"
                                 : p.edge == "right" ? "to the left"
                                 : p.edge == "top"   ? "down"
                                                     : "up";
        const std::string move = " would not print; move it at least ";
        const size_t moveAt = said.find(move);
        ASSERT_NE(moveAt, std::string::npos) << said;
        // Enough, within a dot, and rounded up at most to the next place the line shows (0.01 in).
        const double moveBy = std::atof(said.c_str() + moveAt + move.size()) * 1440.0;
        EXPECT_GE(moveBy, -row.gap - dot) << said;
        EXPECT_LE(moveBy, -row.gap + 14.4 + dot) << said;
        EXPECT_NE(said.find(" in " + away + "; the label is not printed.\n", moveAt), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        // Refused before any of it reached the print server: no job there, not even a cancelled one.
        EXPECT_EQ(cups.JobCount(), jobsBefore);
      }
    }
  }
}

}  // namespace
}  // namespace zt
