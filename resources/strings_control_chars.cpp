// Long names of the control and function characters (the Insert Special Character list).
#include "resources/string_blocks.h"

namespace {
// From 736 to 767 the id is 736 plus the ASCII code: Escape, code 27, is 763. Inserting or
// reordering an entry there breaks that relation. Delete, code 127, follows directly as 768 and so
// lies outside the rule. Entry 735 is a format string that takes one int.
const zt::StringEntry kControlCharStrings[] = {
    {735, "Extended Code %d"},
    {736, "Null"},
    {737, "Start of Heading"},
    {738, "Start of Text"},
    {739, "End of Text"},
    {740, "End of Transmission"},
    {741, "Enqiury"},
    {742, "Acknowledge"},
    {743, "Bell"},
    {744, "Backspace"},
    {745, "Horizontal Tab"},
    {746, "Line Feed, New Line"},
    {747, "Vertical Tab"},
    {748, "Form Feed"},
    {749, "Carriage Return"},
    {750, "Shift Out"},
    {751, "Shift In"},
    {752, "Data Link Escape"},
    {753, "Device Control 1 (XON)"},
    {754, "Device Control 2"},
    {755, "Device Control 3 (XOFF)"},
    {756, "Device Control 4"},
    {757, "Negative Acknowledgement"},
    {758, "Synchronous Idle"},
    {759, "End of Transmission Block"},
    {760, "Cancel"},
    {761, "End of Medium"},
    {762, "Substitute"},
    {763, "Escape"},
    {764, "File Separator"},
    {765, "Group Separator"},
    {766, "Record Separator"},
    {767, "Unit Separator"},
    {768, "Delete"},
    {769, "Function 1"},
    {770, "Function 2"},
    {771, "Function 3"},
    {772, "Function 4"},
};
}  // namespace

// The array converts to a span with its length, so added entries need no count.
StringBlock ControlCharStrings() { return kControlCharStrings; }
