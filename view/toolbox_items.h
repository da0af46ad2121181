// What a toolbox item is when it reaches the design view: a symbology, an object kind or a database field,
// recognised by the item's name, and what the object of an object item starts with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

struct SymbologyTable;

enum ToolboxItemKind : int32_t {
  itemNone = 0,
  itemSymbology = 1,
  itemObject = 2,
  itemDatabaseField = 3,
};

// Codes of the symbology items besides the symbology ids.
inline constexpr int32_t kItemEan99 = -99;
inline constexpr int32_t kItemIsmn = -98;

// The object item codes; the code space overlaps the symbology ids, so the kind travels with the code.
enum ToolboxObjectCode : int32_t {
  itemRectangle = 0,
  itemEllipse = 1,
  itemHorizontalLine = 2,
  itemText = 3,
  itemStretchableText = 4,
  itemCircularText = 5,
  itemRoundRectangle = 6,
  itemVerticalTextUp = 7,
  itemVerticalTextDown = 8,
  itemVerticalLine = 9,
  itemAutofitText = 10,
  itemInternationalText = 11,
  itemItf14 = 12,
  itemScc14 = 13,
  itemScc14Ean128 = 14,
  itemScc14Itf = 15,
  itemSscc18 = 16,
  itemEanUcc14 = 17,
  itemEanUcc14Ean128 = 18,
  itemEanUcc14Itf = 19,
  itemLinkedText = 20,
  itemLinkedBarcode = 21,
  itemRfidField = 22,
  itemPrinterFonts = 23,
  itemFirstRfidKind = 24,  // "SGTIN-64"
  itemLastRfidKind = 38,   // "RAW EPC-96"
  itemIso15693 = 39,
  itemImage = 40,
  itemWhiteOnBlackText = 41,
  itemRfidLogos = 42,
  itemCircularI2of5 = 50,
  itemTextWithBorders = 52,
  itemFimA = 60,
  itemFimD = 63,
  itemGeneralLine = 64,
  itemPolygon = 65,
  itemCurrencyText = 66,
  itemE13b = 67,
  itemPickList = 68,
  itemAutowrapFitText = 69,
  itemFirstOcr = 70,
  itemLastOcr = 78,
  itemCmc7 = 80,
  itemArrow = 81,
  itemSignHeaders = 100,
};

struct ToolboxItem {
  ToolboxItemKind kind = itemNone;
  int32_t code = 0;
  bool operator==(const ToolboxItem&) const = default;
};

// A symbology or object item by its exact (case-sensitive) name: the key names of the symbology table,
// "EAN99" and "ISMN", then the object item names in code order. Nothing recognised gives itemNone.
ToolboxItem RecognizeToolboxItem(std::string_view name, const SymbologyTable& symbologies);
// The code of an object item name, -1 for none.
int32_t ToolboxObjectCodeOf(std::string_view name);
// The object item's name (from the string table where it has an entry); empty for a code without an item.
std::string ToolboxObjectName(int32_t code);
// The RFID items: a label takes one of them by drag and drop.
bool IsRfidToolboxItem(const ToolboxItem& item);

// The default box of a toolbox item, chosen by the code alone whatever the item kind.
struct ToolboxBoxSize {
  int32_t width = 2160, height = 864;
};
ToolboxBoxSize ToolboxBoxOf(int32_t code);

// The text with its first occurrence of pattern replaced; unchanged when pattern does not occur.
std::string ReplaceFirst(std::string replacement, std::string text, std::string pattern);

// The rich text that creation writes: one paragraph of text in the font at the size in half points.
std::string ToolboxRichText(const std::string& font, int32_t halfPoints, const std::string& text);

}  // namespace zt
