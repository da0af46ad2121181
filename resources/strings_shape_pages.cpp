// Texts of the shape pages: the gradient directions of the Fill page.
#include "resources/string_blocks.h"

namespace {
const zt::StringEntry kShapePageStrings[] = {
    {445, "Horizontal"},
    {446, "Vertical"},
    {447, "Centered Horizontal"},
    {448, "Centered Vertical"},
    {449, "Centered Forward Diagonal"},
    {450, "Centered Backward Diagonal"},
    {451, "Top Left"},
    {452, "Top Right"},
    {453, "Bottom Left"},
    {454, "Bottom Right"},
    {455, "Radial"},
};
}  // namespace

StringBlock ShapePageStrings() { return kShapePageStrings; }
