// The object items of the toolbox as data: for each item code the kind of object it makes, its box and the
// settings the new object starts with. What does not fit a column is a named particular of the row.
#pragma once

#include <cstdint>

namespace zt {

// An image whose file dialog starts in the sign headers folder; it becomes an image once a file is loaded.
inline constexpr int32_t kKindSignHeader = 100;

enum class RowBox : uint8_t {
  byCode,          // (x, y) to (x + w, y + h), the box of the item's code
  image,           // 2160 by 2160
  horizontalLine,  // (x, y) to (x + 2160, y)
  verticalLine,    // (x, y - 864) to (x, y + 864)
};

// How a database field from the popup menu enters the object.
enum class RowBinding : uint8_t {
  none,
  textPattern,  // in place of the sample "Text" before the size control word
  sample,       // in place of the row's sample
};

enum class RowExtra : uint8_t {
  none,
  roundCorners,
  lineOrientation,  // value: the orientation
  circularText,
  international,
  linkedField,
  rfid,
  printerFonts,
  whiteOnBlack,
  textBorders,
  fim,
  polygon,
  currency,
  micr,
  cmc7,
  ocr,  // value: the OCR font kind
  arrow,
  pickList,
  itf,  // value: the bearer-bar type
  gs1,
  linkedBarcode,
  circularI2of5,
};

struct ToolboxItemRow {
  int32_t code = 0;
  int32_t kind = 0;  // LabelObjectKind, or kKindSignHeader
  RowBox box = RowBox::byCode;
  int32_t imageFolder = 0;
  bool shape = false;      // the shape defaults, with value as the fill style
  int32_t symbology = -1;  // a barcode start: symbology, its copy, the four flags and the sample data
  int32_t layout = -1, wordWrap = -1, fit = -1, autoWrap = -1;
  int32_t rotation = -1;  // requested rotation, with the rotation 0
  bool body = false;      // the body and template are written in font at halfPoints with the sample
  const char* font = "Arial";
  int32_t halfPoints = 32;
  const char* sample = nullptr;
  uint32_t sampleId = 0;  // the sample from the string table
  bool plain = false;     // plain text := the sample
  int32_t secondFontHeight = 0;
  bool nativeText = false;  // the printer-resident text of printer-native design
  RowBinding binding = RowBinding::none;
  bool normalizeText = false, normalizeObject = false;
  RowExtra extra = RowExtra::none;
  int32_t value = 0;
  const char* data = nullptr;
};

// The row of an object item code; null for a code without an item.
const ToolboxItemRow* FindToolboxItemRow(int32_t code);

}  // namespace zt
