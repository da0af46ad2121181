// Where a label's edges cut a text is read from the print itself: each kind of text (wrapped, stretched, turned,
// circular, right-to-left) is printed as `zentagra -p` prints it (the program's entry, in a process of the kind's
// own) with room around it and its ink found on the page; then it is moved so that its ink stands 1.5 dots of the
// 300 dpi target inside each edge (it prints, its ink as with room) and 3 dots past it (the job prints nothing and
// names the text and that edge). The check reads the text as
// the page lays it out, so it refuses no text that prints whole and passes none that the edge cuts.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/label_edge_sweep_testing.h"
#include "app/label_pdf_testing.h"
#include "app/program_entry_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "render/label_refusal.h"
#include "testsupport/decode.h"

namespace zt {
namespace {

using testing::TempFolder;

constexpr int32_t kWide = 5760, kHigh = 5760;  // 4 in by 4 in
constexpr int kJudgedDpi = 300, kReadDpi = 600;

struct TextKind {
  const char* name;
  const char* letters;  // the text as the refusal quotes it
  int32_t fitMode;      // 0 stretched, 1 wrapped, 2 circular
  int32_t rotation;
  int32_t wide, high;   // its box, twips
};

const TextKind kKinds[] = {
    {"wrapped", "Lot 4711 North", 1, 0, 3400, 600},
    {"stretched", "Lot 4711 North", 0, 0, 2400, 500},
    {"turned 90", "Lot 4711 North", 1, 90, 500, 1800},
    {"turned 270", "Lot 4711 North", 1, 270, 500, 1800},
    {"circular", "Lot 4711 North", 2, 0, 1200, 1200},
    {"Hebrew, wrapped", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 4711", 1, 0, 3400, 600},
};

std::unique_ptr<CLabelObject> Text(const TextKind& kind, int32_t left, int32_t top) {
  auto o = std::make_unique<CLabelObject>();
  o->kind = kindText;
  o->textFitMode = kind.fitMode, o->wordWrap = 1;
  o->plainText = kind.letters;
  // The letters as RTF: Unicode escapes for what is beyond ASCII.
  std::string rtf;
  for (size_t i = 0; kind.letters[i];) {
    const auto c = static_cast<unsigned char>(kind.letters[i]);
    if (c < 0x80) {
      rtf += char(c), ++i;
      continue;
    }
    const unsigned code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(kind.letters[i + 1]) & 0x3F);
    rtf += "\\u" + std::to_string(code) + "?";
    i += 2;
  }
  o->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\f0\\fs32 " + rtf + "\\par}";
  o->textLayoutOption2 = 140;
  o->left = left, o->top = top, o->width = kind.wide, o->height = kind.rotation ? kind.high : -kind.high;
  if (kind.rotation) {
    // As the Rotation page leaves it: the box turned, the text's own size kept.
    o->rotation = o->rotationChoice = kind.rotation;
    o->unrotatedWidth = kind.high, o->unrotatedHeight = kind.wide;
    o->rotationLayoutValue = kind.wide, o->referenceHeight = kind.high;
  }
  return o;
}

using testing::EdgePrint;

EdgePrint Print(const TextKind& kind, int32_t left, int32_t top) {
  const TempFolder temp;
  LabelState label = testing::PromptItemLabel();
  label.objects.clear();
  testing::SetGridSheet(label.stock, {kWide / 1440.0f, kHigh / 1440.0f, 1, 1, 0.0f, 0.0f, 0.0f, kWide / 1440.0f,
                                      kHigh / 1440.0f});
  label.objects.push_back(Text(kind, left, top));
  const testing::LabelPdf printed{
      .ending = testing::RunProgramHere(
          temp, {"-p", testing::WriteLabelFile(temp, label), "-ff=" + (temp / "label.pdf")}, temp / "no-cups.sock"),
      .pdf = temp / "label.pdf"};
  EdgePrint result{printed.ending, {}};
  if (printed.Printed()) result.ink = testing::InkOf(printed.SharpPage(kReadDpi));
  return result;
}

// The kind of text with room around it, then at each edge, swept in a process of its own.
testing::ForkedSweep Sweep(const TextKind& kind, const std::string& path) {
  return {kind.name,
          [&kind](const testing::EdgePrinter& print) {
            constexpr int32_t kRoomLeft = 2000, kRoomTop = -2000;
            const EdgePrint room = print(kRoomLeft, kRoomTop);
            ASSERT_EQ(room.ending.exitCode, 0) << room.ending.standardError;
            ASSERT_FALSE(room.ink.Empty());
            testing::SweepEdges({room.ink, kRoomLeft, kRoomTop, kWide, kHigh, kJudgedDpi, kReadDpi}, print,
                                "Zentagra: Nothing was printed: Label 1, text \"" + std::string(kind.letters) +
                                    "\": the text would be cut off at the label's ");
          },
          [&kind](int32_t left, int32_t top) { return Print(kind, left, top); }, path};
}

TEST(TextEdgeTable, EveryKindOfTextIsRefusedExactlyWhenTheEdgesWouldCutItsPrintedInk) {
  const TempFolder temp;
  std::vector<testing::ForkedSweep> sweeps;
  for (const TextKind& kind : kKinds) sweeps.push_back(Sweep(kind, temp / (std::string(kind.name) + ".prints")));
  testing::SweepEachInAProcessOfItsOwn(sweeps, sweeps.size());
}

// Only letters carry a text's data: a border or a fill flush with an edge (a text stretched to the label) is
// trimmed by that edge as every shape's is, and the text prints; the design view does not cross it out either.
TEST(TextEdgeTable, ABorderOrAFillFlushWithEachEdgeIsTrimmedAndTheLettersPrint) {
  struct Decoration {
    const char* name;
    bool border, blackBox;
  };
  const Decoration kDecorations[] = {{"border", true, false}, {"white on black", false, true}, {"both", true, true}};
  constexpr int32_t kBoxWide = 2880, kBoxHigh = 720;
  struct Flush {
    const char* edge;
    int32_t left, top;
  };
  const Flush kFlush[] = {{"left", 0, -2000},
                          {"right", kWide - kBoxWide, -2000},
                          {"top", 1000, 0},
                          {"bottom", 1000, -(kHigh - kBoxHigh)}};
  for (const Decoration& decoration : kDecorations)
    for (const Flush& flush : kFlush) {
      SCOPED_TRACE(std::string(decoration.name) + " flush with the " + flush.edge + " edge");
      const TempFolder temp;
      LabelState label = testing::PromptItemLabel();
      label.objects.clear();
      testing::SetGridSheet(label.stock, {kWide / 1440.0f, kHigh / 1440.0f, 1, 1, 0.0f, 0.0f, 0.0f,
                                          kWide / 1440.0f, kHigh / 1440.0f});
      std::unique_ptr<CLabelObject> text = Text(kKinds[0], flush.left, flush.top);
      text->width = kBoxWide, text->height = -kBoxHigh;
      text->circularText = decoration.border ? 1 : 0;
      text->textBorderOption1 = 4;
      text->whiteOnBlack = decoration.blackBox ? 1 : 0;
      label.objects.push_back(std::move(text));

      JudgeBarcodesForScreen(label, 1, kJudgedDpi);
      EXPECT_EQ(label.objects[0]->printRefusal, "");

      const testing::LabelPdf printed = testing::PrintLabelToPdf(temp, label);
      if (printed.ending.exitCode != 0) {
        ADD_FAILURE() << printed.ending.standardError;
        continue;
      }
      EXPECT_NE(printed.Text().find("Lot4711North"), std::string::npos) << printed.Text();  // read without blanks
      if (!decoration.blackBox) continue;
      // The black box is printed up to the edge, which trims it.
      const testing::GreyImage page = printed.SharpPage(kReadDpi);
      const testing::InkBox ink = testing::InkOf(page);
      const int last = kWide * kReadDpi / 1440 - 1;
      const std::string edge = flush.edge;
      const int reach = edge == "left" ? ink.left : edge == "top" ? ink.top : edge == "right" ? last - ink.right
                                                                                              : last - ink.bottom;
      EXPECT_LE(reach, 1) << "the ink stops " << reach << " dots short of the edge";
    }
}

// A refusal quotes a text by the letters it prints, whatever its value came from: a field's value is not
// quoted as the RTF it was composed into.
TEST(TextEdgeTable, ARefusedTextIsQuotedByItsLettersOnEveryRoad) {
  struct Road {
    const char* name;
    bool field;
    bool turned;
  };
  const Road kRoads[] = {{"typed", false, false}, {"typed, turned 90", false, true}, {"field", true, false},
                         {"field, turned 90", true, true}};
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    const TempFolder temp;
    LabelState label = testing::PromptItemLabel();
    label.objects.clear();
    testing::SetGridSheet(label.stock, {kWide / 1440.0f, kHigh / 1440.0f, 1, 1, 0.0f, 0.0f, 0.0f, kWide / 1440.0f,
                                        kHigh / 1440.0f});
    const TextKind& kind = road.turned ? kKinds[2] : kKinds[0];
    // Its box half past the right edge.
    std::unique_ptr<CLabelObject> text = Text(kind, kWide - kind.wide / 2, -2000);
    if (road.field) {
      std::ofstream(temp / "items.csv", std::ios::binary) << "Name\r\n\"Lot 4711 North\"\r\n";
      text->dataSource = sourceDatabase;
      text->connection.connectionString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + temp.path() +
                                          ";Extended Properties=\"text;HDR=Yes;\"";
      text->connection.tableName = "items#csv";
      text->connection.fieldTextInUse = 1;
      text->text = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\pard\\f0\\fs32 [[Name]]\\par}";
      text->plainText = "[[Name]]";
    }
    label.objects.push_back(std::move(text));
    const testing::LabelPdf printed = testing::PrintLabelToPdf(temp, label);
    EXPECT_EQ(printed.ending.exitCode, 1);
    const std::string source = road.field ? "Record 1, field \"Name\"" : "Label 1";
    EXPECT_NE(printed.ending.standardError.find(source + ", text \"Lot 4711 North\": the text would be cut off at "
                                                         "the label's right edge: "),
              std::string::npos)
        << printed.ending.standardError;
    EXPECT_EQ(printed.ending.standardError.find("rtf"), std::string::npos) << printed.ending.standardError;
  }
}

}  // namespace
}  // namespace zt
