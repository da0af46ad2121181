// The print preview of a job: prepared as a preview on the current printer's page and resolution, begun once,
// its pages drawn on demand into images, and ended by the job's end handler. It keeps the page shown, one or two
// pages at a time and the zoom, with the enabling rules of the preview bar's commands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/printing/print_info.h"

namespace zt {

class PrintJobView;
class PrinterDC;

class PrintPreviewState {
 public:
  enum Zoom : int32_t { zoomOut = 0, zoomMiddle = 1, zoomIn = 2 };
  // Pictures of the one-or-two-pages button.
  static constexpr int32_t kTwoPagesBitmap = 212, kOnePageBitmap = 211;

  explicit PrintPreviewState(PrintJobView& view);
  // Ends a job still begun.
  ~PrintPreviewState();
  PrintPreviewState(const PrintPreviewState&) = delete;
  PrintPreviewState& operator=(const PrintPreviewState&) = delete;

  // Job preparation as a preview, then the begin handler. False when the preview cannot be shown; the job's
  // reason, when it gave one, is in the view's LastJobError().
  bool Begin();
  bool Begun() const { return m_begun; }
  // The job's end handler (counters do not move on for a preview); once.
  void End();
  // Why a label of the pages drawn so far was left empty (its data cannot print as it is), the first time it is
  // asked after the preview drew one; empty otherwise. The window says it once the pages are painted.
  std::string TakeRefusedData();

  const CPrintInfo& Info() const { return m_info; }
  PrinterDC* Device() const { return m_device; }
  int32_t PageCount() const { return m_info.maxPage; }
  int32_t CurrentPage() const { return m_current; }
  // 1 or 2; always 1 while zoomed in.
  int32_t PagesShown() const { return m_pages; }
  int32_t ZoomState() const { return m_zoom; }

  bool CanNextPage() const;
  bool CanPrevPage() const;
  bool CanChangeNumPages() const;
  bool CanZoomIn() const { return m_zoom != zoomIn; }
  bool CanZoomOut() const { return m_zoom != zoomOut; }
  void NextPage() { SetCurrentPage(m_current + 1); }
  void PrevPage() { SetCurrentPage(m_current - 1); }
  // Home and End of the preview's keys.
  void FirstPage() { SetCurrentPage(1); }
  void LastPage() { SetCurrentPage(PageCount()); }
  void ChangeNumPages();
  void ZoomIn();
  void ZoomOut();

  // The one-or-two-pages button: the picture it shows now; UpdateNumPageButton switches it as the page count
  // asks and returns true when it changed.
  int32_t NumPageBitmap() const { return m_numPageRecord == 0 ? kTwoPagesBitmap : kOnePageBitmap; }
  bool UpdateNumPageButton();

  // Pixels per inch of the shown pages in a client area of the given size.
  double PixelsPerInch(int32_t clientWidth, int32_t clientHeight, double screenDpi) const;
  // Page (from 1) as the printer prints it, the whole paper at pixelsPerInch; null outside the job. The last two
  // pages drawn are kept.
  const Bitmap* Page(int32_t page, double pixelsPerInch);

  // "Printer : " and the application's current printer ("Failed" without one).
  static std::string PrinterCaption();

 private:
  void SetCurrentPage(int32_t page);
  std::unique_ptr<Bitmap> RenderPage(int32_t page, double pixelsPerInch);

  PrintJobView& m_view;
  CPrintInfo m_info;
  PrinterDC* m_device = nullptr;
  bool m_begun = false;
  int32_t m_current = 1;
  int32_t m_pages = 1, m_zoomOutPages = 1;
  int32_t m_maxPages = 2;
  int32_t m_zoom = zoomOut;
  int32_t m_numPageRecord = 0;
  double m_cachedPpi = 0.0;
  bool m_refusalTold = false;
  // Newest last.
  std::vector<std::pair<int32_t, std::unique_ptr<Bitmap>>> m_cache;
};

}  // namespace zt
