// Texts of the tip of the day.
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kTipStrings[] = {
    {1003, "Did you know..."},
    {1004, "Tips file missing:\r\n\r\n%s"},
    {1005, "Welcome"},
};
}  // namespace

StringBlock TipStrings() { return kTipStrings; }
