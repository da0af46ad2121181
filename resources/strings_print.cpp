// Texts of print job preparation and the print dialog.
#include "resources/string_blocks.h"

namespace {
// Texts with a percent sign are printf formats, so the values passed must match them in number,
// type and order. 618 and 619 take one integer: with 12 both end in "between 1 and 12". They
// differ only in the line break after the first sentence, so a new wording belongs in both. 628
// takes four floating-point values, the user defined pair before the actual one: 4, 6, 4 and 5
// give "4.000 X 6.000" and then "4.000 X 5.000". 156, 160 and 162 explain the answers Yes and No
// in their own words, so they fit only a message box with those two buttons.
const zt::StringEntry kPrintStrings[] = {
    {130, "Note"},
    {155, "Printer Switching"},
    {156,
     "The default printer associated with this document will change. Printer dependent settings like barcode "
     "density and native fonts will be lost. Do you want to proceed to switch printer?\n\nClick Yes to switch "
     "printer.\nClick No to cancel switching."},
    {157,
     "This printer driver is too new for the current version of Zentagra. High performance printing is disabled. "
     "Please download the latest version of Glyphcourt to take advantage of the full capabilities of this driver."},
    {158, "Printer Driver"},
    {159, "OCR Font Not Available"},
    {160,
     "This document contains objects using native OCR fonts.\n\nThe native OCR Font is not available in this print "
     "mode and will be printed as graphics. To enable the native OCR font, you will need to set [File]->[Design "
     "Preference] to 'High Performance (Native)'. Continue printing?\n\nClick Yes to continue printing.\nClick No "
     "to cancel printing."},
    {161, "Printer Fonts"},
    {162,
     "This document uses printer fonts that are not available in your selected printer. A different font will be "
     "substituted. Do you want to continue?\n\nClick \"Yes\" to continue printing.\nClick \"No\" to cancel "
     "printing."},
    {270, "<Determine From Database>"},
    {271, "Options"},
    {273, "No shapes contain database-linked fields"},
    {274, "Record selection is enabled only if all database-linked fields retrieve data from the same table"},
    {275, "No Database Records Found"},
    {287, "Records : "},
    {618, "This value is not within the page range.\nEnter a value between 1 and %d"},
    {619, "This value is not within the page range. Enter a value between 1 and %d"},
    {620, "The From value cannot be greater than To value."},
    {621, "Advanced Print Options"},
    {628,
     "The selected printer page size does not match the user defined page size in Page Setup.\n\nThe user defined "
     "size is %.3f X %.3f inches.\nThe actual print size is set to %.3f X %.3f inches.\n\nDo you want to proceed ?"},
    {629, "There is an error in the print orientation. Please set the print dialog to print in landscape mode."},
    {630, "No Records Selected. Please select some records for the database-linked fields."},
    {845,
     "Zentagra cannot print the RFID item to the selected printer driver. To enable printing of RFID, please "
     "download the matching GlyphmarkDriver for your thermal printer.\n\nContinue Printing?"},
    {846, "RFID"},
};
}  // namespace

// No count is written here or at the table, so an added entry needs no second change in this file.
StringBlock PrintStrings() { return kPrintStrings; }
