// Texts of the text and currency Options pages and of the small text pickers.
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kTextOptionStrings[] = {
    {239, "Stretch To Fit"},
    {308, "Character"},
    {309, "Description"},
    {310, "AvailableFields"},
    {667, "Stretch Font Height To Fit"},
    {785, "Clockwise"},
    {786, "Counter Clockwise"},
};
}  // namespace

StringBlock TextOptionStrings() { return kTextOptionStrings; }
