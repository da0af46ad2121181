// A barcode object drawn through its generator: on the screen with captions for variable data, in print and
// export with the label's value, or sent to a printer of the program's own family as a resident barcode.
//
// Fields read besides the plain barcode settings: autoSize is the size mode (1 "Stretch To Fit"), hrOption the
// reserved text option, hrOffsetX and hrOffsetY the text offset and gap, transparent clear means an opaque
// background, textColorDiffers the separate text colour flag, rowHeight and dataColumns the PDF417 row height
// index and columns, microPdfSize and microPdfOption the MicroPDF417 size and row height indexes, isbnOption the
// ISMN flag, gs1Option the insert-FNC1 flag, hrFormatOn and hrFormat the text format, hrFormatText the
// resident-barcode size text, rowMode the block custom-AI flag. One-shot requests: layoutFlag1 fit width,
// layoutFlag2 fit height, layoutFlag3 keep the bottom, layoutFlag4 left edge moved, reapplyRotation re-rotate
// to rotationChoice (the requested rotation). Job context: nativeMode, nativeValue (sequence), jobValue1
// (object count), jobValue2 and jobValue3 (job values A and B), viewFlags and viewValue2 (the driver's first
// and second capability words), runValue (the job's printer family).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "barcode/barcode_units.h"
#include "platform/graphics/geometry.h"
#include "render/objects/refusal_line.h"
#include "render/values/barcode_data.h"

class CBarcodeGenerator;

namespace zt {

class CLabelObject;
class Graphics;
class PlacedDrawing;
struct PrintableArea;

// What CLabelObject::Draw has worked out before a barcode branches off.
struct BarcodeDrawCall {
  int32_t pageOffsetX = 0;
  int32_t pageOffsetY = 0;
  int32_t pass = 0;
  // The normalised frame and the rotation offset.
  int32_t x = 0, y = 0, w = 0, h = 0;
  double dx = 0.0, dy = 0.0;
  int32_t labelIndex = 0;
  int32_t printing = 0;
  // Printing: the dots per inch of the target the symbol is put on (0: not known). On the screen: the printer
  // resolution module widths are snapped to (0: none).
  int32_t simulatedDpi = 0;
};

void DrawBarcodeObject(CLabelObject& object, Graphics& graphics, const BarcodeDrawCall& call);

// The data of the label as units, composed for the object's symbology by the one road every source takes: the
// current value of a variable source when labelIndex is above 0, else the object's own data.
BarcodeData BarcodeDataForLabel(const CLabelObject& object, int32_t labelIndex);
// The object's generator set up for the label as drawing sets it up (its settings, then the data) and what it
// carries of the data, or why not: the one answer that drawing, printing, preview, export and the Data page
// go by. The label's values are evaluated.
BarcodeCheck CheckBarcodeForLabel(CLabelObject& object, int32_t labelIndex);
// Where a symbol is judged for the print: the graphics it is placed on and the dots it is judged to.
struct SymbolTarget {
  // The graphics the label's objects are drawn on, in the state they are drawn in (its world the label's twips,
  // y up); null: a graphics that only places (the design screen, the Data page judge before there is a page).
  Graphics* surface = nullptr;
  // The dots per inch the modules are put on (0: drawn at the width asked, where the target's dots are not
  // known) and those a module finer than one dot is refused against, and the label's edges judged to.
  int32_t drawDpi = 0;
  int32_t judgedDpi = 0;
  // The label's rectangle (twips, y up, as the objects stand on it), which the symbol's ink must stay inside.
  const RectL* label = nullptr;
  // The printer's printable area on the label, which the symbol's bars and text must stay inside too; null: the
  // target has no margin (a file, the screen).
  const PrintableArea* printable = nullptr;
  // The barcode goes to the printer's own barcodes as command text, which must carry it whole.
  bool printerCommands = false;
};

// The one judgement of a symbol for the print: `data` composed for `symbology` on the generator, set up as the
// drawing sets it up for the object's frame, laid out on the target as the drawing lays it out (its bars on the
// target's dots, its texts where the drawing puts them) and judged there: what it carries, or why the print
// refuses it (its data, a module finer than a dot, ink the label's edges or the printer's margins would cut by more
// than a dot). The object
// is only read: a page's working copy and its own generator may ask. placed: the symbol laid out, for the drawing
// to paint (nothing when refused).
BarcodeCheck CheckBarcodeToPrint(const CLabelObject& object, CBarcodeGenerator& generator, int32_t symbology,
                                 const BarcodeData& data, const SymbolTarget& target,
                                 std::shared_ptr<const PlacedDrawing>* placed = nullptr);
// Why the print on a printer of printerDpi would refuse the object's symbol for the label (its own generator,
// its value for labelIndex), for the design screen to show; empty when it prints.
std::string PrintRefusalReason(CLabelObject& object, int32_t labelIndex, int32_t printerDpi, const RectL& label);
// Where the ink of the symbol that PrintRefusalReason judges against the label's edges lies (its bars and its
// texts; twips, y up, as the object stands): the symbol laid out as that check lays it out. None when the symbol
// cannot carry its data (it draws no symbol).
std::optional<InkBox> JudgedSymbolInk(CLabelObject& object, int32_t labelIndex, int32_t printerDpi);
// The refusal of the barcode's data for the label, judged on the target as CheckBarcodeToPrint judges it: where
// the data came from and why; nothing when it prints. With a surface, the symbol judged is kept on the object
// (placedDrawing) and its drawing on that surface paints it.
std::optional<std::string> RefusedBarcode(CLabelObject& object, int32_t copyGroup, int32_t labelIndex,
                                          const SymbolTarget& target);

// The settings that drawing copies into the generator: the options read with the data (add-on, QR, GS1-128,
// UPC-E, trioptic, check digit), those of the symbol's shape (stacked and matrix sizes, bearer bars, quiet
// zone, circular bars, HIBC, ISBN type, text format) and the add-on text mode; the same whatever the source of
// the data. ConfigureGenerator sets all three on any generator, for `symbology`.
void ApplyDataOptions(CLabelObject& object);
void ApplySymbolSettings(CLabelObject& object);
void ConfigureGenerator(const CLabelObject& object, CBarcodeGenerator& generator, int32_t symbology);

// The screen caption of a variable source; empty in print and for fixed data.
std::string BarcodeCaption(const CLabelObject& object, int32_t printing);

}  // namespace zt
