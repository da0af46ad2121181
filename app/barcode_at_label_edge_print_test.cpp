// A barcode placed against an edge of its label prints whole or not at all: every symbology, its sample with its
// human-readable text as a new object shows it, printed by `zentagra -p` with room around it and then flush with
// each edge of the label. Against an edge it prints exactly what it prints with room (the same text, the same
// symbol read back), or the job prints nothing and says in one line that the label's edge would cut it. A text
// centred under bars narrower than itself, EAN's first digit left of the guards and a symbol pushed up by the
// room kept for its text all reach past the frame the object shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <future>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/label_edge_sweep_testing.h"
#include "app/program_entry_testing.h"
#include "app/label_pdf_testing.h"
#include "barcode/symbology_table.h"
#include "barcode/symbology_table_testing.h"
#include "model/hostile_files_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/decode.h"
#include "testsupport/graphics_capture.h"
#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr int32_t kLabelWide = 7200, kLabelHigh = 4320;  // 5 in by 3 in

const SymbologyTable& Symbologies() { return testing::FilledSymbologyTable(); }

bool TwoDimensional(int32_t id) {
  return id == kSymPDF417 || id == kSymMicroPDF417 || id == kSymDataMatrix || id == kSymQRCode || id == kSymMicroQR;
}

// The symbology's sample in a new object of it: its prefix, start and stop letters, AI block and text settings
// from its row of the table; two-dimensional symbols show no text. Stretched into its box.
std::unique_ptr<CLabelObject> NewSymbol(int32_t id, int32_t wide, int32_t high) {
  const SymbologyInfo& row = *Symbologies().Find(id);
  auto o = testing::Code128Object(0, 0, wide, -high, 15, sourceUserInput);
  o->symbology = static_cast<uint32_t>(id);
  o->fieldName = "B1";
  o->autoSize = 1;
  o->data = row.sampleData;
  o->dataPart1 = row.prefix;
  o->dataPart2 = row.startCharacter ? "A" : "";
  o->dataPart3 = row.stopCharacter ? "A" : "";
  if (row.dataEntryKind == kEntryGS1) {
    o->aiCode = "00";
    o->aiSuffix.clear();
    o->aiData2.clear();
    o->aiData1 = "5";
  }
  o->hrPlacement = static_cast<uint32_t>(row.defaultPlacement);
  o->hrStyle = row.extendedStyle == 1 ? 1 : 0;
  o->hrAlignment = static_cast<uint32_t>(row.defaultAlignment);
  o->hrShowText = TwoDimensional(id) ? 0 : 1;
  // The samples that print only with their check digit added.
  if (id == kSymI2OF5) o->checkDigit = 1;
  if (id == kSymCode39 || id == kSymCode39ASCII) o->checkDigit = 0;
  return o;
}

struct Printed {
  testing::ProgramEnding ending;
  std::string text;     // what the page shows as text
  std::string decoded;  // what a reader reads of the page ("" where none knows the symbology)
  int inkWide = 0, inkHigh = 0;  // the inked part of the page, in dots
  int red = 0;                   // pixels of the red cross a refused symbol shows in its place
};

constexpr int kDpi = 300;

// The formats zxing reads of the symbologies here.
const std::map<int32_t, std::string> kReaderFormats = {
    {kSymEAN13, "EAN13"},        {kSymUPCA, "UPCA"},          {kSymEAN8, "EAN8"},
    {kSymUPCE, "UPCE"},          {kSymCodabar, "Codabar"},    {kSymCode128, "Code128"},
    {kSymCode128A, "Code128"},   {kSymCode128B, "Code128"},   {kSymCode128C, "Code128"},
    {kSymCode93, "Code93"},      {kSymCode39, "Code39"},      {kSymI2OF5, "ITF"},
    {kSymHIBC, "Code128"},       {kSymGS1_128, "Code128"},    {kSymDataBar14, "DataBar"},
    {kSymDataMatrix, "DataMatrix"}, {kSymQRCode, "QRCode"},   {kSymPDF417, "PDF417"},
    {kSymDataBarExpanded, "DataBarExpanded"},
};

