// The design view of one label. It edits the label its document owns and reaches its window, when it has
// one, through the framework's host interface; command-line and unattended printing use it without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/label_state.h"
#include "platform/framework/view.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/region.h"
#include "platform/printing/escape_sink.h"
#include "print/label_export.h"
#include "print/native/driver_capabilities.h"
#include "print/print_job_view.h"
#include "print/print_one_label.h"
#include "view/mouse_tools.h"
#include "view/undo_history.h"
#include "view/view_geometry.h"

namespace zt {

class CLabelDoc;
class DesignViewEnvironment;

class CLabelView : public CView, public PrintJobView {
 public:
  CLabelView();
  ~CLabelView() override;

  CLabelDoc* GetLabelDoc() const;
  // The label of the view's document. A view is always attached to a document before it is used.
  LabelState& State() const;
  LabelState& JobLabel() const override { return State(); }
  void MarkLabelModified() override;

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

  // Undo and redo. SaveUndoSnapshot is what every snapshotting edit calls first; it marks the document
  // modified. current is the object index to store with the snapshot, or UndoHistory::kViewCurrent.
  void SaveUndoSnapshot(int32_t current);
  void DropLastUndoSnapshot();
  void Undo();
  void Redo();
  bool CanUndo() const { return m_undo.CanUndo(); }
  bool CanRedo() const { return m_undo.CanRedo(); }
  void ClearUndoHistory();
  void BeginMouseEditUndo(int32_t index);
  // Drops the drag's snapshot when the pressed object's frame did not change.
  void EndMouseEditUndo();
  const UndoHistory& History() const { return m_undo; }

  // Mouse tools and selection. Points are client pixels; flags carry kMouseControl and kMouseShift.
  void OnLButtonDown(unsigned flags, int x, int y) override;
  void OnMouseMove(unsigned flags, int x, int y) override;
  void OnLButtonUp(unsigned flags, int x, int y) override;
  void OnRButtonDown(unsigned flags, int x, int y) override;
  void OnLButtonDblClk(unsigned flags, int x, int y) override;
  // The point on the grid when snapping is on, else unchanged.
  LabelPoint SnapToGrid(int32_t x, int32_t y) const;
  void PickHandleState(int32_t x, int32_t y);
  void SetHoverCursor(int32_t x, int32_t y);
  void SetResizeCursor(int32_t state);
  void SelectTool(int32_t tool, int32_t state);
  void DeleteAllObjects();
  void DeleteAllDatabaseLinks();
  // Whether object is the current object while one of its handles is being dragged.
  bool IsResizingWithHandle(const CLabelObject* object) const;
  // The drags of a move or resize; each returns 1 when index names an object.
  int32_t DragMoveObject(int32_t x, int32_t y, int32_t index, bool snap, bool moveOthers);
  int32_t DragResizeObject(int32_t x, int32_t y, int32_t index, int32_t state, bool snap);
  int32_t DragLineEnd(int32_t x, int32_t y, int32_t index, int32_t state, bool snap);
  void OffsetOtherSelected(int32_t dx, int32_t dy, int32_t skip);
  int32_t RoundToGrid(double value) const;
  MouseTools m_tools;
  // The colour at a client pixel as the last paint left it; false outside that paint.
  bool PickColourAt(int32_t x, int32_t y, Color& colour) const;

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
  // Printer-native design mode: texts in resident fonts size to the printer's listed sizes. Off until the
  // printer setup turns it on.
  int32_t m_nativeDesign = 0;

  // The image export that paints run, one label each.
  ImageExport m_export;
  int32_t m_dataSourcesAttached = 0;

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
  void RegisterUndoCommands();
  void RegisterToolCommands();
  void PickColour(int32_t x, int32_t y, bool background);
  void DrawSelectionMarks(Graphics& graphics);
  void SetCursor(int32_t cursor);
  void EndDragSettle(int32_t dragResult);

  DesignViewEnvironment* m_environment = nullptr;
  int32_t m_clientWidth = 0, m_clientHeight = 0;
  int32_t m_dpiX = 96, m_dpiY = 96;
  int32_t m_scrollX = 0, m_scrollY = 0;
  ViewGeometry m_geometry;
  std::vector<ZoomStep> m_zoomSteps;
  // Built by the first screen paint after a layout change.
  std::unique_ptr<Region> m_labelClipRegion;
  UndoHistory m_undo;
  // The last paint's back buffer and its client position, for the colour pick tool.
  std::unique_ptr<Bitmap> m_lastPaint;
  int32_t m_lastPaintX = 0, m_lastPaintY = 0;
};

}  // namespace zt
