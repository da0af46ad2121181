/*
 * Answers yes-or-no questions, as 1 or 0, about the fonts and data of one label object or a whole
 * group. The Any and Uses questions share one recursive search that hands each non-group object to
 * a predicate, while the All question recurses on its own.
 */
#include "model/printer_resident_tests.h"

#include <algorithm>
#include <functional>

#include "model/label_object.h"
#include "platform/core/text.h"

namespace zt {

namespace {

// Stops at the first object that satisfies leaf; a group without children answers false, and leaf
// never sees a group.
bool AnyInTree(const CLabelObject& object, const std::function<bool(const CLabelObject&)>& leaf) {
  if (object.kind != kindGroup) return leaf(object);
  return std::any_of(object.children.begin(), object.children.end(),
                     [&](const auto& child) { return child && AnyInTree(*child, leaf); });
}

bool IsFontBarcode(const CLabelObject& o) { return o.kind == kindBarcode && !HasNoHumanReadableText(o.symbology); }

}  // namespace

bool HasNoHumanReadableText(uint32_t symbology) {
  return symbology == 7 || symbology == 27 || symbology == 28 || symbology == 30 || symbology == 35;
}

// Symbologies without human-readable text count here but not in AnyPrinterResident: a printer-font
// barcode of symbology 7 gives 1 here and 0 there.
int32_t AllPrinterResident(const CLabelObject& object) {
  if (object.kind != kindGroup)
    return (object.kind == kindText || object.kind == kindBarcode) && object.usePrinterFont != 0;
  return std::all_of(object.children.begin(), object.children.end(),
                     [](const auto& child) { return !child || AllPrinterResident(*child); });
}

int32_t AnyPrinterResident(const CLabelObject& object) {
  return AnyInTree(
      object, [](const CLabelObject& o) { return o.usePrinterFont != 0 && (o.kind == kindText || IsFontBarcode(o)); });
}

int32_t AnyWindowsRendered(const CLabelObject& object) {
  return AnyInTree(
      object, [](const CLabelObject& o) { return o.usePrinterFont == 0 && (o.kind == kindText || IsFontBarcode(o)); });
}

int32_t UsesOcrPrinterFont(const CLabelObject& object) {
  return AnyInTree(object, [](const CLabelObject& o) {
    if (o.usePrinterFont == 0) return false;
    // Case matters for a text's face but not for a barcode's: "ocr-a" matches only on a barcode.
    if (o.kind == kindText) return o.textFont.GetFaceName().find("OCR") != std::string::npos;
    return IsFontBarcode(o) && MakeUpper(o.hrFont.GetFaceName()).find("OCR") != std::string::npos;
  });
}

int32_t AnyDatabaseFieldLinked(const CLabelObject& object) {
  // A positive databaseOption on an object with another data source does not count.
  return AnyInTree(object, [](const CLabelObject& o) { return o.dataSource == sourceDatabase && o.databaseOption > 0; });
}

int32_t UsesMissingPrinterFont(const CLabelObject& object, const std::vector<std::string>& fonts) {
  return AnyInTree(object, [&](const CLabelObject& o) {
    if (o.kind != kindText || o.usePrinterFont == 0) return false;
    return fonts.empty() || std::find(fonts.begin(), fonts.end(), o.textFont.GetFaceName()) == fonts.end();
  });
}

}  // namespace zt
