// Texts of printer-native printing: the Design Preference commands, the native view and Printer Control; and
// the prompt of Prompt One Label, which also says when it can be chosen.
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kNativeStrings[] = {
    {164, "Native View"},
    {165,
     "Setting the Design Preference to High Performance (Native) allows native objects (if supported by the "
     "printer) to be dragged from the toolbox.\n\nDo you want to turn on High Performance Native View as well?\n\n In "
     "this view, you can distinguish between native and graphics objects by their color. A green dot means the "
     "object will be printed as native commands. A blue dot indicates the object will be printed as graphics. The "
     "dot also represents the anchor point of the object."},
    {645, "Cannot send a command more than 3070 characters! Your current command has %d characters"},
    {33028, "WYSIWYG  (Print objects as bitmap)"},
    {33029, "High Performance (Print as native commands if possible, requires GlyphmarkDrivers)"},
    {33030, "Ask for the prompt values of each label as it prints (only with one label per sheet)"},
    {33032, "High Performance (Use bitmap caching, requires GlyphmarkDrivers)"},
    {33035,
     "Show native objects green and graphics objects blue (requires GlyphmarkDrivers and the design preference "
     "High Performance (Native))"},
    {33039, "Send Commands To The Printer (Requires GlyphmarkDrivers)"},
};
}  // namespace

StringBlock NativePrintStrings() { return kNativeStrings; }
