/*
 * Connects the names of toolbox items with their codes and supplies the box sizes and rich text
 * used for new objects. A name is tried as a symbology first and as an object item after that, and
 * the resulting kind says which numbering the code belongs to. Object names come from one table
 * that serves both directions, name to code and code to name.
 */
#include "view/toolbox_items.h"

#include "barcode/symbology_table.h"
#include "resources/strings.h"

namespace zt {

namespace {

// An object item's name: its string-table entry where it has one, else the literal.
struct ObjectItemName {
  int32_t code;
  // 0 means that there is no string-table entry; literal must then be set, as NameOf builds a
  // string from it.
  uint32_t stringId;
  const char* literal;
};

// In code order: recognition takes the first match.
constexpr ObjectItemName kObjectItems[] = {
    {0, 476, nullptr},
    {1, 477, nullptr},
    {2, 478, nullptr},
    {3, 479, nullptr},
    {4, 480, nullptr},
    {5, 481, nullptr},
    {6, 482, nullptr},
    {7, 483, nullptr},
    {8, 484, nullptr},
    {9, 485, nullptr},
    {10, 486, nullptr},
    {11, 487, nullptr},
    {12, 0, "ITF14"},
    {13, 0, "SCC-14"},
    {14, 0, "SCC-14 (EAN128)"},
    {15, 0, "SCC-14 (ITF)"},
    {16, 0, "SSCC-18"},
    {17, 0, "EAN-UCC 14"},
    {18, 0, "EAN-UCC 14 (EAN128)"},
    {19, 0, "EAN-UCC 14 (ITF)"},
    {20, 488, nullptr},
    {21, 489, nullptr},
    {22, 0, "RFID FIELD"},
    {23, 0, "PRINTER FONTS"},
    {24, 0, "SGTIN-64"},
    {25, 0, "SSCC-64"},
    {26, 0, "SGLN-64"},
    {27, 0, "GRAI-64"},
    {28, 0, "GIAI-64"},
    {29, 0, "DOD/UID-64"},
    {30, 0, "RAW EPC-64"},
    {31, 0, "SGTIN-96"},
    {32, 0, "SSCC-96"},
    {33, 0, "SGLN-96"},
    {34, 0, "GRAI-96"},
    {35, 0, "GIAI-96"},
    {36, 0, "GID-96"},
    {37, 0, "DOD/UID-96"},
    {38, 0, "RAW EPC-96"},
    {39, 0, "ISO 15693"},
    {40, 851, nullptr},
    {41, 870, nullptr},
    {42, 871, nullptr},
    {50, 0, "CIRCULAR I2OF5"},
    {52, 0, "TEXT WITH BORDERS"},
    {60, 0, "FIM A"},
    {61, 0, "FIM B"},
    {62, 0, "FIM C"},
    {63, 0, "FIM D"},
    {64, 881, nullptr},
    {65, 882, nullptr},
    {66, 883, nullptr},
    {67, 886, nullptr},
    {68, 887, nullptr},
    {69, 888, nullptr},
    {70, 890, nullptr},
    {71, 892, nullptr},
    {72, 893, nullptr},
    {73, 894, nullptr},
    {74, 895, nullptr},
    {75, 891, nullptr},
    {76, 896, nullptr},
    {77, 897, nullptr},
    {78, 898, nullptr},
    {80, 900, nullptr},
    {81, 902, nullptr},
    {100, 904, nullptr},
};

std::string NameOf(const ObjectItemName& item) {
  return item.stringId ? LoadProgramString(item.stringId) : std::string(item.literal);
}

}  // namespace

// Compares exactly, including case, with the names as the string table gives them at the time of
// the call. -1 stands for no match, because 0 is a real item code.
int32_t ToolboxObjectCodeOf(std::string_view name) {
  for (const ObjectItemName& item : kObjectItems)
    if (NameOf(item) == name) return item.code;
  return -1;
}

std::string ToolboxObjectName(int32_t code) {
  for (const ObjectItemName& item : kObjectItems)
    if (item.code == code) return NameOf(item);
  return {};
}

// The order matters: a symbology key name hides an object item of the same name. EAN99 and ISMN
// are checked separately and return codes of their own under the symbology kind.
ToolboxItem RecognizeToolboxItem(std::string_view name, const SymbologyTable& symbologies) {
  const int32_t id = symbologies.IdOfKeyName(name);
  if (id >= 0) return {itemSymbology, id};
  if (name == "EAN99") return {itemSymbology, kItemEan99};
  if (name == "ISMN") return {itemSymbology, kItemIsmn};
  const int32_t code = ToolboxObjectCodeOf(name);
  if (code >= 0) return {itemObject, code};
  return {};
}

// The kind is checked first because a symbology id may equal one of these codes. The plain field
// and ISO 15693 are named on their own, as the range covers only the data kinds between them and
// must leave out the printer fonts item.
bool IsRfidToolboxItem(const ToolboxItem& item) {
  return item.kind == itemObject && (item.code == itemRfidField || item.code == itemIso15693 ||
                                     (item.code >= itemFirstRfidKind && item.code <= itemLastRfidKind));
}

// Expects an object item code, not a symbology id. A code without a size here gets the default
// ToolboxBoxSize.
ToolboxBoxSize ToolboxBoxOf(int32_t code) {
  switch (code) {
    case 27:
    case 28:
    case 30:
    case itemPolygon:
      return {1440, 1440};
    case itemCircularI2of5:
      return {1440, 1944};
    case itemAutowrapFitText:
      return {1600, 1440};
    default:
      break;
  }
  if (code >= itemFimA && code <= itemFimD) return {4320, 900};
  if (code >= itemFirstOcr && code <= itemLastOcr) return {4320, 720};
  return {};
}

// Mind the order of the arguments: replacement, text, pattern. Only the first match changes, so
// "b", "aXaX", "X" gives "abaX"; without a match the text comes back as it was.
std::string ReplaceFirst(std::string replacement, std::string text, std::string pattern) {
  const size_t at = text.find(pattern);
  if (at == std::string::npos) return text;
  return text.replace(at, pattern.size(), replacement);
}

std::string ToolboxRichText(const std::string& font, int32_t halfPoints, const std::string& text) {
  // The printer's own font is marked fixed-pitch in the font table.
  const std::string entry =
      font == "Standard" ? "\\fswiss\\fprq1\\fcharset0 Standard;" : "\\fswiss\\fcharset0 " + font + ";";
  // Written both before and after the text. With 32 half points and the sample "Text", the body
  // ends in "Text\fs32\par}", so the sample can be found together with the size word that follows
  // it.
  const std::string size = "\\fs" + std::to_string(halfPoints);
  // The text goes in unchanged, so backslashes and braces in it are read as RTF and must be
  // escaped beforehand if meant literally.
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0" + entry +
         "}}{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1\\pard\\f0" + size + " " + text + size + "\\par}";
}

}  // namespace zt
