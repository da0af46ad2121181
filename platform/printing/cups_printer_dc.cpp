#include "platform/printing/cups_printer_dc.h"

#include <algorithm>
#include <utility>

#include "platform/printing/cups_print_job.h"
#include "platform/printing/native_queue_job.h"
#include "platform/printing/paper_table.h"
#include "platform/printing/printer_list.h"

namespace zt {

std::unique_ptr<PrinterDC> CreatePrinterDC(const PrinterSettings& settings, std::string* error) {
  PrinterCapabilities caps;
  if (!QueryPrinterCapabilities(settings.deviceName, &caps, error)) return nullptr;
  const CupsJobOptions options = JobOptionsOfSettings(settings, &caps);

  // The paper, portrait, in tenths of a millimetre, and its margins as the printer states them.
  int32_t width = 0, length = 0;
  PrinterPaper margins;
  for (const PrinterPaper& paper : caps.papers)
    if (paper.name == options.media) {
      width = paper.width, length = paper.length, margins = paper;
      break;
    }
  if (width <= 0 || length <= 0) {
    const StandardPaper* standard =
        (settings.fields & PrinterSettings::kPaperSizeField) ? FindStandardPaper(settings.paperSize) : nullptr;
    if (standard) {
      width = StandardPaperWidthTenthsMm(*standard);
      length = StandardPaperHeightTenthsMm(*standard);
    } else if (settings.paperWidth > 0 && settings.paperLength > 0) {
      width = settings.paperWidth;
      length = settings.paperLength;
    } else {
      width = 2159;  // Letter
      length = 2794;
    }
    margins = PrinterPaper{};
  }
  double pageWidth = width / 254.0, pageHeight = length / 254.0;
  PaperMargins margin{margins.left / 254.0, margins.top / 254.0, margins.right / 254.0, margins.bottom / 254.0};
  if ((settings.fields & PrinterSettings::kOrientationField) && settings.orientation == PrinterSettings::kLandscape) {
    // The paper turned: its top edge is the page's left one, its left edge the page's top one.
    std::swap(pageWidth, pageHeight);
    margin = {margins.top / 254.0, margins.left / 254.0, margins.bottom / 254.0, margins.right / 254.0};
  }
  // PDF where the queue takes it (or says nothing), PostScript where that is all it takes.
  const PageDocument::Kind kind =
      !caps.pdf && caps.postscript ? PageDocument::Kind::PostScript : PageDocument::Kind::Pdf;
  std::optional<NativePrinterEntry> native = FindNativePrinter(settings.deviceName);
  const int32_t nativeDpi = native ? GetNativeDpi(native->printerClass) : 0;
  auto dc = std::make_unique<PrinterDC>(native ? PageDocument::Kind::Pdf : kind, pageWidth, pageHeight,
                                        nativeDpi > 0 ? nativeDpi : caps.dpi, margin);
  dc->SetDotsKnown(nativeDpi > 0 || caps.dpiReported);
  if (native) {
    auto job = std::make_unique<NativeQueueJob>(settings.deviceName, options, std::move(*native));
    dc->SetEscapeSink(job.get());
    dc->SetJobStream(std::move(job));
  } else {
    dc->SetJobStream(std::make_unique<CupsPrintJob>(settings.deviceName, options, kind));
  }
  return dc;
}

}  // namespace zt
