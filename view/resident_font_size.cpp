/*
 * Looks up the sizes listed for the object's font and picks one by list order, handing the wanted
 * size back when a guard or an empty list rules snapping out.
 */
#include "view/resident_font_size.h"

#include <vector>

#include "model/label_object.h"
#include "print/native/thermal_printer_tables.h"

namespace zt {

int32_t SnapToResidentFontSize(const CThermalPrinterTables& tables, int32_t printerClass, const CLabelObject& object,
                               int32_t wanted) {
  const std::string face = object.textFont.GetFaceName();
  if (object.kind != kindText || !object.usePrinterFont || face.empty()) return wanted;
  std::vector<const ResidentFontEntry*> entries;
  tables.GetResidentFontEntries(printerClass, face, &entries);
  if (entries.empty()) return wanted;
  // Later matches overwrite earlier ones, so the result is the largest fitting size only if the
  // list ascends. It stays null when every size is above wanted, as with 5 where the first is 11,
  // and the first entry is used.
  const ResidentFontEntry* chosen = nullptr;
  for (const ResidentFontEntry* entry : entries)
    if (entry->size <= wanted) chosen = entry;
  return (chosen ? chosen : entries.front())->size;
}

}  // namespace zt
