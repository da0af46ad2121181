// Texts of the application's start-up, the rulers' unit captions and the thermal printers' control commands.
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kAppStrings[] = {
    {152, "Failed to create splash screen"},
    {203, "mm"},
    {204, "cm"},
    {314, "FormFeed"},
    {315, "Reset Printer"},
    {316, "PrintConfiguration"},
    {317, "Print Last Error"},
    {318, "Print Test Page"},
    {319, "Resynchronizes Supply"},
    {320, "Custom Command"},
    {321, "Print Dot Pattern Test Label"},
    {322, "Print Configuration and Dot Pattern Label"},
    {456, "in"},
};
}  // namespace

StringBlock AppStrings() { return kAppStrings; }
