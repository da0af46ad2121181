// Text objects (kind 7) and RFID objects (kind 8) as CLabelObject::Draw draws them outside highlight mode.
// Text goes one of three roads: rich text (ComposeTokenText), plain lines (rotated text and international
// text of a special encoding) or characters on a circle; a border may follow.
//
// Object fields: textFitMode is the layout mode, textFontOption the text alignment, encoding the character-set
// index (of a special encoding when IsInternationalText), unicodeValues "Database Values Are In Unicode",
// textVariant the currency flag. Circular text: textLayoutOption2 the start angle, textLayoutOption4 the
// direction (0 outside clockwise, 1 inside counter-clockwise), textLayoutOption3 the fixed-spacing flag with
// textLayoutOption1 the spacing in inches, textLayoutOption5 the spacing factor, textLayoutOption6 the
// space-adjust flag with textLayoutOption7 the space factor. Border: circularText is the border flag (the
// first field of the border block), borderColor2 its colour, textBorderOption1 its width index,
// textBorderOption2 its shape (0 rectangle), textBorderValue the corner percent.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/geometry.h"
#include "render/objects/refusal_line.h"

namespace zt {

class CLabelObject;
class Font;
class Graphics;
class LabelViewServices;
class PlacedDrawing;
struct PrintableArea;

// The narrow and wide texts of the plain, circular and RFID roads; the wide one is empty unless the source
// gives one.
struct PlainTexts {
  std::string narrow;
  std::u16string wide;
};
PlainTexts PlainTextsToDraw(const CLabelObject& object, bool printing);

enum class TextRoad { plainLines, circular, rich };
TextRoad ChooseTextRoad(const CLabelObject& object, bool printing);

// The font of the plain, circular and RFID roads: textFont's face at its height x 20 twips.
std::unique_ptr<Font> PlainTextFont(const CLabelObject& object);

// Lines split at carriage returns, each one line of the font below the last, from the frame's top-left corner
// under the current transform; the transform is left as it was.
void DrawPlainLines(const CLabelObject& object, Graphics& g, const std::u16string& text, int32_t x, int32_t y,
                    int32_t w, int32_t h);
// The whole text in one piece into the frame, right to left when the object says so.
void DrawPlainBlock(const CLabelObject& object, Graphics& g, const std::u16string& text, int32_t x, int32_t y,
                    int32_t w, int32_t h);
// Characters on the circle of the frame's width, each under objectTransform; the graphics ends with it too.
void DrawCircularText(const CLabelObject& object, Graphics& g, const std::u16string& text, int32_t x, int32_t y,
                      int32_t w, int32_t h, const Matrix& objectTransform);

// The frame (x, y lower-left, w and h not negative) is in the world space of objectTransform, which holds the
// object's rotation; base is the caller's transform, which the graphics gets back after each road.
void DrawTextObject(CLabelObject& object, const LabelViewServices* view, int32_t pageOffsetX, int32_t pageOffsetY,
                    int32_t pass, Graphics& g, int32_t printing, int32_t x, int32_t y, int32_t w, int32_t h,
                    const Matrix& objectTransform, const Matrix& base);

// A text wrapped to its box that the box cuts off would print other than its data: why its label is refused
// (record or label, the text, the lines it needs and those its box holds), or none. For an evaluated object;
// copyGroup and labelIndex as the evaluation had them.
std::optional<std::string> RefusedCutText(const CLabelObject& object, int32_t copyGroup, int32_t labelIndex);

// The same check of the text the design view shows, as it names it there: the text, the lines it needs and those
// its box holds.
std::optional<std::string> CutTextReason(const CLabelObject& object);

// What of a text's ink (its letters, its border) the label's edges (twips, y up) would cut, as the print
// (printing) or the design screen draws it for labelIndex, judged on a target of printerDpi (0: not known; a dot
// of the target cut loses nothing): "the text would be cut off at the label's ... edge: ...", or empty. The text
// is laid out once, on surface (the graphics the label is drawn on, in the state its objects are drawn in; null:
// where nothing is painted), and its ink read from that layout. With placed, a text laid out on surface that
// nothing cuts is handed back for the drawing to paint (CLabelObject::placedDrawing).
// The print refuses a cut text with RefusedTextAtLabelEdge; the design screen keeps TextAtLabelEdgeReason in
// CLabelObject::printRefusal and shows the text crossed out with it.
// view: the services the drawing has (a text's wrapping), null for none.
// printable: the printer's printable area on the label, which the text's letters must stay inside too (a
// refusal names the margin); null where the target has none.
// Whether a print's check lays the text out on its page for the drawing to paint: a text with letters that
// prints, drawn in the program's own fonts (the printer's own fonts put a text where the printer puts it).
bool PrintCheckPlacesText(const CLabelObject& object);
struct TextSurface {
  Graphics* graphics = nullptr;
  int32_t drawDpi = 0;
  const PrintableArea* printable = nullptr;
};
std::string TextCutByLabel(CLabelObject& object, int32_t labelIndex, const RectL& label, int32_t printerDpi,
                           bool printing, const LabelViewServices* view, const TextSurface& surface = {},
                           std::shared_ptr<const PlacedDrawing>* placed = nullptr);
std::optional<std::string> RefusedTextAtLabelEdge(CLabelObject& object, int32_t copyGroup, int32_t labelIndex,
                                                  const RectL& label, int32_t printerDpi,
                                                  const LabelViewServices* view, const TextSurface& surface);
// Where the letters of the text that TextAtLabelEdgeReason judges against the label's edges lie (twips, y up, as
// the object stands), laid out as the design screen draws them; none for a text the printer's fonts stand for.
std::optional<InkBox> JudgedTextInk(CLabelObject& object, int32_t labelIndex, const LabelViewServices* view);
// On a surface, a text nothing cuts is kept laid out there for the screen's drawing to paint.
std::string TextAtLabelEdgeReason(CLabelObject& object, int32_t labelIndex, const RectL& label, int32_t printerDpi,
                                  const LabelViewServices* view, const TextSurface& surface = {});

// The frame in the world space of the graphics' current transform; base as above.
void DrawRfidObject(CLabelObject& object, int32_t pageOffsetX, int32_t pageOffsetY, int32_t pass, Graphics& g,
                    int32_t printing, int32_t x, int32_t y, int32_t w, int32_t h, const Matrix& base);

}  // namespace zt
