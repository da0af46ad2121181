// The background of a label whose stock has one, over the label's rectangle (twips, y up): a colour or a picture.
#pragma once

#include <string>

#include "model/label_state.h"
#include "model/label_stock_template.h"

namespace zt {

class Bitmap;
class Graphics;

// Rounded by the stock's corners when either exceeds 0.0001 inch; nothing when the background mode is not 1.
void FillLabelBackground(Graphics& graphics, const CLabelStockTemplate& stock, const LabelRect& rect);

// Makes the label's background picture the one its stock names: read again (within what the label's other pictures
// leave of a label's pictures) when the reload switch is set or the stock names another file than the one held,
// and dropped when the stock shows no picture. Empty, or why the stock's picture was left off, for the user.
std::string SettleLabelBackground(LabelState& label);

// Why the picture file at path cannot be the label's background (unreadable, no picture, or too large beside the
// label's other pictures), in the words used for the pictures of image objects; empty when it can.
std::string BackgroundPictureDoesNotFit(const LabelState& label, const std::string& path);

// The stock's background picture, settled as above; null when the stock has none or its path names no picture
// that loads.
const Bitmap* LabelBackgroundImage(LabelState& label);

// The picture stretched over the label from its upper edge down, 2 units larger each way.
void DrawLabelBackgroundImage(Graphics& graphics, const Bitmap& image, const LabelRect& rect);

}  // namespace zt
