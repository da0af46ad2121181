// Where a label's edges cut a text is read from the print itself: each kind of text (wrapped, stretched, turned,
// circular, right-to-left) is printed by `zentagra -p` with room around it and its ink found on the page; then it
// is moved so that its ink stands 1.5 dots of the 300 dpi target inside each edge (it prints, its ink as with
// room) and 3 dots past it (the job prints nothing and names the text and that edge). The check reads the text as
// the page lays it out, so it refuses no text that prints whole and passes none that the edge cuts.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/label_edge_sweep_testing.h"
#include "app/label_pdf_testing.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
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
  const testing::LabelPdf printed = testing::PrintLabelToPdf(temp, label);
  EdgePrint result{printed.ending, {}};
  if (printed.Printed()) result.ink = testing::InkOf(printed.SharpPage(kReadDpi));
  return result;
}

void Sweep(const TextKind& kind) {
  SCOPED_TRACE(kind.name);
  constexpr int32_t kRoomLeft = 2000, kRoomTop = -2000;
  const EdgePrint room = Print(kind, kRoomLeft, kRoomTop);
  ASSERT_EQ(room.ending.exitCode, 0) << room.ending.standardError;
  ASSERT_FALSE(room.ink.Empty());
  testing::SweepEdges({room.ink, kRoomLeft, kRoomTop, kWide, kHigh, kJudgedDpi, kReadDpi},
                      [&](int32_t left, int32_t top) { return Print(kind, left, top); },
                      "Zentagra: Nothing was printed: Label 1, text \"" + std::string(kind.letters) +
                          "\": the text would be cut off at the label's ");
}

TEST(TextEdgeTable, EveryKindOfTextIsRefusedExactlyWhenTheEdgesWouldCutItsPrintedInk) {
  std::vector<std::future<void>> sweeps;
  for (const TextKind& kind : kKinds) sweeps.push_back(std::async(std::launch::async, [&kind] { Sweep(kind); }));
  for (auto& s : sweeps) s.get();
}

}  // namespace
}  // namespace zt
