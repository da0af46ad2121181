/*
 * Holds the starting settings of the toolbox's object items as one table and looks a row up by
 * item code. Most of it is written out row by row, while the RFID, FIM and OCR families are
 * appended by loops because their rows differ in little more than the code. The table is built at
 * the first lookup and not changed afterwards, so callers share the same rows. Nothing here
 * creates an object: a row only describes one.
 */
#include "view/toolbox_item_rows.h"

#include <vector>

#include "model/label_types.h"
#include "view/toolbox_items.h"

namespace zt {

namespace {

// Builds the rows in the order written, with the three families at the end, so the result is not
// sorted by code. Each code should appear once, since the lookup stops at the first match.
std::vector<ToolboxItemRow> BuildRows() {
  using B = RowBox;
  using X = RowExtra;
  using F = RowBinding;
  // Columns left out keep the defaults of ToolboxItemRow, and those given must follow the order of
  // its fields, or the initialisers do not compile. Rows with sampleId carry a string-table id, so
  // building the table loads no text. Codes 13 and 17, 14 and 18, and 15 and 19 are equal pairs
  // apart from the code. The gs1 data 1061414154321 is the itf data 10614141543219 without its
  // last digit, the GS1 check digit: the weighted sum is 81, and 9 brings it to 90.
  std::vector<ToolboxItemRow> rows = {
      {.code = 0, .kind = kindRectangle, .shape = true},
      {.code = 1, .kind = kindEllipse, .shape = true},
      {.code = 2, .kind = kindLine, .box = B::horizontalLine, .extra = X::lineOrientation, .value = 1},
      {.code = 3,
       .kind = kindText,
       .layout = 1,
       .wordWrap = 1,
       .nativeText = true,
       .binding = F::textPattern,
       .normalizeText = true},
      {.code = 4,
       .kind = kindText,
       .layout = 0,
       .body = true,
       .sampleId = 836,
       .nativeText = true,
       .binding = F::sample,
       .normalizeText = true},
      {.code = 5,
       .kind = kindText,
       .layout = 2,
       .sample = "Circular Text",
       .plain = true,
       .normalizeText = true,
       .extra = X::circularText},
      {.code = 6, .kind = kindRectangle, .shape = true, .extra = X::roundCorners},
      {.code = 7,
       .kind = kindText,
       .layout = 1,
       .rotation = 90,
       .body = true,
       .sample = "Vertical Text",
       .plain = true,
       .normalizeText = true,
       .normalizeObject = true},
      {.code = 8,
       .kind = kindText,
       .layout = 1,
       .rotation = 270,
       .body = true,
       .sample = "Vertical Text",
       .plain = true,
       .normalizeText = true,
       .normalizeObject = true},
      {.code = 9, .kind = kindLine, .box = B::verticalLine, .extra = X::lineOrientation, .value = 2},
      {.code = 10,
       .kind = kindText,
       .layout = 0,
       .fit = 1,
       .body = true,
       .sampleId = 837,
       .binding = F::sample,
       .normalizeText = true,
       .normalizeObject = true},
      {.code = 11,
       .kind = kindText,
       .layout = 0,
       .body = true,
       .sampleId = 838,
       .normalizeText = true,
       .extra = X::international},
      {.code = 12, .kind = kindBarcode, .symbology = 19, .extra = X::itf, .value = 1, .data = "09312345678907"},
      {.code = 13, .kind = kindBarcode, .symbology = 19, .extra = X::itf, .value = 2, .data = "10614141543219"},
      {.code = 14, .kind = kindBarcode, .symbology = 11, .extra = X::gs1, .data = "1061414154321"},
      {.code = 15, .kind = kindBarcode, .symbology = 19, .extra = X::itf, .value = 1, .data = "10614141543219"},
      {.code = 16, .kind = kindBarcode, .symbology = 11, .extra = X::gs1, .data = "00614141123456789"},
      {.code = 17, .kind = kindBarcode, .symbology = 19, .extra = X::itf, .value = 2, .data = "10614141543219"},
      {.code = 18, .kind = kindBarcode, .symbology = 11, .extra = X::gs1, .data = "1061414154321"},
      {.code = 19, .kind = kindBarcode, .symbology = 19, .extra = X::itf, .value = 1, .data = "10614141543219"},
      {.code = 20,
       .kind = kindText,
       .layout = 0,
       .fit = 1,
       .body = true,
       .sampleId = 837,
       .normalizeText = true,
       .normalizeObject = true,
       .extra = X::linkedField},
      {.code = 21, .kind = kindBarcode, .symbology = 16, .extra = X::linkedBarcode},
      {.code = 23,
       .kind = kindText,
       .layout = 0,
       .body = true,
       .sample = "12345678",
       .plain = true,
       .normalizeText = true,
       .normalizeObject = true,
       .extra = X::printerFonts},
      {.code = 40, .kind = kindImage, .box = B::image, .imageFolder = 1},
      {.code = 41,
       .kind = kindText,
       .layout = 1,
       .wordWrap = 1,
       .nativeText = true,
       .binding = F::textPattern,
       .normalizeText = true,
       .extra = X::whiteOnBlack},
      {.code = 42, .kind = kindImage, .box = B::image, .imageFolder = 2},
      {.code = 50, .kind = kindBarcode, .symbology = 19, .binding = F::sample, .extra = X::circularI2of5},
      {.code = 52,
       .kind = kindText,
       .layout = 1,
       .wordWrap = 1,
       .binding = F::textPattern,
       .normalizeText = true,
       .extra = X::textBorders},
      {.code = 64, .kind = kindLine},
      {.code = 65, .kind = kindEllipse, .shape = true, .extra = X::polygon},
      {.code = 66,
       .kind = kindText,
       .layout = 1,
       .wordWrap = 1,
       .body = true,
       .sample = "10",
       .plain = true,
       .normalizeText = true,
       .extra = X::currency},
      {.code = 67,
       .kind = kindText,
       .layout = 1,
       .wordWrap = 1,
       .body = true,
       .font = "MVMICR",
       .halfPoints = 28,
       .sample = "#123456# !10 8000056! 981537461003#",
       .plain = true,
       .secondFontHeight = 14,
       .normalizeText = true,
       .extra = X::micr},
      {.code = 68, .kind = kindText, .normalizeText = true, .extra = X::pickList},
      {.code = 69,
       .kind = kindText,
       .layout = 0,
       .fit = 1,
       .autoWrap = 1,
       .body = true,
       .sample = "Autowrap Fitting Text",
       .binding = F::sample,
       .normalizeText = true,
       .normalizeObject = true},
      {.code = 80,
       .kind = kindText,
       .layout = 1,
       .wordWrap = 1,
       .body = true,
       .font = "MorvCMC7",
       .halfPoints = 24,
       .sample = "\"1234567 \"095012345678%1234567!",
       .plain = true,
       .secondFontHeight = 12,
       .normalizeText = true,
       .extra = X::cmc7},
      {.code = 81, .kind = kindRectangle, .shape = true, .extra = X::arrow, .value = 1},
      {.code = 100, .kind = kKindSignHeader, .box = B::image, .imageFolder = 1},
  };
  // The RFID items: the plain field and the fifteen data kinds, then ISO 15693.
  for (int32_t code = itemRfidField; code <= itemIso15693; ++code) {
    // The printer fonts item lies inside this range of codes but has its own row above. A second
    // row would never be found.
    if (code == itemPrinterFonts) continue;
    // All of these start as the same text-like row with a sample; only the plain field goes
    // without the rfid particular.
    rows.push_back({.code = code,
                    .kind = kindRfid,
                    .layout = 1,
                    .rotation = 0,
                    .body = true,
                    .sample = "12345678",
                    .plain = true,
                    .normalizeText = true,
                    .normalizeObject = true,
                    .extra = code == itemRfidField ? X::none : X::rfid});
  }
  // The four rows are alike but for the code, which is thus the only thing that tells one FIM from
  // another.
  for (int32_t code = itemFimA; code <= itemFimD; ++code)
    rows.push_back({.code = code, .kind = kindFim, .extra = X::fim});
  // Runs parallel to kOcrKinds: entry i of both belongs to the code itemFirstOcr + i. A new OCR
  // code needs an entry in each array at the same place, or the loop reads past their ends.
  static constexpr const char* kOcrFonts[] = {"ocra", "ocraI", "ocraII",  "ocraIII", "ocraIV",
                                              "OCRB", "OCRBI", "OCRBIII", "OCRBIV"};
  // The numbers are not consecutive, so they cannot be worked out from the index: entry 4 is 14
  // and entry 5 is 20.
  static constexpr int32_t kOcrKinds[] = {1, 11, 12, 13, 14, 20, 21, 23, 24};
  for (int32_t code = itemFirstOcr; code <= itemLastOcr; ++code) {
    const int32_t i = code - itemFirstOcr;
    // halfPoints counts half points, so 18 is a 9 point font, and secondFontHeight repeats that
    // size in whole points. The MICR and CMC7 rows keep the same relation, 28 with 14 and 24 with
    // 12. Code 77 alone gets a sample of digits without the letters.
    rows.push_back({.code = code,
                    .kind = kindText,
                    .layout = 1,
                    .wordWrap = 1,
                    .body = true,
                    .font = kOcrFonts[i],
                    .halfPoints = 18,
                    .sample = code == 77 ? "1234567890" : "OCR 1234567890",
                    .plain = true,
                    .secondFontHeight = 9,
                    .normalizeText = true,
                    .extra = X::ocr,
                    .value = kOcrKinds[i]});
  }
  return rows;
}

}  // namespace

// A linear search by code, since the codes have gaps and the rows are not in order. Callers must
// be ready for null, which a code without a row gives.
const ToolboxItemRow* FindToolboxItemRow(int32_t code) {
  // Built once, at the first call, and const from then on, so the returned pointers stay good
  // while the program runs. The texts in the rows are string literals and need no owner.
  static const std::vector<ToolboxItemRow> rows = BuildRows();
  for (const ToolboxItemRow& row : rows)
    if (row.code == code) return &row;
  return nullptr;
}

}  // namespace zt
