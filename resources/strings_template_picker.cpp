// Texts of the Select Template dialog.
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kTemplatePickerStrings[] = {
    {467, "Default Printer"},
    {468, "Groups"},
    {469, "All Products"},
};
}  // namespace

StringBlock TemplatePickerStrings() { return kTemplatePickerStrings; }
