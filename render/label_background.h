// The background of a label whose stock has one, over the label's rectangle (twips, y up): a colour or a picture.
#pragma once

#include "model/label_state.h"
#include "model/label_stock_template.h"

namespace zt {

class Bitmap;
class Graphics;

// Rounded by the stock's corners when either exceeds 0.0001 inch; nothing when the background mode is not 1.
void FillLabelBackground(Graphics& graphics, const CLabelStockTemplate& stock, const LabelRect& rect);

// The stock's background picture, read again when the reload switch is set or the stock names another file than
// the one held; null when the stock has none or its path names no readable picture.
const Bitmap* LabelBackgroundImage(LabelState& label);

// The picture stretched over the label from its upper edge down, 2 units larger each way.
void DrawLabelBackgroundImage(Graphics& graphics, const Bitmap& image, const LabelRect& rect);

}  // namespace zt
