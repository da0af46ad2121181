// The resident font sizes a printer of the program's own family offers: a wanted size snaps to one of them.
#pragma once

#include <cstdint>

namespace zt {

class CLabelObject;
class CThermalPrinterTables;

// The listed size of the object's printer class and resident font that is the last not above wanted (points),
// else the first listed; wanted itself when the printer lists no sizes for that font.
int32_t SnapToResidentFontSize(const CThermalPrinterTables& tables, const CLabelObject& object, int32_t wanted);

}  // namespace zt
