/*
 * Converts page margins between the view's units and thousandths of an inch, and runs the dialog
 * that edits them. MarginsForDialog scales and rounds the values for display, the dialog marks the
 * sides that were typed into, and MarginsAfterDialog scales those back. RunMargins ties the two
 * together and writes to the label only after OK.
 */
#include "print/margins.h"

#include <cstdio>

#include "platform/core/mul_div.h"
#include "platform/framework/dialog_runner.h"
#include "platform/printing/paper_table.h"
#include "platform/printing/printer_settings.h"
#include "print/print_job_host.h"

namespace zt {
namespace {

// Gives the fraction for one direction; the other direction is its reciprocal. An inch is 1440
// twips or 254 tenths of a millimetre, so 720 twips show as 500. For other modes the outputs are
// left unset.
bool Factors(int32_t mappingMode, bool toDialog, int32_t* multiplier, int32_t* divisor) {
  switch (mappingMode) {
    case kMappingTwips:
      *multiplier = toDialog ? 1000 : 1440, *divisor = toDialog ? 1440 : 1000;
      return true;
    case kMappingLoMetric:
      *multiplier = toDialog ? 1000 : 254, *divisor = toDialog ? 254 : 1000;
      return true;
    case kMappingHiEnglish:
      *multiplier = *divisor = 1000;
      return true;
    default:
      return false;
  }
}

// The order must match MarginsDialog::Side, which indexes both values and typed.
std::array<int32_t, 4> Sides(const LabelRect& r) { return {r.left, r.top, r.right, r.bottom}; }
LabelRect FromSides(const std::array<int32_t, 4>& s) { return {s[0], s[1], s[2], s[3]}; }

// Paper missing from the table is described by its size, held in tenths of a millimetre: 2100 by
// 2970 reads "210.0 x 297.0 mm".
std::string PaperText(const PrinterSettings& printer) {
  if (const StandardPaper* paper = FindStandardPaper(printer.paperSize)) return paper->name;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f x %.1f mm", printer.paperWidth / 10.0, printer.paperLength / 10.0);
  return text;
}

}  // namespace

int32_t RoundToNearestTen(int32_t value) {
  // The remainder takes the sign of the value, hence the two tests below: -17 leaves -7, becomes
  // -10, then -20.
  const int32_t r = value % 10;
  value -= r;
  if (r >= 5) value += 10;
  if (r <= -5) value -= 10;
  return value;
}

void RoundRectToTens(LabelRect& rect) {
  rect.left = RoundToNearestTen(rect.left);
  rect.right = RoundToNearestTen(rect.right);
  rect.top = RoundToNearestTen(rect.top);
  rect.bottom = RoundToNearestTen(rect.bottom);
}

void ScaleRect(LabelRect& destination, const LabelRect& source, int32_t multiplier, int32_t divisor) {
  destination.left = MulDiv(source.left, multiplier, divisor);
  destination.top = MulDiv(source.top, multiplier, divisor);
  destination.right = MulDiv(source.right, multiplier, divisor);
  destination.bottom = MulDiv(source.bottom, multiplier, divisor);
}

MarginsDialog MarginsForDialog(const LabelRect& margins, int32_t mappingMode) {
  MarginsDialog dialog;
  LabelRect shown;
  int32_t multiplier = 0, divisor = 0;
  if (Factors(mappingMode, true, &multiplier, &divisor)) ScaleRect(shown, margins, multiplier, divisor);
  RoundRectToTens(shown);
  dialog.values = Sides(shown);
  return dialog;
}

LabelRect MarginsAfterDialog(const LabelRect& margins, int32_t mappingMode, const MarginsDialog& dialog) {
  int32_t multiplier = 0, divisor = 0;
  if (!Factors(mappingMode, false, &multiplier, &divisor)) return margins;
  LabelRect typed = FromSides(dialog.values);
  RoundRectToTens(typed);
  LabelRect converted;
  ScaleRect(converted, typed, multiplier, divisor);
  // A margin the user did not touch would come back moved by the rounding to tens: it keeps its value.
  std::array<int32_t, 4> result = Sides(margins);
  const std::array<int32_t, 4> back = Sides(converted);
  // For example, 700 twips show as 490, which converts back to 706; unless that side was typed
  // into, 700 stays.
  for (int side = 0; side < 4; ++side)
    if (dialog.typed[side]) result[side] = back[side];
  return FromSides(result);
}

bool RunMargins(LabelState& label) {
  MarginsDialog dialog = MarginsForDialog(label.margins, label.mappingMode);
  PrinterSettings printer;
  // The printer details are for display only; without a host or a current printer they stay empty
  // and the margins can still be edited.
  if (PrintJobHost* host = CurrentPrintJobHost(); host && host->CurrentPrinterDefaults(&printer)) {
    dialog.printer = printer.deviceName;
    dialog.orientation = printer.orientation == PrinterSettings::kLandscape ? "Landscape" : "Portrait";
    dialog.paper = PaperText(printer);
  }
  if (!RunDialog(dialog)) return false;
  label.margins = MarginsAfterDialog(label.margins, label.mappingMode, dialog);
  return true;
}

}  // namespace zt
