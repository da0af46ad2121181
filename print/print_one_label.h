// One label drawn at the graphics' current origin (twips, y up, the label's top-left corner at 0, 0): for the
// design screen with its overlay, for an image export, and for one cell of a sheet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/label_state.h"

namespace zt {

class CLabelObject;
class Graphics;
class LabelViewServices;
class PrintJobView;
class PrinterDC;
class ScreenDrawings;
struct PrintableArea;

// The label, inner and printable rectangles of a label relative to its printable corner.
struct OneLabelRects {
  LabelRect label, printable, inner;
};

// What the design screen draws over the objects: the drag of the mouse tools, then the view's own marks.
struct ScreenOverlay {
  enum class Drag { None, Line, Ellipse, Rectangle, SelectBand };
  Drag drag = Drag::None;
  LabelPoint dragStart, dragEnd;
  // The object under the mouse pointer, outlined; -1 none.
  int32_t hoveredObject = -1;
  // Selection handles and printer-native markers, drawn last.
  std::function<void(Graphics&)> drawMarks;
};

// The label's shape as every cell of a job's sheets clips to it, made once (print_one_label.cpp).
struct LabelCellShapes;

// A cell of a print job or a print preview on a printer device.
struct PrinterLabelJob {
  // The view whose job runs: its label (background image cache) and job state.
  PrintJobView* view = nullptr;
  PrinterDC* device = nullptr;
  // The per-label prompt for a sequence number; false when the user cancelled. Empty asks the view's own.
  std::function<bool(int32_t sequence)> prompt;
  // Told before each page starts (a status window shows it and may set the job's cancelled flag).
  std::function<void(int32_t page)> pageStarting;
  // Replace the objects' own evaluation and drawing when given (tests record them).
  std::function<void(CLabelObject&, int32_t copyGroup, int32_t sequence, int32_t pass)> evaluateObject;
  std::function<void(CLabelObject&, int32_t offsetX, int32_t offsetY, int32_t stage, int32_t labelIndex)> drawObject;
  std::shared_ptr<LabelCellShapes> cellShapes;
};

struct OneLabelContext {
  const LabelViewServices* view = nullptr;
  // 1 when the drawing goes to a printer or an image export.
  int32_t printing = 0;
  // Native resolution of the printer family that barcodes copy on the screen; 0 none.
  int32_t nativeDpi = 0;
  // On the design screen: the dots per inch of the printer the designer prints on (JudgedDpi); a barcode the print
  // there would refuse shows crossed out with the reason. 0: the screen does not judge.
  int32_t printerDpi = 0;
  // Evaluation of the label's variable data for (record, label number); the print job supplies it.
  std::function<void(int32_t record, int32_t labelNumber)> evaluate;
  // Only on the design screen.
  const ScreenOverlay* overlay = nullptr;
  // Printing without a job (an image export): a label whose data cannot print as it is is not drawn, and the
  // reason is put here when given.
  std::string* refusedData = nullptr;
  // Only for a print job or preview on a printer; then evaluate is not used (the job evaluates).
  PrinterLabelJob* job = nullptr;
  // Where the printer puts ink on this cell's label (twips, y up, as its objects stand on it); null: it prints
  // to the paper's edges (a file).
  const PrintableArea* printable = nullptr;
  // Only on the design screen: the view's drawings kept from its last repaint, which draw what did not change
  // without making it again.
  ScreenDrawings* screenDrawings = nullptr;
};

// The dots per inch a print on the device judges the label's barcodes against: its own, else 300 (no device, or
// one that gives none).
int32_t JudgedDpi(const PrinterDC* device);

// The offsets of the label on the page that printer blocks add to object coordinates, by printer class.
LabelPoint PrinterPageOffsets(const CLabelStockTemplate& stock, int32_t printerClass);

// blankCell 1 draws nothing of the label (an empty cell of a sheet). Record and label number are -10000 for the
// design screen. The objects are clipped to the label's shape and regions.
void PrintOneLabel(Graphics& graphics, const LabelState& label, const OneLabelRects& rects, int32_t blankCell,
                   int32_t record, int32_t labelNumber, const OneLabelContext& context);

}  // namespace zt
