// The background colour of a label whose stock has one, over the label's rectangle (twips, y up).
#pragma once

#include "model/label_state.h"
#include "model/label_stock_template.h"

namespace zt {

class Graphics;

// Rounded by the stock's corners when either exceeds 0.0001 inch; nothing when the background mode is not 1.
void FillLabelBackground(Graphics& graphics, const CLabelStockTemplate& stock, const LabelRect& rect);

}  // namespace zt
