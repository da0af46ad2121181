// File > Print Options: both option pages in one sheet over the view's print options; OK writes them into
// the view at once.
#pragma once

#include <cstdint>

#include "print/print_options_pages.h"

namespace zt {

class PrintJobView;

// The sheet that File > Print Options runs through the dialog registry: the number page, then the advanced page.
struct PrintOptionsSheet {
  int32_t captionId = 633;
  CNumLabelsPS numbers;
  CAdvancedPrintOptionsDlg advanced;
};

// Runs the database survey into the view's options, shows the sheet and, on OK, stores the pages' values and
// the reverse order in the view. True on OK; Cancel changes nothing.
bool RunPrintOptions(PrintJobView& view);

}  // namespace zt
