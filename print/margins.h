// The margins command of the design view: the view's page margins shown in thousandths of an inch, rounded to
// tens, with the printer, orientation and paper shown fixed; OK converts them back into the view's units.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/label_state.h"

namespace zt {

// Halves go away from zero: 15 -> 20, -15 -> -20, 14 -> 10.
int32_t RoundToNearestTen(int32_t value);
void RoundRectToTens(LabelRect& rect);
// Each member of source times multiplier over divisor, rounded as the window system's MulDiv.
void ScaleRect(LabelRect& destination, const LabelRect& source, int32_t multiplier, int32_t divisor);

inline constexpr int32_t kMappingLoMetric = 2;
inline constexpr int32_t kMappingHiEnglish = 5;
inline constexpr int32_t kMappingTwips = 6;

// The margins dialog: four edits in thousandths of an inch (left, top, right, bottom). The window marks an
// edit as typed into when the user changes it; an edit left alone keeps the view's margin exactly.
struct MarginsDialog {
  enum Side { kLeft, kTop, kRight, kBottom };
  std::array<int32_t, 4> values{};
  std::array<bool, 4> typed{};
  std::string printer, orientation, paper;
};

// The dialog's values for the view's margins (0 for a mapping mode the command does not know).
MarginsDialog MarginsForDialog(const LabelRect& margins, int32_t mappingMode);
// The view's margins after OK: typed values converted back, the others as they were.
LabelRect MarginsAfterDialog(const LabelRect& margins, int32_t mappingMode, const MarginsDialog& dialog);
// Shows the dialog over the label's margins (with the application's current printer); true when OK changed
// the margins' record (the caller lays the page out anew).
bool RunMargins(LabelState& label);

}  // namespace zt