// Each print in a folder of its own: the prints of a symbology run side by side.
Printed Print(int32_t id, int32_t left, int32_t top, int32_t wide, int32_t high) {
  const TempFolder temp;
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  label.stock.PaperWidth = label.stock.ShapeWidth = kLabelWide / 1440.0f;
  label.stock.PaperHeight = label.stock.ShapeHeight = kLabelHigh / 1440.0f;
  auto o = NewSymbol(id, wide, high);
  o->left = left, o->top = top;
  label.objects.push_back(std::move(o));
  const testing::LabelPdf job = testing::PrintLabelToPdf(temp, label);
  Printed printed;
  printed.ending = job.ending;
  if (!job.Printed()) return printed;
  printed.text = job.Text();
  printed.red = testing::ColourfulPixels(job.pdf, 72, 0, 0, kLabelWide / 20, kLabelHigh / 20);
  const testing::GreyImage page = job.SharpPage(kDpi);
  // What the edges cut is missing from the inked part of the page.
  const testing::InkBox ink = testing::InkOf(page);
  printed.inkWide = ink.Width();
  printed.inkHigh = ink.Height();
  if (const auto format = kReaderFormats.find(id); format != kReaderFormats.end()) {
    // Read as a scanner sees the label on a white ground: beyond the page's edge is no symbol.
    const testing::Decoded read = testing::Decode(testing::AroundInk(page), format->second);
    printed.decoded = read.ok ? read.text : "(unread: " + read.error + ")";
  }
  return printed;
}

struct Placement {
  const char* name;
  const char* edge;
  int32_t left, top;  // twips, y up; from the frame's size
};

std::vector<Placement> Placements(int32_t wide, int32_t high) {
  return {{"flush with the left edge", "left", 0, -1440},
          {"flush with the right edge", "right", kLabelWide - wide, -1440},
          {"flush with the top edge", "top", 2160, 0},
          {"flush with the bottom edge", "bottom", 2160, -(kLabelHigh - high)}};
}

TEST(BarcodeAtLabelEdge, EverySymbologyPrintsAgainstAnEdgeAsWithRoomOrIsRefused) {
  std::vector<std::string> refusals;
  for (int32_t id = 0; id < kSymbologyCount; ++id) {
    const std::string symbology = Symbologies().Find(id)->keyName;
    SCOPED_TRACE(symbology);
    const int32_t wide = TwoDimensional(id) ? 1440 : 2880, high = TwoDimensional(id) ? 1440 : 720;
    const std::vector<Placement> placements = Placements(wide, high);
    std::vector<std::future<Printed>> prints;
    for (const Placement& at : placements)
      prints.push_back(std::async(std::launch::async, Print, id, at.left, at.top, wide, high));
    const Printed room = Print(id, 2160, -1440, wide, high);
    // The samples that do not print as typed are refused for their data wherever they stand.
    if (room.ending.exitCode != 0) {
      EXPECT_EQ(room.ending.standardError.find("cut off"), std::string::npos) << room.ending.standardError;
      continue;
    }
    EXPECT_GT(room.inkWide, 0) << "nothing reached the page";
    EXPECT_EQ(room.red, 0) << "a refused symbol printed";
    for (size_t k = 0; k < placements.size(); ++k) {
      const Placement& at = placements[k];
      SCOPED_TRACE(at.name);
      const Printed edge = prints[k].get();
      if (edge.ending.exitCode == 0) {
        EXPECT_EQ(edge.red, 0) << "a refused symbol printed";
        EXPECT_EQ(edge.text, room.text);
        EXPECT_EQ(edge.decoded, room.decoded);
        // On other dots of the page the symbol's edges may fall a dot either way.
        EXPECT_NEAR(edge.inkWide, room.inkWide, 2);
        EXPECT_NEAR(edge.inkHigh, room.inkHigh, 2);
        continue;
      }
      const std::string& said = edge.ending.standardError;
      EXPECT_EQ(edge.ending.exitCode, 1);
      EXPECT_EQ(said.rfind(std::string("Zentagra: Nothing was printed: Label 1, barcode \"B1\": the barcode would be "
                                       "cut off at the label's ") + at.edge + " edge: ",
                           0),
                0u)
          << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
      refusals.push_back(symbology + " " + at.name);
    }
  }
  // What the edges cut in these, the frame the object shows does not hold.
  for (const char* cut : {"GS1 DataBar Stacked Omnidirectional (RSS14STACKEDOMNIDIRECTIONAL) flush with the left edge",
                          "USPS ONECODE flush with the right edge"})
    EXPECT_NE(std::find(refusals.begin(), refusals.end(), cut), refusals.end())
        << cut << " printed; refused: " << ::testing::PrintToString(refusals);
}

