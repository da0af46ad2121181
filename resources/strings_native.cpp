// Texts of printer-native printing: the Design Preference commands and Printer Control.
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
    {33032, "High Performance (Use bitmap caching, requires GlyphmarkDrivers)"},
    {33039, "Send Commands To The Printer (Requires GlyphmarkDrivers)"},
};
}  // namespace

StringBlock NativePrintStrings() { return kNativeStrings; }
