// The designer judges each symbol as the print on its printer would: on a printer of 203 dpi (a queue of a CUPS
// server of the test's own, the machine's default), a Code 128 whose bars are finer than one of its dots, or one
// that sticks out of the label, shows crossed out on the screen, and OK on its Data page tells so (the sheet still
// takes the data); a symbol that prints shows its bars. The built program on the test's display, by keys and
// pointer, read from the screen and from the file it saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "model/label_object.h"
#include "print/print_label_testing.h"
#include "testsupport/file_bytes.h"
#include "testsupport/private_cups.h"
#include "ui/app/designer_program_testing.h"
#include "ui/app/program_driver_testing.h"

namespace zt {
namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr const char* kBarcodeSheet = "Barcode Properties";
// The title of the Data page's messages that let OK go on.
constexpr const char* kNote = "Note";

// The red reference: a rectangle of 720 x 360 twips at (144, -144).
constexpr int kRedLeft = 144, kRedTop = -144, kRedWidth = 720, kRedHeight = 360;

struct Symbol {
  const char* what;
  const char* data;
  double barInches;
  int32_t left, top;
  bool refused;  // on a printer of 203 dpi on a label 4 in wide
};

constexpr int32_t kWidth = 3000, kHeight = -500;
const Symbol kSymbols[] = {
    {"bars of 0.01 in", "FINE-1", 0.01, 144, -720, false},
    {"bars of 0.001 in", "LOT-4711", 0.001, 144, -1440, true},
    // one dot at 300 dpi, less than one at 203: the printer's own dots decide
    {"bars of 0.004 in", "LOT-4712", 0.004, 144, -2160, true},
    {"bars of 0.02 in reaching past the label's right edge", "ZT-2026/Lot 00417abc", 0.02, 144, -2880, true},
};

std::unique_ptr<CLabelObject> Code128(const Symbol& s) {
  auto o = testing::Code128Object(s.left, s.top, kWidth, kHeight, 14, sourceUserInput);
  o->data = s.data;
  o->autoSize = 0;  // the bars as wide as set, whatever the box
  o->moduleWidth = o->moduleWidthShown = s.barInches;
  return o;
}

// Where the label lies on the screen, from the red reference.
struct LabelOnScreen {
  PixelBox red;
  double perTwip = 0;
  std::pair<int, int> At(double x, double y) const {
    return {red.left + int((x - kRedLeft) * perTwip), red.top + int((-y + kRedTop) * perTwip)};
  }
};

// Pixels of the refusal's red (200, 0, 0) over the symbol's box on the screen.
int RefusalRedOver(const ScreenPicture& picture, const LabelOnScreen& label, const Symbol& s) {
  const auto [x0, y0] = label.At(s.left, s.top);
  const auto [x1, y1] = label.At(s.left + kWidth, s.top + kHeight);
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(picture.width, x1); ++x) {
      const uint8_t* p = &picture.rgb[(size_t(y) * picture.width + x) * 3];
      if (std::abs(p[0] - 200) < 24 && p[1] < 24 && p[2] < 24) ++n;
    }
  return n;
}

class DesignerReadability : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateCups::Installed()) GTEST_SKIP() << "CUPS is not installed";
    ASSERT_TRUE(cups.Start()) << cups.Error();
    ASSERT_TRUE(cups.AddPdfQueueAt("dpi203", 203));
    ASSERT_EQ(std::system(("lpadmin -h " + cups.Server() + " -d dpi203 >/dev/null 2>&1").c_str()), 0);
  }
  PrivateCups cups;
};

TEST_F(DesignerReadability, SymbolsThePrintWouldRefuseAreCrossedOutAndTheDataPageSaysSo) {
  ProgramDriver program;
  ASSERT_TRUE(program.Connected()) << "no display";
  program.UsePrinters(cups.Server());
  Designer d(program);
  std::vector<std::unique_ptr<CLabelObject>> objects;
  objects.push_back(RedRectangle(kRedLeft, kRedTop, kRedWidth, -kRedHeight));
  for (const Symbol& s : kSymbols) objects.push_back(Code128(s));
  const std::string path = program.Folder() / "label.lbx";
  testing::WriteBytes(path, LabelOfSize(4, 3, std::move(objects)));
  ASSERT_TRUE(program.Start({path}));
  ASSERT_TRUE(d.StartUp(true));
  const Window main = program.WindowTitled(kMainTitle);
  LabelOnScreen label;
  label.red = AwaitWholeRed(program, main, kRedWidth, kRedHeight);
  ASSERT_FALSE(label.red.Empty()) << "the red reference never showed whole";
  label.perTwip = (label.red.right - label.red.left + 1) / double(kRedWidth);

  // Each symbol as the screen settles on it: crossed out in red where the print would refuse it, else its bars.
  for (const Symbol& s : kSymbols) {
    SCOPED_TRACE(s.what);
    int red = -1;
    EXPECT_TRUE(testing::Eventually([&] {
      red = RefusalRedOver(program.Picture(main), label, s);
      return s.refused ? red > 100 : red == 0;
    })) << red << " pixels of the refusal's red over the symbol";
  }
  program.Picture(main).SavePpm("designer_readability.ppm");

  // OK on the Data page of the symbol too fine for the printer's dots: a note, then the sheet takes the data typed.
  auto openSheet = [&](const Symbol& s) {
    const auto [x, y] = label.At(s.left + 300, s.top + kHeight / 2);
    program.Click(main, x, y);
    program.Keys("Return");
    return d.TakesKeys(kBarcodeSheet);
  };
  ASSERT_TRUE(openSheet(kSymbols[1]));
  program.Keys("ctrl+a");
  program.Type("LOT-4713");
  program.Keys("Return");
  const Window note = program.AwaitWindow(kNote);
  ASSERT_NE(note, 0u) << "OK said nothing of a symbol the print would refuse";
  ASSERT_TRUE(d.Answer(kNote, "Return"));
  ASSERT_TRUE(d.Gone(kBarcodeSheet)) << "the sheet did not take the data after its note";
  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  // And OK on the Data page of the symbol that prints says nothing.
  ASSERT_TRUE(openSheet(kSymbols[0]));
  program.Keys("Return");
  ASSERT_TRUE(d.Gone(kBarcodeSheet)) << "OK on a symbol that prints did not close the sheet";
  EXPECT_EQ(program.WindowTitled(kNote), 0u) << "a note on a symbol that prints";

  ASSERT_TRUE(d.TakesKeys(kMainTitle));
  const auto before = fs::last_write_time(path);
  program.Keys("ctrl+s");
  LabelState saved;
  ASSERT_TRUE(ReadWhenSaved(path, before, saved));
  ASSERT_EQ(saved.objects.size(), 5u);
  EXPECT_EQ(saved.objects[2]->data, "LOT-4713") << "the data typed was not kept";
  EXPECT_NEAR(saved.objects[2]->moduleWidth, 0.001, 1e-6);
  program.Keys("alt+f x");
  if (AwaitMessage(program, main, 5s)) program.Keys("alt+n");
  EXPECT_TRUE(program.AwaitEnd());
}

}  // namespace
}  // namespace zt
