#include "print/print_one_label.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/label_object.h"
#include "platform/core/mul_div.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/region.h"
#include "platform/printing/printer_dc.h"
#include "print/evaluate_label.h"
#include "print/native/native_routes.h"
#include "print/print_job_view.h"
#include "render/label_background.h"
#include "render/label_shape_region.h"
#include "render/label_refusal.h"
#include "render/screen_drawings.h"
#include "render/objects/refusal_line.h"

namespace zt {

struct LabelCellShapes {
  CLabelStockTemplate stock;  // turned as the cells stand
  LabelRect label;
  std::unique_ptr<Region> shape;
  // A plain rectangle's shape is its cell, clipped above; rounded corners, ellipses and regions clip here.
  std::vector<RectF> interior;
  bool wholeCell = false;
  // The shape's clip at each place on the page a cell has stood.
  std::vector<DeviceClip> clips;
};

namespace {

constexpr int32_t kNoLabel = -10000;

RectF Normalised(LabelPoint a, LabelPoint b) {
  const float l = float(std::min(a.x, b.x)), r = float(std::max(a.x, b.x));
  const float t = float(std::min(a.y, b.y)), bt = float(std::max(a.y, b.y));
  return {l, t, r - l, bt - t};
}

// World units of one screen pixel: the overlay's pens are pixels wide at every zoom.
float Pixels(const Graphics& graphics, float n) {
  const PointF a = graphics.WorldToDevice({0, 0}), b = graphics.WorldToDevice({1, 0});
  const double d = std::hypot(b.X - a.X, b.Y - a.Y);
  return d > 0 ? float(n / d) : n;
}

void DrawDragFeedback(Graphics& graphics, const ScreenOverlay& overlay) {
  const RectF box = Normalised(overlay.dragStart, overlay.dragEnd);
  Pen dashed(Color::Black(), Pixels(graphics, 1.0f));
  dashed.SetDashStyle(DashStyle::Dash);
  switch (overlay.drag) {
    case ScreenOverlay::Drag::None:
      break;
    case ScreenOverlay::Drag::Line:
      graphics.DrawLine(dashed, {float(overlay.dragStart.x), float(overlay.dragStart.y)},
                        {float(overlay.dragEnd.x), float(overlay.dragEnd.y)});
      break;
    case ScreenOverlay::Drag::Ellipse:
      graphics.DrawEllipse(dashed, box);
      break;
    case ScreenOverlay::Drag::Rectangle:
      graphics.DrawRectangle(dashed, box);
      break;
    case ScreenOverlay::Drag::SelectBand:
      graphics.FillRectangle(SolidBrush(Color(10, 0, 0, 255)), box);
      graphics.DrawRectangle(Pen(Color(0, 0, 255), Pixels(graphics, 1.0f)), box);
      break;
  }
}

void DrawCropMarks(Graphics& graphics, int32_t mode, const RectF& cell, float dot) {
  const float l = cell.X, t = cell.Y, r = cell.X + cell.Width, b = cell.Y + cell.Height;
  if (mode == 1) {
    Pen dotted(Color::Black(), dot);
    dotted.SetDashStyle(DashStyle::Dot);
    const PointF corners[] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    for (int i = 0; i < 4; ++i) graphics.DrawLine(dotted, corners[i], corners[i + 1]);
  } else if (mode == 2) {
    const Pen solid(Color::Black(), dot);
    for (const PointF c : {PointF{l, t}, PointF{r, t}, PointF{r, b}, PointF{l, b}}) {
      graphics.DrawLine(solid, {c.X - 72, c.Y}, {c.X + 72, c.Y});
      graphics.DrawLine(solid, {c.X, c.Y - 72}, {c.X, c.Y + 72});
    }
  }
}

// One cell of a print job or preview on a printer: prompt, crop marks, clip, shape, background, evaluation, the
// job blocks of native printing and the objects in the stage order of the job's native print mode.
void PrintOneLabelOnPrinter(Graphics& graphics, const LabelState& label, const OneLabelRects& rects, int32_t blankCell,
                            int32_t record, int32_t sequence, const OneLabelContext& context) {
  PrinterLabelJob& printer = *context.job;
  PrintJobView& view = *printer.view;
  PrintJobState& job = view.Job();
  // Nothing more reaches a document that a cancelled prompt ended.
  if (job.cancelled) return;
  const bool preview = job.preview != 0;
  // A printed job ends at its first refused label (the page loop drops the document).
  if (!preview && !job.refusedData.empty()) return;
  if (job.perLabelPrompt && !preview && !(printer.prompt ? printer.prompt(sequence) : view.PromptOneLabel(sequence))) {
    // The page loop ends the page and the document once and prints nothing after this label.
    job.perLabelPrompt = 0;
    job.cancelled = 1;
    return;
  }

  const GraphicsState saved = graphics.Save();
  const LabelPrintOptions& options = label.printOptions;
  const float l = float(std::min(rects.label.left, rects.label.right));
  const float t = float(std::min(rects.label.top, rects.label.bottom));
  const RectF cell{l, t, float(std::abs(rects.label.right - rects.label.left)),
                   float(std::abs(rects.label.bottom - rects.label.top))};
  const int32_t dpi = JudgedDpi(printer.device);
  // The dots a symbol is put on and judged against: the printer's own, when it has said what they are.
  const int32_t barcodeDpi = printer.device && printer.device->DotsKnown() ? dpi : 0;
  DrawCropMarks(graphics, options.cropMarks, cell, 1440.0f / float(dpi));
  // Clipped to the box the label's edges judge ink against, so that what they pass prints whole: as it stands,
  // not snapped to whole device units as a clip set without smoothing is.
  graphics.SetSmoothingMode(SmoothingMode::AntiAlias);
  const float slack = float(EdgeSlack(dpi));
  graphics.IntersectClip(RectF{cell.X - slack, cell.Y - slack, cell.Width + 2 * slack, cell.Height + 2 * slack});
  if (!preview) job.printScale = 300.0 / dpi;

  CLabelStockTemplate stock = label.stock;
  if (stock.PaperOrientation == 'L') stock.SwapOrientation();
  // Every cell of the job has the same label: its shape is made once.
  if (!printer.cellShapes || !(printer.cellShapes->label == rects.label) || !(printer.cellShapes->stock == stock)) {
    auto made = std::make_shared<LabelCellShapes>();
    made->stock = stock;
    made->label = rects.label;
    made->shape = BuildLabelClipRegion(stock, rects.label);
    if (made->shape) {
      made->interior = LabelShapeInterior(stock, rects.label);
      const std::vector<RectF>& in = made->interior;
      made->wholeCell = in.size() == 1 && in[0].X == cell.X && in[0].Y == cell.Y && in[0].Width == cell.Width &&
                        in[0].Height == cell.Height;
    }
    printer.cellShapes = std::move(made);
  }
  LabelCellShapes& shapes = *printer.cellShapes;
  if (shapes.shape) {
    if (options.cropMarks == 0 && preview && options.advanced2 != 0) {
      FillRegion(graphics, SolidBrush(Color(250, 250, 250)), *shapes.shape);
      DrawLabelOutline(&graphics, stock, rects.label);
    }
    // Most labels' objects keep clear of the rounded corners: a clip for only what reaches them.
    if (!shapes.wholeCell) IntersectClipRegionWhereNeeded(graphics, *shapes.shape, shapes.interior, shapes.clips);
  }

  if (!blankCell && !(job.printerNative && label.designPreference != 0)) {
    if (label.stock.HasBackground == 1) {
      graphics.FillRectangle(SolidBrush(Color::FromColorRef(label.stock.BackgroundColor)), cell);
    } else if (label.stock.HasBackground == 2) {
      if (const Bitmap* image = LabelBackgroundImage(view.JobLabel()))
        DrawLabelBackgroundImage(graphics, *image, rects.label);
    }
  }

  const bool oneCell = label.stock.NumberOfColumns * label.stock.NumberOfRows == 1;
  const bool nativeOrder = !preview && job.printerNative && oneCell;
  const bool fromFirstCell = options.numberOfLabels >= 1 && options.startPosition == 1;
  // Whether the natively routed objects go as printer commands: only in the stage orders below.
  const bool sendsCommands = nativeOrder && (job.nativePrintMode == 3 ||
                                             ((job.nativePrintMode == 1 || job.nativePrintMode == 5) && fromFirstCell));

  bool refused = false;
  if (!blankCell) {
    EvaluateLabel(label.objects, job, record, sequence, printer.evaluateObject);
    // A barcode that cannot carry its data as the data gives it, or a text the printer's own fonts and barcodes
    // cannot take whole, would print another: the label is refused.
    // Judged against the printer's dots, or those a print into a file is scaled for; put on them (barcodeDpi) only
    // where the printer has said what they are. Each symbol is laid out on this page once, judged, then painted.
    std::optional<std::string> why =
        LabelRefusal(label, record, sequence, dpi, sendsCommands,
                     {.graphics = &graphics, .drawDpi = barcodeDpi, .view = context.view,
                      .printable = context.printable});
    if (why) {
      if (job.refusedData.empty()) job.refusedData = std::move(*why);
      refused = true;
    }
  }

  if (!blankCell && !refused) {

    job.nativeDrawing = job.printerNative;
    CLabelObject* first = label.objects.empty() ? nullptr : label.objects.front().get();
    if (!preview && oneCell && options.startPosition == 1 && first) {
      if (job.driverCopies && job.nativeDrawing) first->SendPassThroughControl(100, graphics, job.driverCopyCount);
      if (job.nativeDrawing && job.nativePrintMode > 0)
        first->SendPassThroughControl(101, graphics, job.nativePrintMode);
    }

    const LabelPoint offset = PrinterPageOffsets(label.stock, job.printerClass);
    auto draw = [&](CLabelObject& object, int32_t stage) {
      if (printer.drawObject)
        printer.drawObject(object, offset.x, offset.y, stage, sequence);
      else
        object.Draw(context.view, offset.x, offset.y, stage, graphics, 0, 0, nullptr, sequence, 1, barcodeDpi);
    };
    auto stage = [&](int32_t k) {
      const int32_t route = k == 1 || k == 3 ? 1 : k == 2 ? 0 : 2;
      for (const auto& object : label.objects)
        if (object && object->nativeMode == route) draw(*object, k);
    };
    if (nativeOrder && job.nativePrintMode == 1 && fromFirstCell) {
      if (job.firstLabel) {
        stage(1);
        stage(2);
        job.firstLabel = 0;
      }
      stage(3);
    } else if (nativeOrder && job.nativePrintMode == 3) {
      stage(1);
      stage(2);
      stage(3);
    } else if (nativeOrder && job.nativePrintMode == 5 && fromFirstCell) {
      // The format's commands go once; its fixed graphics stand on every label's page with the label's own. On a
      // page of their own they printed one label more than the job asked for, blank or with them alone, and the
      // labels after it without them.
      if (job.firstLabel) {
        stage(1);
        job.firstLabel = 0;
      }
      stage(2);
      stage(4);
      stage(3);
    } else {
      for (const auto& object : label.objects)
        if (object) draw(*object, 0);
    }
    for (const auto& object : label.objects)
      if (object) object->PrepareForPrinting();
  }

  for (const auto& object : label.objects)
    if (object) object->ResetPrintFlag();
  ReleaseCheckedPictures(label.objects);
  graphics.Restore(saved);
}

}  // namespace

int32_t JudgedDpi(const PrinterDC* device) {
  return device && device->LogPixelsX() > 0 ? device->LogPixelsX() : 300;
}

LabelPoint PrinterPageOffsets(const CLabelStockTemplate& stock, int32_t printerClass) {
  int32_t less = 0;
  if (printerClass == 1 || printerClass == 5)
    less = 71;
  else if (printerClass == 2 || printerClass == 6)
    less = 72;
  else if (printerClass == 3)
    less = 68;
  return {TruncateToInt32(stock.LeftMarginSpacing * 1440.0) - less, TruncateToInt32(stock.TopMarginSpacing * 1440.0)};
}

namespace {

// Each object drawn from itself, as a page or a screen without kept drawings draws them.
void DrawObjects(Graphics& graphics, const LabelState& label, int32_t index, const OneLabelContext& context,
                 int32_t simulatedDpi, int32_t hovered, const Pen& hoverPen) {
  for (size_t i = 0; i < label.objects.size(); ++i) {
    CLabelObject* object = label.objects[i].get();
    if (!object) continue;
    object->Draw(context.view, 0, 0, 0, graphics, 0, 0, nullptr, index, context.printing, simulatedDpi);
    // A highlight pen draws only the outline, so the object under the pointer is outlined over itself.
    if (int32_t(i) == hovered && !context.printing)
      object->Draw(context.view, 0, 0, 0, graphics, 0, 0, &hoverPen, index, 0, simulatedDpi);
  }
}

}  // namespace

void PrintOneLabel(Graphics& graphics, const LabelState& label, const OneLabelRects& rects, int32_t blankCell,
                   int32_t record, int32_t labelNumber, const OneLabelContext& context) {
  if (context.job && context.job->view) {
    PrintOneLabelOnPrinter(graphics, label, rects, blankCell, record, labelNumber, context);
    return;
  }
  if (blankCell) return;
  const bool ofJob = labelNumber != kNoLabel;
  if (context.printing && ofJob && context.evaluate) context.evaluate(record, labelNumber);
  // An image export's dots are its bitmap's; a page of vector drawing has none of its own.
  const int32_t exportDpi = graphics.IsVectorTarget() ? 0 : static_cast<int32_t>(std::lround(graphics.GetDpiX()));
  if (context.printing && ofJob && context.refusedData) {
    if (const std::optional<std::string> refused =
            LabelRefusal(label, record, labelNumber, exportDpi, false,
                         {.graphics = &graphics, .drawDpi = exportDpi, .view = context.view})) {
      *context.refusedData = *refused;
      ReleaseCheckedPictures(label.objects);
      return;
    }
  }

  const GraphicsState state = graphics.Save();
  CLabelStockTemplate stock = label.stock;
  if (stock.PaperOrientation == 'L') stock.SwapOrientation();
  if (std::unique_ptr<Region> clip = BuildLabelClipRegion(stock, rects.label)) IntersectClipRegion(graphics, *clip);

  const Pen hoverPen(Color(220, 50, 0, 200), context.printing ? 2.0f : Pixels(graphics, 2.0f));
  const int32_t hovered = context.overlay ? context.overlay->hoveredObject : -1;
  const int32_t simulatedDpi = context.printing ? exportDpi : context.nativeDpi;
  if (!context.printing && context.screenDrawings) {
    context.screenDrawings->Draw(label, graphics, ofJob ? labelNumber : kNoLabel, context.printerDpi, simulatedDpi,
                                 context.view, hovered, hoverPen);
  } else {
    if (!context.printing)
      JudgeBarcodesForScreen(label, ofJob ? labelNumber : kNoLabel, context.printerDpi, context.view, &graphics);
    DrawObjects(graphics, label, ofJob ? labelNumber : kNoLabel, context, simulatedDpi, hovered, hoverPen);
  }
  ReleaseCheckedPictures(label.objects);
  graphics.Restore(state);

  if (context.overlay && !context.printing) {
    DrawDragFeedback(graphics, *context.overlay);
    if (context.overlay->drawMarks) context.overlay->drawMarks(graphics);
  }
}

}  // namespace zt
