// The margins command: what the dialog shows for the view's margins, what comes back, and the rounding.
#include "print/margins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/dialog_runner.h"

namespace zt {
namespace {

TEST(Margins, ShownAndReturnedValues) {
  struct Case {
    std::string name;
    int32_t mappingMode;
    int32_t margin;    // the view's left margin
    int32_t shown;     // thousandths of an inch in the dialog
    bool typed;        // the user typed into the edit
    int32_t entered;   // what the edit holds at OK
    int32_t returned;  // the view's margin afterwards
  };
  // Twips 100 is 69.4 thousandths and shows as 70. Left untyped it must come back as 100; typed
  // again, 70 * 1440 / 1000 = 100.8 gives 101. In an unknown mode the dialog shows 0 and the
  // margin stays as it was.
  const std::vector<Case> cases = {
      {"twips 360", kMappingTwips, 360, 250, false, 250, 360},
      {"twips 360 typed again", kMappingTwips, 360, 250, true, 250, 360},
      {"twips 100 untouched", kMappingTwips, 100, 70, false, 70, 100},
      {"twips 100, 70 typed again", kMappingTwips, 100, 70, true, 70, 101},
      {"twips 100, 500 typed", kMappingTwips, 100, 70, true, 500, 720},
      {"twips 100, 504 typed rounds to 500", kMappingTwips, 100, 70, true, 504, 720},
      {"tenths of a millimetre 64", kMappingLoMetric, 64, 250, true, 250, 64},
      {"thousandths 1234", kMappingHiEnglish, 1234, 1230, true, 1230, 1230},
      {"unknown mapping mode", 1, 500, 0, true, 300, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LabelRect view{c.margin, 0, 0, 0};
    MarginsDialog dialog = MarginsForDialog(view, c.mappingMode);
    EXPECT_EQ(dialog.values[MarginsDialog::kLeft], c.shown);
    // The value is stored even when typed is false, so the untouched cases show that the flag, not
    // the number, decides whether the margin is converted back.
    dialog.values[MarginsDialog::kLeft] = c.entered;
    dialog.typed[MarginsDialog::kLeft] = c.typed;
    EXPECT_EQ(MarginsAfterDialog(view, c.mappingMode, dialog).left, c.returned);
  }
}

TEST(Margins, RoundToNearestTenGoesAwayFromZeroAtHalves) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {{15, 20}, {-15, -20}, {14, 10},  {-14, -10},
                                                          {0, 0},   {5, 10},    {-5, -10}, {1234, 1230}};
  for (auto [value, rounded] : cases) EXPECT_EQ(RoundToNearestTen(value), rounded) << value;
  LabelRect r{15, -15, 14, -14};
  RoundRectToTens(r);
  EXPECT_EQ(r, (LabelRect{20, -20, 10, -10}));
  // ScaleRect multiplies by 1000 and divides by 1440: 100 gives 69.4 and so 69, 64 gives 44.4 and
  // so 44. It does not round to tens; that is left to RoundRectToTens.
  LabelRect scaled;
  ScaleRect(scaled, LabelRect{100, 64, -100, 0}, 1000, 1440);
  EXPECT_EQ(scaled, (LabelRect{69, 44, -69, 0}));
}

TEST(Margins, OkWritesTheLabelCancelLeavesIt) {
  for (bool ok : {true, false}) {
    LabelState label;
    label.mappingMode = kMappingTwips;
    label.margins = LabelRect{360, 100, 720, 1440};
    // The callback plays the user: it edits the dialog, and its result means OK (true) or Cancel
    // (false).
    CScopedDialogRunner<MarginsDialog> runner([&](MarginsDialog& d) {
      EXPECT_EQ(d.values, (std::array<int32_t, 4>{250, 70, 500, 1000}));
      d.values[MarginsDialog::kRight] = 750;
      d.typed[MarginsDialog::kRight] = true;
      return ok;
    });
    EXPECT_EQ(RunMargins(label), ok);
    // Only the third margin was typed: 750 * 1440 / 1000 = 1080. The 100 was shown as 70 but not
    // typed, so it stays 100 and does not become 101.
    EXPECT_EQ(label.margins, ok ? (LabelRect{360, 100, 1080, 1440}) : (LabelRect{360, 100, 720, 1440}));
  }
}

}  // namespace
}  // namespace zt
