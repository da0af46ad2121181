// Texts of the counter and linked-field settings of an object.
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kVariableFieldStrings[] = {
    {243, "Selected Fields"},
    {244, "The first 10 samples are\n\n"},
    {245, "Maximum value is smaller than or equal to Minimum Value.\n\n"},
    {246, "Start value is smaller than Minimum Value.\n\n"},
    {247, "Start value is greater than Maximum Value.\n\n"},
    {248, "Invalid Data"},
    {617, "Samples"},
};
}  // namespace

StringBlock VariableFieldStrings() { return kVariableFieldStrings; }
