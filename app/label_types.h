// The shared enumerations of label objects and lengths.
#pragma once

#include <cstdint>

namespace zt {

// Gives the fixed numbers by which label objects, data sources, counters and units are told apart,
// and converts colours between ARGB and the order files use. The object kinds leave 2 and 6
// unused, so a table indexed by kind needs gaps.
enum LabelObjectKind : int32_t {
  kindRectangle = 0,
  kindEllipse = 1,
  kindLine = 3,
  kindBarcode = 4,
  kindImage = 5,
  kindText = 7,
  kindRfid = 8,
  kindFim = 9,
  kindGroup = 10,
};

enum DataSourceKind : int32_t {
  sourceUserInput = 0,
  sourceDatabase = 1,
  sourceCounter = 2,
  sourcePrompt = 3,
  sourceDate = 4,
  sourceTime = 5,
  sourceLinkedField = 6,
  sourcePickList = 7,
};

enum CounterBase : int32_t {
  baseDecimal = 0,
  baseHexUpper = 1,
  baseHexLower = 2,
  baseOctal = 3,
  baseBinary = 4,
  baseAlphaUpper = 5,
  baseAlphaLower = 6,
  base36Upper = 7,
  base36Lower = 8,
  base34Upper = 9,
  base34Lower = 10,
};

enum CounterPadMode : int32_t {
  padZeros = 0,
  padSpaces = 1,
  padNone = 2,
  padCustom = 3,
};

enum MeasureUnit : int32_t {
  unitInch = 0,
  unitMillimetre = 1,
  unitCentimetre = 2,
};

// Colours are held as opaque ARGB; files store them as 0x00BBGGRR.
constexpr uint32_t MakeArgb(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}
// Swaps red and blue and drops the alpha: 0xFF112233 becomes 0x00332211.
constexpr uint32_t ArgbToColorRef(uint32_t argb) {
  return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}
// Ignores the top byte and makes the colour opaque, so 0x00332211 gives 0xFF112233 again.
constexpr uint32_t ColorRefToArgb(uint32_t colorRef) {
  return MakeArgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

}  // namespace zt
