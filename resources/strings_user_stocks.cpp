// Texts of the user stock manager, its template files and the thermal printer label wizard.
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kUserStockStrings[] = {
    {351, "New Product"},
    {352, "Product List"},
    {353, "NewProduct"},
    {354, "Load Product Template"},
    {471, "Thermal Printer Label Wizard"},
    {673, "%s - Label (%5.2f in x %5.2f in )"},
    {674, "%s - Label (%5.0f mm x %5.0f mm )"},
    {675, "%s - Label (%5.2f cm x %5.2f cm )"},
    {774, "Product Template (*.pdt)|*.pdt|"},
};
}  // namespace

StringBlock UserStockStrings() { return kUserStockStrings; }
