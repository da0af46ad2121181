#include "print/print_job.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "model/label_object.h"
#include "platform/core/mul_div.h"
#include "platform/core/stop_signals.h"
#include "platform/graphics/graphics.h"
#include "platform/printing/print_info.h"
#include "platform/printing/printer_dc.h"
#include "print/print_job_view.h"
#include "render/objects/refusal_line.h"

namespace zt {

namespace {

int32_t Cells(const CLabelStockTemplate& stock) { return stock.NumberOfColumns * stock.NumberOfRows; }

int32_t DotsToTwips(int32_t dots, int32_t dpi) { return int32_t(int64_t(dots) * 1440 / (dpi > 0 ? dpi : 300)); }

// Where the printer puts ink on its page, in the page graphics' world (twips, y up from the printable area's
// top-left corner); none when it prints to every edge of the paper (a file).
std::optional<PrintableArea> PrintableAreaOf(const PrinterDC& dc) {
  const PaperMargins& m = dc.Margins();
  if (m.left <= 0 && m.top <= 0 && m.right <= 0 && m.bottom <= 0) return std::nullopt;
  constexpr double kNoEnd = std::numeric_limits<double>::infinity();
  return PrintableArea{m.left > 0 ? 0.0 : -kNoEnd,
                       m.right > 0 ? (dc.PageWidthInches() - m.left - m.right) * 1440.0 : kNoEnd,
                       m.bottom > 0 ? -(dc.PageHeightInches() - m.top - m.bottom) * 1440.0 : -kNoEnd,
                       m.top > 0 ? 0.0 : kNoEnd};
}

void SetPrinterFamily(CLabelObject& object, int32_t family) {
  object.runValue = family;
  for (auto& child : object.children)
    if (child) SetPrinterFamily(*child, family);
}

}  // namespace

void SetJobPrinterFamily(PrintJobView& view) {
  for (auto& object : view.JobLabel().objects)
    if (object) SetPrinterFamily(*object, view.Job().printerNative ? view.Job().printerClass : 0);
}

void PrintSheetPage(PrintJobView& view, PrinterDC& dc, Graphics& graphics, int32_t page, PrinterLabelJob& hooks) {
  hooks.view = &view;
  hooks.device = &dc;
  const LabelState& label = view.JobLabel();
  CLabelStockTemplate stock = label.stock;
  if (stock.PaperOrientation == 'L') stock.SwapOrientation();
  const OneLabelRects rects{
      {0, 0, TruncateToInt32(stock.ShapeWidth * 1440.0), -TruncateToInt32(stock.ShapeHeight * 1440.0)}, {}, {}};
  OneLabelContext context;
  context.view = &view;
  context.printing = 1;
  context.job = &hooks;
  const float dot = 1440.0f / float(dc.LogPixelsX() > 0 ? dc.LogPixelsX() : 300);
  const Pen pen(Color::Black(), dot);
  Pen dotted(Color::Black(), dot);
  dotted.SetDashStyle(DashStyle::Dot);
  const std::optional<PrintableArea> printable = PrintableAreaOf(dc);
  DrawSheetPage(graphics, SheetPageOf(view, dc, page), pen, dotted, [&](Graphics& g, const SheetCell& cell) {
    // The page's point q is the cell's label point q + origin.
    std::optional<PrintableArea> onLabel;
    if (printable)
      onLabel = PrintableArea{printable->left + cell.origin.x, printable->right + cell.origin.x,
                              printable->low + cell.origin.y, printable->high + cell.origin.y};
    context.printable = onLabel ? &*onLabel : nullptr;
    const bool refusedBefore = !view.Job().refusedData.empty();
    PrintOneLabel(g, label, rects, cell.blank ? 1 : 0, cell.record, cell.labelNumber, context);
    if (!cell.blank && !refusedBefore && view.Job().refusedData.empty()) ++view.Job().labelsSent;
  });
}

void PrintJobView::OnBeginPrinting(PrinterDC* dc, CPrintInfo& info) {
  const LabelState& label = JobLabel();
  m_job.firstSequenceNumber = 1;
  const int32_t cells = Cells(label.stock);
  if (cells > 0 && info.minPage > 1)
    m_job.firstSequenceNumber = (info.minPage - 1) * cells - label.printOptions.startPosition + 2;
  m_job.preview = info.preview ? 1 : 0;
  m_job.cancelled = 0;
  m_job.labelsSent = 0;
  m_job.stoppedBy = 0;
  m_job.stoppedWhileReading = false;
  m_job.dataSourceError.clear();
  m_job.refusedData.clear();
  AttachDataSources(info.currentPage);
  m_job.nativeGraphicsCount = 0;
  if (m_job.nativeDrawing && m_job.printerNative) BeginNativePrint(m_job.nativePrintMode, info.orientation == 2);
  // A job whose every object the printer prints itself leaves its pages blank.
  const int32_t mode = m_job.nativePrintMode;
  const bool onlyNative = m_job.printerNative && m_job.nativeDrawing && (mode == 1 || mode == 3 || mode == 5) &&
                          m_job.nativeGraphicsCount == 0 && label.printOptions.cropMarks == 0;
  if (dc) dc->SetPagesCarryDrawing(!onlyNative);
  m_job.firstLabel = 1;
}

void PrintJobView::OnEndPrinting(PrinterDC*, CPrintInfo& info) {
  DetachDataSources(info.currentPage);
  m_job.searchFlag = 0;
  m_job.searchQuery = RecordQuery{};
  m_job.hasLinkedField = 0;
  m_job.hasFlaggedDatabaseField = 0;
  m_job.perLabelPrompt = 0;
  if (m_job.driverCopyCount > 0) JobLabel().printOptions.numberOfLabels = m_job.driverCopyCount;
  m_job.driverCopyCount = -1;
  m_job.nativePrintMode = 0;
  m_job.firstLabel = 0;
  m_job.blockTotal = 0;
  m_job.driverCopies = 0;
  m_job.forceRefresh = 1;
  m_job.pendingPrinter = 0;
  m_job.pendingPrinterName = PrinterName();
  ApplyPrinterChange(m_job.pendingPrinterName);
  if (!m_job.previewEnded) AdvanceCounters();
  m_job.previewEnded = 0;
}

int32_t SheetPageCount(const LabelState& label) {
  const int32_t cells = Cells(label.stock);
  if (cells <= 0) return 0;
  const int64_t n = int64_t(label.printOptions.numberOfLabels) + label.printOptions.startPosition - 2;
  return n < 0 ? 1 : int32_t(n / cells + 1);
}

SheetPageInput SheetPageOf(const PrintJobView& view, const PrinterDC& dc, int32_t page) {
  const LabelState& label = view.JobLabel();
  const LabelPrintOptions& o = label.printOptions;
  SheetPageInput in;
  in.stock = label.stock;
  in.landscape = label.stock.PaperOrientation == 'L';
  if (in.landscape) in.stock.SwapOrientation();
  in.numberOfLabels = o.numberOfLabels;
  in.startPosition = o.startPosition;
  in.order = o.printingOrder;
  in.flipped = view.Job().reverseOrder != 0;
  in.copies = o.repeatCount;
  in.shiftX = o.shiftX, in.shiftY = o.shiftY;
  in.cropMarks = o.cropMarks;
  in.previewOutline = view.Job().preview != 0;
  in.currentPage = page;
  const int32_t dpi = dc.LogPixelsX();
  in.physicalOffset = {DotsToTwips(dc.PhysicalOffsetX(), dpi), DotsToTwips(dc.PhysicalOffsetY(), dpi)};
  in.printableSize = {DotsToTwips(dc.HorzRes(), dpi), DotsToTwips(dc.VertRes(), dpi)};
  in.pageHeight = DotsToTwips(dc.PhysicalHeight(), dpi);
  return in;
}

int32_t PrintLabelPages(PrintJobView& view, PrinterDC& dc, CPrintInfo& info, const std::string& documentName,
                        const std::string& output, PrinterLabelJob cellHooks) {
  cellHooks.view = &view;
  cellHooks.device = &dc;
  SetJobPrinterFamily(view);
  view.OnBeginPrinting(&dc, info);
  // Told to stop while its records were read: a reader's failure then is the stop, not the source's fault.
  if (const int signal = StopSignalReceived(); signal != 0 && !info.preview) {
    view.Job().stoppedBy = signal;
    view.Job().stoppedWhileReading = true;
    view.OnEndPrinting(&dc, info);
    return -1;
  }
  // Labels of a source that cannot be read would carry its field names in place of its data.
  if (!info.preview && !view.Job().dataSourceError.empty()) {
    view.FailJob(view.Job().dataSourceError);
    view.OnEndPrinting(&dc, info);
    return -1;
  }
  // A drop file's output lies in the program's own folder: a link someone put there is replaced, not followed.
  const auto path =
      view.Job().request.printMode == 2 ? PrinterDC::OutputPath::asNamed : PrinterDC::OutputPath::followed;
  if (dc.StartDoc(documentName, output, path) < 0) {
    view.OnEndPrinting(&dc, info);
    return -1;
  }
  const LabelState& label = view.JobLabel();

  // From and to pages within the minimum and maximum page (which a prepared job sets to them); a from page above
  // the to page prints backwards.
  const int32_t low = std::min(info.minPage, info.maxPage), high = std::max(info.minPage, info.maxPage);
  const int32_t last = std::clamp(info.toPage, low, high);
  const int32_t first = std::clamp(info.fromPage, low, high);
  const int32_t step = last >= first ? 1 : -1;
  const int32_t pageCount = SheetPageCount(label);
  int32_t ended = 0;
  bool failed = false;
  for (int32_t page = first; page != last + step && info.continuePrinting; page += step) {
    if (page < 1 || page > pageCount) {
      if (step > 0) break;
      continue;
    }
    // Told to stop (Ctrl+C, a service manager): the document is dropped, and nothing of it reaches the printer
    // or the file.
    if (const int signal = StopSignalReceived(); signal != 0 && !info.preview) {
      view.Job().stoppedBy = signal;
      failed = true;
      break;
    }
    info.currentPage = page;
    view.Job().currentPage = page;
    if (cellHooks.pageStarting) {
      cellHooks.pageStarting(page);
      // Cancelled from the status window: nothing of the job reaches the printer.
      if (view.Job().cancelled) {
        dc.AbortDoc();
        break;
      }
    }
    if (dc.StartPage() < 0) {
      failed = true;
      break;
    }
    PrintSheetPage(view, dc, *dc.PageGraphics(), page, cellHooks);
    // A label that cannot print as its data says ends the job: none of it reaches the printer.
    if (!info.preview && !view.Job().refusedData.empty()) {
      view.FailJob(view.Job().refusedData);
      failed = true;
      break;
    }
    if (dc.EndPage() < 0) {
      failed = true;
      break;
    }
    ++ended;
    if (view.Job().cancelled) break;
  }
  if (info.preview) view.Job().previewEnded = 1;
  if (failed) {
    dc.AbortDoc();
  } else if (dc.IsPrinting() && dc.EndDoc() < 0) {
    failed = true;
  }
  view.OnEndPrinting(&dc, info);
  return failed ? -1 : ended;
}

}  // namespace zt
