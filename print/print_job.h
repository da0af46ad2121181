// A print job of the label into a printer device: the pages of sheets filled cell by cell in the order of the
// sheet, each cell printed as one label, between the begin and end handlers of the view.
#pragma once

#include <cstdint>
#include <string>

#include "print/print_one_label.h"
#include "print/sheet_layout.h"

namespace zt {

class Graphics;
class PrintJobView;
class PrinterDC;
struct CPrintInfo;

// Sheets needed: (labels + start position - 2) / cells + 1.
int32_t SheetPageCount(const LabelState& label);

// The layout of one page of the label on the device.
SheetPageInput SheetPageOf(const PrintJobView& view, const PrinterDC& dc, int32_t page);

// Barcodes of the label choose their printer commands by the family of the job's printer (none for foreign ones).
void SetJobPrinterFamily(PrintJobView& view);

// One page of a begun job into graphics (twips, y up from the printable area's corner) on the device dc.
// hooks carries the prompt and the test hooks; its view and device are filled in.
void PrintSheetPage(PrintJobView& view, PrinterDC& dc, Graphics& graphics, int32_t page, PrinterLabelJob& hooks);

// Prints the pages info.minPage to info.maxPage (bounded by the pages the labels need) into a document opened on
// dc (output: a file, or memory when empty). cellHooks carries the prompt and the test hooks; its view and device
// are filled in. Returns the pages ended, or -1 when the document could not be opened. A cancelled per-label
// prompt ends the page and the document and stops the loop.
int32_t PrintLabelPages(PrintJobView& view, PrinterDC& dc, CPrintInfo& info, const std::string& documentName,
                        const std::string& output, PrinterLabelJob cellHooks = {});

}  // namespace zt
