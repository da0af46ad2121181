/*
 * Draws the marks around the selected objects and gives the mouse tools what they hit-test.
 * DrawSelection drives the rest: for a framed object it takes the handle squares from
 * FrameHandleRects, one code per handle from DisabledHandleCodes and the text from
 * SelectionCaption. Squares and codes share one index order, corners at 0 to 3 and edge middles at
 * 4 to 7, so a change of order has to be made in both. Only the current object's handles are
 * written to the tools.
 */
#include "view/selection_handles.h"

#include <algorithm>

#include "model/special_text.h"

namespace zt {

bool HasFrameHandles(int32_t kind) {
  switch (kind) {
    case kindRectangle:
    case kindEllipse:
    case kindBarcode:
    case kindImage:
    case kindText:
    case kindRfid:
    case kindFim:
    case kindGroup:
      return true;
    default:
      return false;
  }
}

namespace {

void SetEdges(std::array<int32_t, 8>& codes, int32_t code) { std::fill(codes.begin() + 4, codes.end(), code); }

const Color kEnabled(0, 255, 0), kDisabled(255, 255, 255), kAutofit(0, 255, 255), kAutofitWrap(255, 255, 0),
    kAutofitMinimum(255, 0, 0), kOtherSelected(255, 255, 235);

// Codes 3 and 4 colour edge squares only; a corner carrying one of them stays green, as does a
// handle with code 0 or an unknown code.
Color FillFor(int32_t code, bool corner) {
  switch (code) {
    case 1:
      return kDisabled;
    case 2:
      return kAutofit;
    case 3:
      return corner ? kEnabled : kAutofitWrap;
    case 4:
      return corner ? kEnabled : kAutofitMinimum;
    default:
      return kEnabled;
  }
}

// Only the OCR fonts with a numbered variant name themselves above the text.
std::string OcrCaption(int32_t kind) {
  switch (kind) {
    case 11:
      return "OCR-A I";
    case 13:
      return "OCR-A III";
    case 14:
      return "OCR-A IV";
    case 21:
      return "OCR-B I";
    case 23:
      return "OCR-B III";
    case 24:
      return "OCR-B IV";
    default:
      return "";
  }
}

}  // namespace

float SelectionHandleSize(int32_t screenPxPerInch, int32_t zoomPercent) {
  // Zero or negative input falls back to 96 pixels per inch and 100 percent, which keeps the
  // divisions off zero.
  if (screenPxPerInch <= 0) screenPxPerInch = 96;
  if (zoomPercent <= 0) zoomPercent = 100;
  const double himetric = 37.0 * 2540.0 / screenPxPerInch;
  // The inch factors cancel to 1000 units per inch: 96 and 100 give 37 * 1000 / 96, about 385.4.
  // Half the zoom doubles the result, so a handle keeps its size on screen.
  return float(himetric * 100.0 / (2.54 * zoomPercent));
}

std::array<RectF, 8> FrameHandleRects(const CLabelObject& o, float s) {
  const float x = float(o.left), y = float(o.top), w = float(o.width), h = float(o.height);
  // mx and my are the low corner of a square centred on the middle of an edge: x 1000, w 2000 and
  // s 100 give mx 1950, around the middle at 2000.
  const float half = s / 2, right = x + w, top = y + h, mx = (2 * x + w - s) / 2, my = (2 * y + h - s) / 2;
  auto square = [s](float left, float bottom) { return RectF{left, bottom, s, s}; };
  if (o.kind == kindLine) return {square(x - half, y - half), square(right - half, top - half)};
  return {square(x - half, y - half),   square(right - half, y - half),
          square(x - half, top - half), square(right - half, top - half),
          square(mx, y - half),         square(right - half, my),
          square(mx, top - half),       square(x - half, my)};
}

// The first matching branch wins, so narrow rules have to stand above broad ones. A fixed, rotated
// barcode must meet its own rule before the general one for fixed objects, or just handles 5 and 7
// would be disabled instead of all eight. An object that matches no branch keeps every handle
// enabled.
std::array<int32_t, 8> DisabledHandleCodes(const CLabelObject& o, bool nativeDesign) {
  std::array<int32_t, 8> codes{};
  const uint32_t b = o.symbology;
  const bool fixed = o.autoSize == 0;
  const bool text = o.kind == kindText;
  const bool anyOf = b == 7 || b == 27 || b == 28 || b == 30 || b == 35;
  if (o.kind == kindFim) {
    codes.fill(1);
  } else if (text && o.textFitMode == 0 && o.dataSource == sourceUserInput && o.usePrinterFont && nativeDesign) {
    codes[5] = codes[7] = 1;
  } else if (b == 15 || b == 31 || b == 32 || b == 33) {
    codes.fill(1);
  } else if (anyOf && fixed) {
    codes.fill(1);
  } else if (anyOf) {
    SetEdges(codes, 1);
  } else if (b == 23 || b == 24 || b == 25) {
    if (fixed)
      codes.fill(1);
    else
      SetEdges(codes, 1);
  } else if (b == 19 && o.circular) {
    SetEdges(codes, 1);
  } else if (fixed && o.kind == kindBarcode && o.rotation != 0) {
    codes.fill(1);
  } else if (fixed) {
    codes[5] = codes[7] = 1;
  } else if (o.kind == kindImage && (o.rotation != 0 || o.keepAspect)) {
    SetEdges(codes, 1);
  } else if (text && o.textFitMode == 0 && o.fitVariableData) {
    // textOption10 counts only once autoFit is set: without autoFit the code is 2, with it 3, and
    // with both 4.
    SetEdges(codes, !o.autoFit ? 2 : o.textOption10 ? 4 : 3);
  } else if (text && o.textFitMode == 0 && o.dataSource != sourceUserInput) {
    codes[5] = codes[7] = 2;
  } else if (text && o.textFitMode == 2) {
    codes[4] = codes[6] = 1;
  } else if (o.kind == kindEllipse && o.perfectCircle) {
    SetEdges(codes, 1);
  }
  return codes;
}

std::string SelectionCaption(const CLabelObject& o, const SymbologyTable& symbologies) {
  switch (o.kind) {
    case kindFim: {
      const char letter = o.fimType >= 'A' && o.fimType <= 'D' ? char(o.fimType) : 'A';
      return "(FIM " + std::string(1, letter) + ") Align the crosshair with the top-right corner of the envelope";
    }
    case kindBarcode: {
      const SymbologyInfo* info = symbologies.Find(int32_t(o.symbology));
      std::string name = info ? info->keyName : std::string();
      if (name.size() > 3) {
        if (name == "ISBN" && o.isbnOption) return "ISMN";
        const size_t paren = name.find('(');
        // rfind at position 0 tests for a prefix. A name beginning with GS1 is cut before its
        // parenthesis, but one beginning with GS1-1 stays whole.
        if (name.rfind("GS1-1", 0) != 0 && name.rfind("GS1", 0) == 0 && paren != std::string::npos && paren >= 1)
          name.resize(paren);
      }
      return name;
    }
    case kindRfid:
      return "RFID";
    case kindText: {
      std::string caption;
      if (o.textVariant)
        caption = "CURRENCY TEXT";
      else if (IsMicrText(o))
        caption = "MICR";
      else if (IsCmc7Text(o))
        caption = "CMC7";
      else if (o.dataSource == sourcePickList)
        caption = "Pick List";
      else
        caption = OcrCaption(OcrKind(o));
      if (o.fitVariableData && o.autoFit) {
        caption = "PARAGRAPHS HANDLING";
        if (o.textOption10 && o.dataSource == sourceUserInput) caption = "At Minimum Font Size";
      }
      return caption;
    }
    default:
      return {};
  }
}

void DrawSelection(Graphics& graphics, const LabelState& label, const SelectionDrawInput& in, MouseTools& tools) {
  const int32_t state = in.state;
  // States 4 to 11 show frames only, 15 and 16 lines only, and 0, 13 and 14 both. Any other state
  // returns before the tools are touched.
  const bool framesShown = state == 0 || (state >= 4 && state <= 11) || state == 13 || state == 14;
  const bool linesShown = state == 0 || state == 13 || state == 14 || state == 15 || state == 16;
  if (!framesShown && !linesShown) return;
  const float s = in.handleSize, half = s / 2;
  const Pen outline(Color::Black(), 2.0f);
  const Pen framePen(Color(120, 0, 175, 0), 32.0f);
  const Pen crosshair(Color(255, 0, 0), 1.0f);
  const SolidBrush captionBrush(Color(0, 0, 255));
  const Font captionFont("Arial", 130.0f, FontStyleRegular, Unit::World);
  const int32_t count = static_cast<int32_t>(label.objects.size());

  for (int32_t index : label.selection) {
    if (index < 0 || index >= count || !label.objects[index]) continue;
    const CLabelObject& o = *label.objects[index];
    const bool current = index == label.currentObject;
    const std::array<RectF, 8> squares = FrameHandleRects(o, s);

    if (o.kind == kindLine) {
      if (!linesShown) continue;
      for (int32_t i = 0; i < 2; ++i) {
        graphics.FillRectangle(SolidBrush(current ? kEnabled : kOtherSelected), squares[i]);
        graphics.DrawRectangle(outline, squares[i]);
        if (current) tools.handles[i] = squares[i], tools.handleCodes[i] = 0;
      }
      continue;
    }
    if (!HasFrameHandles(o.kind) || !framesShown) continue;

    const float x = float(o.left), y = float(o.top), w = float(o.width), h = float(o.height);
    // A negative width or height is turned round for drawing: x 100 with w -40 is drawn from 60,
    // 40 wide. The handles keep the signed values.
    graphics.DrawRectangle(framePen, RectF{std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h)});
    std::array<int32_t, 8> codes = DisabledHandleCodes(o, in.nativeDesign);
    for (int32_t i = 0; i < 8; ++i) {
      const bool corner = i < 4;
      const Color fill = current ? FillFor(codes[i], corner) : kOtherSelected;
      if (corner) {
        const float inset = s / 32;
        const RectF circle{squares[i].X + inset, squares[i].Y + inset, s - 2 * inset, s - 2 * inset};
        graphics.FillEllipse(SolidBrush(fill), circle);
        graphics.DrawEllipse(outline, circle);
      } else {
        graphics.FillRectangle(SolidBrush(fill), squares[i]);
        graphics.DrawRectangle(outline, squares[i]);
      }
      if (!current) continue;
      // Codes 2 to 4 only choose a colour, so they become 0 once the fill is picked, and the tools
      // receive just 0 or 1.
      if (codes[i] >= 2) codes[i] = 0;
      tools.handles[i] = squares[i];
      tools.handleCodes[i] = codes[i];
    }
    if (current) tools.handles[8] = RectF{x, y, w, h};

    if (in.symbologies && (o.kind == kindFim || o.kind == kindBarcode || o.kind == kindRfid || o.kind == kindText)) {
      const std::string caption = SelectionCaption(o, *in.symbologies);
      if (!caption.empty()) {
        // With y pointing up the letters would come out mirrored, so the axis is flipped for the
        // string and its y negated: y 1000 and h 500 place it at 1640. The second call undoes the
        // flip, which the drawing that follows depends on.
        graphics.ScaleTransform(1.0f, -1.0f);
        graphics.DrawString(caption, captionFont, captionBrush, PointF{x, -(y + h + 140.0f)});
        graphics.ScaleTransform(1.0f, -1.0f);
      }
    }
    if (o.kind == kindFim) {
      // Comes after the handles, so the cross lies over corner handle 3, which has the same
      // centre. Each selected mark of this kind gets one, current or not.
      const float cx = float(int32_t(x + w)), cy = float(int32_t(y + h));
      graphics.DrawLine(crosshair, PointF{cx - half, cy - half}, PointF{cx + half, cy + half});
      graphics.DrawLine(crosshair, PointF{cx - half, cy + half}, PointF{cx + half, cy - half});
    }
  }
}

}  // namespace zt
