// Names of the toolbox's object items and the sample texts of the objects they create (Windows-1252).
#include "resources/string_blocks.h"

namespace {
// The ids rise but have gaps, such as the one from 489 to 836, so a position in the table says
// nothing about an id. 836 to 838 repeat the words of 480, 486 and 487 in mixed case; a caller
// that mixes up the two sets still gets a plausible text, only in the wrong case.
const zt::StringEntry kToolboxStrings[] = {
    {476, "RECTANGLE"},
    {477, "ELLIPSE"},
    {478, "HORIZONTAL LINE"},
    {479, "TEXT"},
    {480, "STRETCHABLE TEXT"},
    {481, "CIRCULAR TEXT"},
    {482, "ROUND RECTANGLE"},
    {483, "VERTICAL TEXT (UP)"},
    {484, "VERTICAL TEXT (DOWN)"},
    {485, "VERTICAL LINE"},
    {486, "AUTOFIT TEXT"},
    {487, "INTERNATIONAL TEXT"},
    {488, "LINKED FIELD (TEXT)"},
    {489, "LINKED FIELD (BARCODE)"},
    {836, "Stretchable Text"},
    {837, "Autofit Text"},
    {838, "International Text"},
    {851, "IMAGE"},
    {870, "TEXT (WHITE ON BLACK)"},
    {871, "RFID LOGOS"},
    {881, "GENERAL LINE"},
    {882, "POLYGON"},
    {883, "CURRENCY TEXT"},
    {886, "E13B"},
    {887, "PICK LIST"},
    {888, "AUTOWRAP FIT TEXT"},
    {890, "OCR-A"},
    {891, "OCR-B"},
    {892, "OCR-A I  (OCR-A)"},
    {893, "OCR-A II"},
    {894, "OCR-A III"},
    {895, "OCR-A IV"},
    {896, "OCR-B I  (Recommended)"},
    {897, "OCR-B III (Cash Registers)"},
    {898, "OCR-B IV  (Credit Cards)"},
    {900, "CMC7"},
    {902, "ARROW"},
    {904, "SIGN HEADERS"},
};
}  // namespace

// Hands out the item names and the sample texts together, so a caller must tell them apart by id.
StringBlock ToolboxStrings() { return kToolboxStrings; }
