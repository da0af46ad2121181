#include "view/resident_font_size.h"

#include <vector>

#include "model/label_object.h"
#include "print/native/thermal_printer_tables.h"

namespace zt {

int32_t SnapToResidentFontSize(const CThermalPrinterTables& tables, const CLabelObject& object, int32_t wanted) {
  std::vector<const ResidentFontEntry*> entries;
  tables.GetResidentFontEntries(object.viewValue2 & 0xFF, object.printerFont.GetFaceName(), &entries);
  if (entries.empty()) return wanted;
  const ResidentFontEntry* chosen = nullptr;
  for (const ResidentFontEntry* entry : entries)
    if (entry->size <= wanted) chosen = entry;
  return (chosen ? chosen : entries.front())->size;
}

}  // namespace zt
