// What a barcode object's drawing hands to its generator and encoders for one drawing call.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/graphics/logfont.h"

namespace zt {
class Graphics;
class Brush;
class Font;
}  // namespace zt

// Human-readable layout.
enum BarcodeTextStyle : int32_t { textStyleStandard = 0, textStyleExtended = 1 };
enum BarcodeTextPlacement : int32_t { textPlacementBottom = 0, textPlacementTop = 1 };
enum BarcodeTextAlignment : int32_t { textAlignCenter = 0, textAlignLeft = 1, textAlignRight = 2, textAlignJustified = 3 };

// A plain record, filled on the drawing caller's stack and borrowed by the encoders for that call. An all-zero
// record (no graphics, brushes or text) serves every operation that draws nothing.
struct BarcodeDrawParams {
  zt::Graphics* graphics = nullptr;
  const zt::Brush* textBrush = nullptr;        // none: texts use the bar brush
  const zt::Brush* barBrush = nullptr;         // none: the set-up puts the encoder's black brush here
  const zt::Brush* backgroundBrush = nullptr;  // none: spaces and text backgrounds stay unpainted
  int32_t rotation = 0;                        // degrees; only values above 0 rotate
  int32_t textStyle = textStyleStandard;
  int32_t stretchToFit = 0;
  int32_t reserved1 = 0;
  int32_t showText = 0;
  int32_t showCheckDigit = 0;
  int32_t showStartStop = 0;
  int32_t textPlacement = textPlacementBottom;
  int32_t textAlignment = textAlignCenter;
  const zt::Font* font = nullptr;  // none: the set-up puts the encoder's default "Arial" here
  // In the drawing space (twips, y up): top is the lower edge; right = left + width - 1, bottom = top + height - 1.
  zt::RectL bounds;
  zt::LogFont logicalFont;  // the human-readable font as the object stores it (height in twips)
  int32_t reserved2[3] = {0, 0, 0};
  double horizontalTextOffset = 0.0;  // inches
  double verticalTextOffset = 0.0;    // inches: gap between text and bars
  int32_t deviceResolution = 0;       // dots per inch to snap module widths to; 0 = no snapping
  // Dots per inch of the printer the symbol is printed on (0: not known). Widths are not snapped to it; a
  // module narrower than one of its dots is refused (module_size.h).
  int32_t printerResolution = 0;
  // Dots per inch a module finer than one dot is refused against when the symbol is not put on the printer's dots
  // (a print into a file, a printer that does not say): it is drawn at the width asked (0: none).
  int32_t judgedResolution = 0;
  double dotAperture = 0.0;           // percent; circular Interleaved 2 of 5 only
  int32_t antiAlias = 0;
  int32_t textHeight = 0;  // written by the set-up
};
