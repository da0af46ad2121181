// The design view of one label. It edits the label its document owns and reaches its window, when it has
// one, through the framework's host interface; command-line and unattended printing use it without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/label_state.h"
#include "platform/framework/view.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/region.h"
#include "platform/printing/escape_sink.h"
#include "print/label_export.h"
#include "print/native/driver_capabilities.h"
#include "print/print_one_label.h"
#include "view/view_geometry.h"

namespace zt {

class CLabelDoc;
class DesignViewEnvironment;

class CLabelView : public CView {
 public:
  CLabelView();
  ~CLabelView() override;

  CLabelDoc* GetLabelDoc() const;
  // The label of the view's document. A view is always attached to a document before it is used.
  LabelState& State() const;

  // The program around the view (bars, rulers, documents); may stay null.
  void SetEnvironment(DesignViewEnvironment* environment) { m_environment = environment; }

  // Lifecycle, called by the window that shows the view (or by the template without one).
  int OnCreate();
  // Creates the view's resources first when no window creation did (the framework has no creation message).
  void OnInitialUpdate() override;
  void OnSize(int32_t widthPx, int32_t heightPx);
  void OnDestroy();
  void PostNcDestroy();
  void OnTimer();

  // Geometry, zoom and units.
  void SetLabelSizeFromStock(const CLabelStockTemplate& stock);
  void SetLabelSizeInches(double width, double height);
  double GetFitZoomValue() const;
  void SetZoomFromFitValue(double fitValue);
  int ApplyLabelStock();
  void RecalcLayout();
  LabelPoint ClientToLabel(int32_t x, int32_t y) const;
  LabelRects GetLabelRects() const;
  RulerGeometry GetRulerGeometry() const;
  const ViewGeometry& Geometry() const { return m_geometry; }
  // Scroll position in pixels, kept within the scroll extent.
  void SetScrollPosition(int32_t x, int32_t y);
  void SetZoom(int32_t percent);
  void SetZoomMode(int32_t mode);
  void StepZoom(bool zoomIn);
  void SetUnits(int32_t unit);

  // Paints the design (or, while an export runs, writes its next image) into graphics in client pixels.
  void OnDraw(Graphics& graphics) override;
  // The design into graphics whose device pixel (0, 0) is the client pixel (originX, originY).
  void DrawDesign(Graphics& graphics, int32_t originX, int32_t originY);
  void DrawGrid(Graphics& graphics, const LabelRect& rect) const;

  // File/Password Protection: the users of the label edited in place through the password dialogs.
  void OnFilePasswordProtection();

  // Zeroes the answer, then hands the driver a query block with the function and argument.
  void SendPrinterEscape(int32_t function, EscapeSink* printer, int32_t argument, EscapeAnswerBytes answer);
  // Asks the printer's driver what it can do and keeps its answer; returns capability word 0. A printer
  // that does not answer yields all words 0. No printer at all returns 0 and keeps what the view had.
  uint32_t QueryPrinterDriver(EscapeSink* printer);

  // Not stored: whether the view shows its print preview.
  int32_t m_printPreview = 0;

  // Run-time state of the editing tools that the screen shows.
  int32_t m_mouseState = 0;
  LabelPoint m_dragStart, m_dragEnd;
  ScreenOverlay::Drag m_dragFeedback = ScreenOverlay::Drag::None;
  // Selection handles and printer-native markers, drawn over the objects.
  std::function<void(Graphics&)> m_drawMarks;
  // Native resolution of the printer class that barcodes copy on the screen.
  int32_t m_nativeDpi = 0;

  // The image export that paints run, one label each.
  ImageExport m_export;
  int32_t m_dataSourcesAttached = 0;
  int32_t m_hasLinkedField = 0;
  int32_t m_hasFlaggedDatabaseField = 0;

  bool m_created = false;
  int32_t m_oldWindows = 0;
  int32_t m_windows98 = 0;
  Pen m_outlinePen{Color(0x40, 0x40, 0x40), 3.0f};
  Pen m_dottedPen{Color::Black(), 1.0f};

  // The printer driver's answer to the last query, and what the view draws from it.
  DriverCapabilities m_driverCaps;
  int32_t m_nativeAvailable = 0;
  int32_t m_graphicsAvailable = 0;
  int32_t m_driverLevel = 0;

 private:
  ViewGeometryInput GeometryInput() const;
  void DrawLabelShape(Graphics& graphics, const CLabelStockTemplate& stock);
  void ExportPaint();

  DesignViewEnvironment* m_environment = nullptr;
  int32_t m_clientWidth = 0, m_clientHeight = 0;
  int32_t m_dpiX = 96, m_dpiY = 96;
  int32_t m_scrollX = 0, m_scrollY = 0;
  ViewGeometry m_geometry;
  std::vector<ZoomStep> m_zoomSteps;
  // Built by the first screen paint after a layout change.
  std::unique_ptr<Region> m_labelClipRegion;
};

}  // namespace zt
