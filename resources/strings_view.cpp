// Texts of the design view's own dialogs: the spacing and grid options dialogs.
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kViewDialogStrings[] = {
    {202, "Inches"},
    {288, "Divisions Per Inch"},
    {289, "Divisions Per 10 Millimeter"},
    {290, "Divisions Per Centimeter"},
    {665, "Horizontal Spacing"},
    {666, "Vertical Spacing"},
};
}  // namespace

StringBlock ViewDialogStrings() { return kViewDialogStrings; }
