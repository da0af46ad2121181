// The shared enumerations of label objects and lengths.
#pragma once

#include <cstdint>

namespace zt {

// Numeric codes for label object kinds, data sources, counters and length units. Every enumerator
// states its value and every enum is an int32_t, so reordering the lines changes no code. The
// object kinds skip 2 and 6, so they cannot be walked as a gapless range.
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

}  // namespace zt
