// Texts of the database field dialogs.
#include "resources/string_blocks.h"

namespace {
// Ids 256 and 266 carry the same text, and so do 285 and 297. A change of wording has to be made
// at both ids of a pair to keep them alike.
const zt::StringEntry kFieldDialogStrings[] = {
    {251, "Obtain image path from a single field"},
    {252, "Obtain image path by combining text with database fields"},
    {253, "Database Field"},
    {254, "Select a database field"},
    {255, "Enter text and insert database fields to form barcode data"},
    {256, "Database Properties"},
    {257, "Enter text and insert database fields"},
    {266, "Database Properties"},
    {285, "No Database Defined. Please Click \"Database Settings\" To Define a Database"},
    {297, "No Database Defined. Please Click \"Database Settings\" To Define a Database"},
};
}  // namespace

// The table has static storage, so it outlives whatever is built on it here.
StringBlock FieldDialogStrings() { return kFieldDialogStrings; }
