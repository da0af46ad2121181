// Texts of print-time prompts and of the prompt settings of an object.
#include "resources/string_blocks.h"

namespace {
// 648, 649, 654 and 655 take two integers, 650 to 653 only one: 654 with 3 and 7 reads "Current
// Label : 3 to 7". The numbers 372 to 375 also name toolbar images, but strings and images are
// looked up separately, so the two uses do not clash.
const zt::StringEntry kPromptStrings[] = {
    {163,
     "This document contains more than one label per page. The [Prompt One Label] setting in [File]->[Print "
     "Preference] cannot be used in this configuration.  The Prompt Mode is set to [Prompt All Labels]. In this "
     "mode, the prompt values for all labels have to be entered before printing starts."},
    {178, "Field Identifier Cannot Be Empty"},
    {179, "Prompt"},
    {180, "Cancel Print"},
    {181, "The prompt data you have entered will be lost. Do you want to cancel ?"},
    {312, "FieldName"},
    {371, "Prompt for image path at print time"},
    {372, "Enter Value : "},
    {373, "Print"},
    {374, "Prompt And Print One Label"},
    {375, "Next Label"},
    {648, "Page Range : %d to %d"},
    {649, "Labels Range : %d to %d"},
    {650, "Current Label : %d"},
    {651, "Page : %d"},
    {652, "Position : %d"},
    {653, "Please Enter Data For Label %d"},
    {654, "Current Label : %d to %d"},
    {655, "Please Enter Data For Label %d to %d"},
    {773, "Image Files"},
};
}  // namespace

// The table is local to this file, so other code reaches it only through this function.
StringBlock PromptStrings() { return kPromptStrings; }
