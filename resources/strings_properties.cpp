// Captions of the object property sheets, the item names of the group properties dialog and the RFID data
// encodings (Windows-1252).
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kPropertiesStrings[] = {
    {291, "Barcode"},
    {292, "Rectangle"},
    {293, "Ellipse"},
    {294, "Line"},
    {298, "Image"},
    {300, "Text"},
    {301, "Group"},
    {302, "Object"},
    {341, "Barcode Properties"},
    {342, "Rectangle Properties"},
    {343, "Ellipse Properties"},
    {344, "Image Properties"},
    {345, "Line Properties"},
    {346, "Text Properties"},
    {347, "International Text Properties"},
    {348, "RFID Properties"},
    {668, "Hexadecimal"},
    {669, "Decimal"},
    {670, "Binary"},
    {671, "Text"},
};
}  // namespace

StringBlock PropertiesStrings() { return kPropertiesStrings; }
