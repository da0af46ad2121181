// The device context of a CUPS printer, made from the printer's settings as CreateDC makes one from a device
// mode.
#pragma once

#include <memory>
#include <string>

#include "platform/printing/printer_dc.h"
#include "platform/printing/printer_settings.h"

namespace zt {

// The page is the settings' paper (its code's size, or width and length for 256, else the printer's default
// media) in the settings' orientation; printable area and resolution are the printer's for that paper. StartDoc
// with an empty output creates the job on the queue (PDF, or PostScript when the queue takes only that) with the
// options of the settings; with a path it writes that file instead. Null with a message when CUPS does not
// know the printer.
std::unique_ptr<PrinterDC> CreatePrinterDC(const PrinterSettings& settings, std::string* error = nullptr);

}  // namespace zt
