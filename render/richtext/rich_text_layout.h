// Rich text laid out by Pango, the same on every device: sizes come from unhinted font metrics at one fixed
// resolution, in twips, so a measure taken without a display is the one that a drawing on any target uses.
#pragma once

#include "platform/graphics/geometry.h"
#include "render/richtext/rich_text.h"

namespace zt {

class Graphics;

struct RichTextExtent {
  double width = 0;   // twips: the widest line's logical width
  double height = 0;  // twips: the sum of the lines' heights
};

// wrapWidth in twips; 0 or less lays out without wrapping (lines break only at paragraph and line breaks).
RichTextExtent MeasureRichDocument(const RichDocument& doc, double wrapWidth);

// Draws into the box whose top-left corner is (left, top) in a y-up twips world (top the larger y), width
// and height in twips; transparent, clipped to the box. With wrap the lines wrap at the box's width.
void DrawRichDocument(Graphics& g, const RichDocument& doc, double left, double top, double width, double height,
                      bool wrap);

// The lines DrawRichDocument lays out in a box of that width and height: lines counts them up to the last
// one with ink, held those before the first whose ink reaches below the box. held < lines means that the box
// cuts off some of the text.
struct RichTextLineFit {
  int lines = 0;
  int held = 0;
};
RichTextLineFit FitRichDocumentLines(const RichDocument& doc, double width, double height, bool wrap);

}  // namespace zt
