#include "render/objects/refusal_line.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Ink in a printer's margin is refused naming the side; where the ink would fit between that side and the one
// across, the line says how far to move it and which way (enough, rounded up to what it shows); where it would
// not, moving it is no answer and none is given.
TEST(RefusalLine, AMarginRefusalSaysHowFarToMoveWhatWouldFit) {
  const PrintableArea area{360, 11880, -15000, -720};  // twips, y up
  const struct {
    InkBox ink;
    const char* said;
  } cases[] = {
      {{200, 3000, -2000, -1000},
       "the text would be cut off at the printer's left margin: 0.11 in of its letters would not print; move it at "
       "least 0.12 in to the right"},
      {{9000, 11900, -2000, -1000},
       "the text would be cut off at the printer's right margin: 0.0139 in of its letters would not print; move it "
       "at least 0.0139 in to the left"},
      {{1000, 3000, -2000, -600},
       "the text would be cut off at the printer's top margin: 0.0833 in of its letters would not print; move it at "
       "least 0.0834 in down"},
      {{1000, 3000, -15100, -14000},
       "the text would be cut off at the printer's bottom margin: 0.0694 in of its letters would not print; move it "
       "at least 0.0695 in up"},
      // Wider than the printer prints: both sides cut, the worse one is named.
      {{100, 12000, -2000, -1000},
       "the text would be cut off at the printer's left margin: 0.18 in of its letters would not print"},
  };
  for (const auto& c : cases) {
    const std::optional<EdgeCut> cut = CutByPrinterMargin(c.ink, area, 7.0);
    ASSERT_TRUE(cut) << c.said;
    EXPECT_EQ(MarginReason("text", *cut, "letters"), c.said);
  }
  EXPECT_FALSE(CutByPrinterMargin({365, 3000, -2000, -1000}, area, 7.0));
}

}  // namespace
}  // namespace zt
