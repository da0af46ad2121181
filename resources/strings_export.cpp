// Texts of the export of labels as image files.
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kExportStrings[] = {
    {663, "Image Width  :  %d  pixels"},
    {664, "Image Height :  %d  pixels"},
    {33008, "Export the active document as an image\nExport As"},
};
}  // namespace

StringBlock ExportStrings() { return kExportStrings; }