// A box too low for the bars above the text under them: the symbol the job would draw there is the one it judged,
// so the job prints it whole or refuses it; it never prints the crossed-out box the screen shows for a refusal.
TEST(BarcodeInALowBox, ABoxTooLowForBarsAndTextPrintsNoRefusedSymbol) {
  bool refusedOne = false;
  for (int32_t id = 0; id < kSymbologyCount; ++id) {
    if (TwoDimensional(id)) continue;
    SCOPED_TRACE(Symbologies().Find(id)->keyName);
    const Printed low = Print(id, 2160, -1440, 2880, 216);
    if (low.ending.exitCode == 0) {
      EXPECT_EQ(low.red, 0) << "a refused symbol printed";
      continue;
    }
    const std::string& said = low.ending.standardError;
    EXPECT_EQ(said.rfind("Zentagra: Nothing was printed: Label 1, barcode \"B1\": ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    if (id == kSymDataBarStacked) refusedOne = true;
  }
  EXPECT_TRUE(refusedOne) << "GS1 DataBar Stacked fits no bars above its text in a box 0.15 in high";
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// A print into a file draws bars at the width asked, between a printer's dots: the label's edges judge the symbol
// at those widths, not at the 300 dpi dots the fineness of its bars is judged against. A Code 128 of 0.0049 in bars
// (1.47 dots at 300 dpi) is printed on labels a little wider and a little narrower than its ink as first drawn with
// room around it: the wider label prints it whole, the narrower one is refused naming the edge, and what would print
// there is never a cut symbol.
TEST(BarcodeAtLabelEdge, APrintIntoAFileIsJudgedAtTheWidthsItDraws) {
  constexpr int32_t kModuleTwips = 7;  // 0.0049 in
  auto printOn = [](int32_t labelWide, testing::InkBox* ink) {
    const TempFolder temp;
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    label.stock.PaperWidth = label.stock.ShapeWidth = labelWide / 1440.0f;
    label.stock.PaperHeight = label.stock.ShapeHeight = 1.0f;
    auto o = testing::Code128Object(0, -144, 4000, -720, kModuleTwips, sourceUserInput);
    o->data = "ZT-2026/Lot 00417abc";
    o->autoSize = 0;
    o->hrShowText = 0;
    o->fieldName = "B1";
    label.objects.push_back(std::move(o));
    const testing::LabelPdf job = testing::PrintLabelToPdf(temp, label);
    if (job.ending.exitCode == 0 && ink) *ink = testing::InkOf(job.SharpPage(720));
    return job.ending;
  };
  testing::InkBox room;
  ASSERT_EQ(printOn(14400, &room).exitCode, 0);
  ASSERT_FALSE(room.Empty());
  const int32_t inkRight = (room.right + 1) * 2;  // twips from the label's left edge: the page is drawn at 720 dpi

  testing::InkBox whole;
  const auto wider = printOn(inkRight + 72, &whole);
  EXPECT_EQ(wider.exitCode, 0) << wider.standardError;
  EXPECT_EQ(whole.Width(), room.Width());

  const auto narrower = printOn(inkRight - 72, nullptr);
  EXPECT_EQ(narrower.exitCode, 1);
  EXPECT_EQ(narrower.standardError.rfind("Zentagra: Nothing was printed: Label 1, barcode \"B1\": the barcode would be "
                                         "cut off at the label's right edge: 0.0",
                                         0),
            0u)
      << narrower.standardError;
  EXPECT_NE(narrower.standardError.find(" in of its bars would not print; the label is not printed.\n"),
            std::string::npos)
      << narrower.standardError;
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// Where a label's edges cut a symbol is read from the print itself: each symbology's sample, its text shown and
// hidden, is printed with room around it and its ink found on the page at the target's resolution; then it is
// placed so that its ink stands 1.5 dots inside each edge (it prints, its ink as with room) and 3 dots past it
// (the job prints nothing and names that edge). Into a file (judged against 300 dpi, read at 600) for every
// symbology; through private print queues of 203, 300 and 600 dpi for a sample of the families.
struct EdgeTarget {
  std::string queue;  // empty: a print into a file
  int dpi;            // the target's dots
  int readDpi;        // the resolution the page is read at
};

constexpr int32_t kWide = 4320, kHigh = 7200;  // 3 in by 5 in: upright, as a print queue's page stands
// What is read of the page: the label and an inch beyond its right and bottom edges.
int CornerDots(int32_t twips, int dpi) { return (twips + 1440) * dpi / 1440; }

using testing::EdgePrint;

class EdgeTable {
 public:
  explicit EdgeTable(testing::PrivateCups* cups) : m_cups(cups) {}

  EdgePrint Print(const EdgeTarget& target, int32_t id, bool text, int32_t left, int32_t top) {
    const TempFolder temp;
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    // The label in the corner of a Letter page, which a print queue prints as it is.
    testing::SetGridSheet(label.stock, {8.5f, 11.0f, 1, 1, 0.0f, 0.0f, 0.0f, kWide / 1440.0f, kHigh / 1440.0f});
    const int32_t side = TwoDimensional(id) ? 1440 : 2880, high = TwoDimensional(id) ? 1440 : 720;
    auto o = NewSymbol(id, side, high);
    o->hrShowText = text ? 1 : 0;
    o->left = left, o->top = top;
    label.objects.push_back(std::move(o));
    EdgePrint printed;
    if (target.queue.empty()) {
      const testing::LabelPdf job{
          .ending = testing::RunProgramHere(
              temp, {"-p", testing::WriteLabelFile(temp, label), "-ff=" + (temp / "label.pdf")}, temp / "no-cups.sock"),
          .pdf = temp / "label.pdf"};
      printed.ending = job.ending;
      if (printed.ending.exitCode == 0)
        printed.ink = testing::InkOf(job.SharpCorner(target.readDpi, CornerDots(kWide, target.readDpi),
                                                     CornerDots(kHigh, target.readDpi)));
      return printed;
    }
    printed.ending = testing::RunProgramHere(
        temp, {"-p", testing::WriteLabelFile(temp, label), "-printer=" + target.queue}, m_cups->Server());
    if (printed.ending.exitCode != 0) return printed;
    // A refused print leaves a job it cancelled before sending anything: the newest job is this print's.
    if (const int state = m_cups->WaitForJob(m_cups->LastJobOf(target.queue)); state != IPP_JSTATE_COMPLETED)
      testing::SweepFaults() += "the print's job ended in state " + std::to_string(state) + "\n";
    const std::string out = m_cups->QueuePdfPath(target.queue);
    printed.ink = testing::InkOf(testing::RasterisePdfCornerWithoutSmoothing(
        out, target.readDpi, CornerDots(kWide, target.readDpi), CornerDots(kHigh, target.readDpi)));
    std::filesystem::remove(out);
    return printed;
  }

  // One symbology with its text shown or hidden on one target, swept in a process of its own: the object with
  // room around it, then at each edge.
  testing::ForkedSweep Sweep(const EdgeTarget& target, int32_t id, bool text, const std::string& path) {
    return {Name(target, id, text),
            [target](const testing::EdgePrinter& print) {
              const EdgePrint room = print(kRoomLeft, kRoomTop);
              // A sample its symbology refuses is refused wherever it stands.
              if (room.ending.exitCode != 0 || room.ink.Empty()) return;
              testing::SweepEdges({room.ink, kRoomLeft, kRoomTop, kWide, kHigh, target.dpi, target.readDpi}, print,
                                  "Zentagra: Nothing was printed: Label 1, barcode \"B1\": the barcode would be cut "
                                  "off at the label's ");
            },
            [this, target, id, text](int32_t left, int32_t top) { return Print(target, id, text, left, top); },
            path};
  }

 private:
  static constexpr int32_t kRoomLeft = 720, kRoomTop = -2880;
  static std::string Name(const EdgeTarget& target, int32_t id, bool text) {
    return Symbologies().Find(id)->keyName + (text ? " with its text" : " without text") + " on " +
           (target.queue.empty() ? std::string("a file") : target.queue);
  }
  testing::PrivateCups* m_cups;
};

TEST(BarcodeEdgeTable, EverySymbologyIsRefusedExactlyWhenTheEdgesWouldCutItsPrintedInk) {
  EdgeTable table(nullptr);
  const EdgeTarget file{"", 300, 600};
  const TempFolder temp;
  std::vector<testing::ForkedSweep> sweeps;
  for (int32_t id = 0; id < kSymbologyCount; ++id)
    for (bool text : {true, false})
      if (!text || !TwoDimensional(id))
        sweeps.push_back(table.Sweep(file, id, text, temp / (std::to_string(id) + (text ? "-text" : "") + ".prints")));
  // A few at a time: each makes nine prints.
  testing::SweepEachInAProcessOfItsOwn(sweeps, 8);
}

TEST(BarcodeEdgeTable, OnQueuesOfTheirOwnResolutionTheEdgesJudgeThePrintedInk) {
  if (!testing::PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed (tools/install-deps)";
  testing::PrivateCups cups;
  ASSERT_TRUE(cups.Start()) << cups.Error();
  const TempFolder temp;
  EdgeTable table(&cups);
  std::vector<EdgeTarget> targets;
  for (int dpi : {203, 300, 600}) {
    const std::string queue = "dpi" + std::to_string(dpi);
    ASSERT_TRUE(cups.AddPdfQueueAt(queue, dpi));
    targets.push_back({queue, dpi, dpi});
  }
  // Each queue writes one file: its jobs one after another, in a process of the queue's own.
  std::vector<std::pair<pid_t, std::vector<testing::ForkedSweep>>> started;
  for (const EdgeTarget& target : targets) {
    std::vector<testing::ForkedSweep> sweeps;
    for (int32_t id : {kSymCode128, kSymEAN13, kSymDataBar14, kSymDataBarStacked, kSymQRCode})
      sweeps.push_back(
          table.Sweep(target, id, !TwoDimensional(id), temp / (target.queue + "-" + std::to_string(id) + ".prints")));
    started.emplace_back(testing::StartSweeps(sweeps), sweeps);
  }
  for (const auto& [pid, sweeps] : started) testing::CheckSweeps(pid, sweeps);
}

}  // namespace
}  // namespace zt
