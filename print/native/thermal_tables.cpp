/*
 * Holds the arithmetic behind the resident fonts: rounding, listed sizes, printer codes and text
 * widths in dots. A width lookup turns a font code into a column, picks the array for the
 * resolution, and gives 0 where either is unknown.
 */
#include "print/native/thermal_tables.h"

#include <cmath>

namespace zt {

int32_t RoundHalfTowardZero(double value) {
  // Works on the absolute value and puts the sign back last, so both signs round alike: -2.6
  // becomes 2.6, then 3, then -3.
  double magnitude = std::fabs(value);
  double whole = std::trunc(magnitude);
  if (magnitude - whole > 0.5) whole += 1.0;
  return static_cast<int32_t>(value < 0 ? -whole : whole);
}

int32_t ResidentFontSize(double directSize, double scaledHeight) {
  if (directSize > 0) return RoundHalfTowardZero(directSize);
  // The factor comes to 0.72, so a height of 56 gives 40.32 and a size of 40.
  if (scaledHeight > 0) return RoundHalfTowardZero(scaledHeight * 1440.0 / 100.0 / 20.0);
  return 0;
}

int32_t GetResidentFontCode(int32_t printerClass, const std::string& name) {
  if (printerClass < 1 || printerClass > 3) return -1;
  static const struct {
    const char* name;
    int32_t code;
  } kCodes[] = {{"Standard", 1},           {"Reduced", 2},           {"Bold", 3},
                {"OCR A", 4},              {"HR1", 5},               {"HR2", 6},
                {"CG Triumvirate Bold", 10}, {"CG Triumvirate", 11}, {"CG Triumvirate 7", 15},
                {"CG Triumvirate 9", 16},  {"CG Triumvirate 11", 17}, {"CG Triumvirate 15", 18},
                {"EFF Swiss Bold", 50}};
  // Matches the whole name, case included.
  for (const auto& entry : kCodes)
    if (name == entry.name) return entry.code;
  return -1;
}

namespace {

// Index into the cell and gap tables: codes 1 to 4 have their own sizes, the rest share one.
int SizeColumn(int32_t code) {
  switch (code) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: case 6: case 10: case 11: case 15: case 16: case 17: case 18: case 50: return 4;
    default: return -1;
  }
}

// Array references fix the length at five, so a table of another length does not compile.
int32_t LookUpDots(int32_t resolution, int32_t code, const int32_t (&at203)[5], const int32_t (&at300)[5]) {
  int column = SizeColumn(code);
  if (column < 0) return 0;
  if (resolution == 203) return at203[column];
  if (resolution == 300) return at300[column];
  return 0;
}

}  // namespace

int32_t GetResidentFontCellDots(int32_t resolution, int32_t code) {
  static const int32_t at203[5] = {14, 7, 24, 14, 14};
  static const int32_t at300[5] = {21, 10, 36, 19, 21};
  return LookUpDots(resolution, code, at203, at300);
}

int32_t GetResidentFontGapDots(int32_t resolution, int32_t code) {
  static const int32_t at203[5] = {3, 1, 3, 3, 3};
  static const int32_t at300[5] = {5, 2, 5, 5, 5};
  return LookUpDots(resolution, code, at203, at300);
}

int32_t GetResidentTextWidthDots(int32_t resolution, int32_t code, int32_t magnification, int32_t count) {
  // Where the cell and gap are 0, as at 192 dots per inch, the width is 0 and text of any length
  // appears to fit.
  return GetResidentFontCellDots(resolution, code) * magnification * count + GetResidentFontGapDots(resolution, code);
}

}  // namespace zt
