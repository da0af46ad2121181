/*
 * Runs a print job against the screen. Begin prepares the job and borrows the dialog's printer
 * context, Page draws sheets into bitmaps through PrintSheetPage, and End closes the job with its
 * end handler. Paging goes through SetCurrentPage, which holds the pages shown inside the job.
 * Page refuses to draw unless m_begun is set, which also guards the use of m_device in RenderPage.
 */
#include "print/print_preview.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/graphics.h"
#include "platform/printing/printer_dc.h"
#include "print/en_print_dlg.h"
#include "print/print_job.h"
#include "print/print_job_host.h"
#include "print/print_job_view.h"
#include "platform/core/user_messages.h"

namespace zt {

PrintPreviewState::PrintPreviewState(PrintJobView& view) : m_view(view) { m_info.preview = true; }

PrintPreviewState::~PrintPreviewState() { End(); }

bool PrintPreviewState::Begin() {
  if (m_begun) return true;
  m_info = CPrintInfo{};
  m_info.preview = true;
  m_view.Job().cancelled = 0;
  if (!m_view.OnPreparePrinting(m_info)) return false;
  CEnPrintDlg* dlg = m_view.PrintDialog();
  // A return here or above leaves m_begun false, so End and the destructor do not call the end
  // handler for a job whose begin handler never ran.
  if (!dlg || !dlg->m_printerDC) return false;
  // The dialog keeps ownership; the pointer is good only while the dialog holds this context.
  m_device = dlg->m_printerDC.get();
  m_info.fromPage = m_info.minPage = 1;
  m_info.maxPage = std::max(m_info.maxPage, 1);
  m_info.toPage = m_info.maxPage;
  m_info.currentPage = 1;
  SetJobPrinterFamily(m_view);
  m_view.OnBeginPrinting(m_device, m_info);
  // The preview still shows the layout; what it cannot fill in is said once.
  if (!m_view.Job().dataSourceError.empty())
    m_view.ShowMessage(m_view.Job().dataSourceError, "Print Preview", MB_OK | MB_ICONEXCLAMATION);
  m_begun = true;
  m_current = 1;
  return true;
}

std::string PrintPreviewState::TakeRefusedData() {
  if (!m_begun || m_refusalTold || m_view.Job().refusedData.empty()) return {};
  m_refusalTold = true;
  return m_view.Job().refusedData;
}

void PrintPreviewState::End() {
  if (!m_begun) return;
  m_begun = false;
  m_cache.clear();
  m_view.Job().previewEnded = 1;
  m_view.OnEndPrinting(m_device, m_info);
  m_device = nullptr;
}

// The sum is the last page on view: pages 1 and 2 of 3 give 2 < 3, so there is more to show.
bool PrintPreviewState::CanNextPage() const { return m_current + m_pages - 1 < PageCount(); }

bool PrintPreviewState::CanPrevPage() const { return m_current > 1; }

bool PrintPreviewState::CanChangeNumPages() const {
  return m_zoom == zoomOut && m_maxPages != 1 && (PageCount() > 1 || m_pages > 1);
}

void PrintPreviewState::SetCurrentPage(int32_t page) {
  const int32_t last = PageCount();
  if (page > last) page = last;
  // Keeps the last pair full: with two pages shown of 3, page 3 gives 3 + 2 - 1 = 4 > 3 and moves
  // back to 2.
  if (page + m_pages - 1 > last) page = last - m_pages + 1;
  m_current = std::max(page, 1);
}

void PrintPreviewState::ChangeNumPages() {
  if (!CanChangeNumPages()) return;
  m_pages = m_pages == 1 ? 2 : 1;
  m_zoomOutPages = m_pages;
  SetCurrentPage(m_current);
}

void PrintPreviewState::ZoomIn() {
  if (!CanZoomIn()) return;
  ++m_zoom;
  m_pages = 1;
}

void PrintPreviewState::ZoomOut() {
  if (!CanZoomOut()) return;
  // Only the step back to zoomOut restores the remembered count; with two pages on view again, the
  // current page may have to move back.
  if (--m_zoom == zoomOut) {
    m_pages = m_zoomOutPages;
    SetCurrentPage(m_current);
  }
}

bool PrintPreviewState::UpdateNumPageButton() {
  const int32_t n = m_zoom == zoomOut ? m_pages : m_zoomOutPages;
  if (m_numPageRecord == 1 && n == 1) {
    m_numPageRecord = 0;
    return true;
  }
  if (m_numPageRecord == 0 && n != 1) {
    m_numPageRecord = 1;
    return true;
  }
  return false;
}

double PrintPreviewState::PixelsPerInch(int32_t clientWidth, int32_t clientHeight, double screenDpi) const {
  constexpr int32_t kGap = 8;
  const double width = m_device ? m_device->PageWidthInches() : 8.5;
  const double height = m_device ? m_device->PageHeightInches() : 11.0;
  double fit = 0.0;
  if (width > 0 && height > 0)
    fit = std::min((clientWidth - (m_pages + 1) * kGap) / (m_pages * width), (clientHeight - 2.0 * kGap) / height);
  // The gaps come off first, so a tiny window could give a fit near zero or below it.
  fit = std::max(fit, 4.0);
  if (m_zoom == zoomIn) return screenDpi;
  if (m_zoom == zoomMiddle) return (fit + screenDpi) / 2.0;
  return fit;
}

const Bitmap* PrintPreviewState::Page(int32_t page, double pixelsPerInch) {
  if (!m_begun || page < 1 || page > PageCount()) return nullptr;
  // Cached images suit one resolution only; clearing them also ends the life of pointers returned
  // earlier.
  if (std::fabs(pixelsPerInch - m_cachedPpi) > 1e-6) m_cache.clear();
  m_cachedPpi = pixelsPerInch;
  auto found = std::find_if(m_cache.begin(), m_cache.end(), [&](const auto& entry) { return entry.first == page; });
  if (found != m_cache.end()) {
    // A hit moves to the back, so the front is the page used longest ago and the one dropped for a
    // third page. The bitmap keeps its address.
    auto entry = std::move(*found);
    m_cache.erase(found);
    m_cache.push_back(std::move(entry));
    return m_cache.back().second.get();
  }
  std::unique_ptr<Bitmap> image = RenderPage(page, pixelsPerInch);
  if (!image) return nullptr;
  if (m_cache.size() >= 2) m_cache.erase(m_cache.begin());
  m_cache.emplace_back(page, std::move(image));
  return m_cache.back().second.get();
}

std::unique_ptr<Bitmap> PrintPreviewState::RenderPage(int32_t page, double pixelsPerInch) {
  PrinterDC& dc = *m_device;
  const double w = std::round(dc.PageWidthInches() * pixelsPerInch);
  const double h = std::round(dc.PageHeightInches() * pixelsPerInch);
  // The negated form also rejects NaN sizes, and the area is compared as double before the casts
  // to int.
  if (!(w >= 1 && h >= 1 && w <= Bitmap::kMaxSide && h <= Bitmap::kMaxSide && w * h <= double(Bitmap::kMaxPixels)))
    return nullptr;
  auto image = std::make_unique<Bitmap>(int(w), int(h), pixelsPerInch, pixelsPerInch);
  Graphics graphics(*image);
  graphics.Clear(Color::White());
  graphics.SetTwipsWorld(0, true);
  // The device's origin is the corner of the printable area.
  const int32_t dpi = dc.LogPixelsX() > 0 ? dc.LogPixelsX() : 300;
  // Pixels to twips: 75 at 300 dpi is 75 * 1440 / 300 = 360, a quarter inch. Positions down the
  // page are negative, hence the minus sign.
  graphics.TranslateTransform(float(dc.PhysicalOffsetX() * 1440.0 / dpi), float(-dc.PhysicalOffsetY() * 1440.0 / dpi));
  m_info.currentPage = page;
  m_view.Job().currentPage = page;
  PrinterLabelJob hooks;
  PrintSheetPage(m_view, dc, graphics, page, hooks);
  return image;
}

std::string PrintPreviewState::PrinterCaption() {
  PrinterSettings settings;
  PrintJobHost* host = CurrentPrintJobHost();
  const bool found = host && host->CurrentPrinterDefaults(&settings) && settings.HasPrinter();
  return "Printer : " + (found ? settings.deviceName : std::string("Failed"));
}

}  // namespace zt
