// What the design view hands the pages of an object sheet: the arguments of each page's SetObject or
// SetContext and the members the view sets on the page directly. One record serves every page class; a page
// reads the fields its class takes and the others keep their defaults.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CLabelObject;
class CLabelView;
struct LabelState;

struct ObjectPageSetUp {
  // The object the page reads when shown and writes on OK or Apply (for a barcode the working copy).
  CLabelObject* object = nullptr;
  // The measurement unit, for the pages that take one; -1 for the others.
  int32_t unit = -1;
  // The third argument of the dimension, rotation and image pages' SetObject: the text flag, or the image
  // page's hide-data-source flag; the fourth (always 0) of the text page.
  int32_t flag = 0;
  // The number a new prompt name was made with (text, RFID, image and barcode Data pages).
  int32_t promptNumber = 0;
  // Text page and barcode Data page: the view that checks field names and counts prompts; barcode Dimension and
  // Human Readable pages: the view whose thermal tables give the resident sizes and densities.
  CLabelView* view = nullptr;
  // Barcode Data page: the object on the label whose working copy the sheet edits.
  CLabelObject* editedObject = nullptr;
  // Barcode Code Type page: index of the Human Readable page in the sheet, -1 when it has none.
  int32_t humanReadablePage = -1;

  // Font lists of the view (text and Human Readable pages); null where the view has none.
  const std::vector<std::string>* screenFontNames = nullptr;
  const std::vector<std::string>* printerFontNames = nullptr;
  const std::vector<uint8_t>* printerFontPitchFamily = nullptr;
  // Human Readable page: the installed fonts' pitch-and-family bytes, parallel to screenFontNames.
  const std::vector<uint8_t>* screenFontPitchFamily = nullptr;
  // Text page: the installed fonts' character sets, parallel to screenFontNames.
  const std::vector<uint8_t>* screenFontCharsets = nullptr;

  // Members set directly. Dimension page: rotation is edited on its own page; text, RFID and printer-native
  // flags. Rotation page: rectangle and text flags. Text page: printer-native design and RFID capability (1,
  // or 2 for a driver that encodes tags itself). Dimension, Text and Human Readable pages: printer class.
  int32_t rotationOwnPage = 0;
  int32_t textFlag = 0;
  int32_t rectangleFlag = 0;
  int32_t rfidFlag = 0;
  int32_t printerNative = 0;
  int32_t printerClass = 0;
  int32_t nativeDesign = 0;
  int32_t rfidCapability = 0;
  // Image page: the label whose pictures a picture chosen there shares or must fit beside.
  const LabelState* label = nullptr;
};

// The sheet's own set-up (CObjectSheet::Context): the view that runs it and the object its Apply writes into.
struct ObjectSheetContext {
  CLabelView* view = nullptr;
  CLabelObject* object = nullptr;
};

}  // namespace zt
