// Texts of the label document and its file.
#include "resources/string_blocks.h"

namespace {
// Ids need not be consecutive. The adjacent literals of 153 join into one text, whose "\n" breaks
// the line.
const zt::StringEntry kDocumentStrings[] = {
    {153,
     "A newer version of Zentagra Document is detected.\nPlease download the latest version of Zentagra in order to "
     "open this file."},
    {269, "All"},
    {340, "<Determine From Database>"},
    {634, "Please make the specified field is a valid number"},
    {635, "All values are zeros"},
};
}  // namespace

// A view of the static array, not a copy.
StringBlock DocumentStrings() { return kDocumentStrings; }
