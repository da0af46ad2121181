// The resident font sizes a printer of the program's own family offers: a wanted size snaps to one of them.
#pragma once

#include <cstdint>

namespace zt {

class CLabelObject;
class CThermalPrinterTables;

// For a text in a printer font (its face is the text font's): the listed size of the printer class and that
// font that is the last not above wanted (points), else the first listed; wanted itself for any other object
// and when the printer lists no sizes for the font.
int32_t SnapToResidentFontSize(const CThermalPrinterTables& tables, int32_t printerClass, const CLabelObject& object,
                               int32_t wanted);

}  // namespace zt
