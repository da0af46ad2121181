// Texts of the print options sheet, the margins and the printer numbers.
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kPrintOptionStrings[] = {
    {633, "Print Options"},   {775, "No Crop Marks"}, {776, "Dotted Crop Marks"}, {777, "Cross Crop Marks"},
    {778, "Edge Crop Marks"}, {875, "Number"},        {876, "Printer Name"},
};
}  // namespace

StringBlock PrintOptionStrings() { return kPrintOptionStrings; }
