// Texts of record selection: the filter and sort grids, their criteria and messages.
#include "resources/string_blocks.h"

namespace {
// The criteria stand in two runs, each with its negations after it in the same order: 355 to 357
// are negated by 358 to 360, and 361 to 364 by 365 to 368. "Field Name" appears twice, as 278 and
// as 283.
const zt::StringEntry kRecordStrings[] = {
    {277, "Begin"},
    {278, "Field Name"},
    {279, "Criteria"},
    {280, "Value"},
    {281, "End"},
    {282, "Combine"},
    {283, "Field Name"},
    {284, "Order"},
    {311, "Product"},
    {355, "Before"},
    {356, "After"},
    {357, "On"},
    {358, "Not Before"},
    {359, "Not After"},
    {360, "Not On"},
    {361, "Starts With"},
    {362, "Contains"},
    {363, "Matches"},
    {364, "Ends With"},
    {365, "Does Not Start With"},
    {366, "Does Not Contain"},
    {367, "Does Not Match"},
    {368, "Does Not End With"},
    {622, "Some fields are not filled in."},
    {623, "Parentheses do not match."},
};
}  // namespace

StringBlock RecordStrings() { return kRecordStrings; }
