/*
 * Computes where the GS1 builders' boxes, captions and legend lines go for the controls the
 * current AI shows. A running x moves right along the row of boxes and a running y moves down the
 * legend lines. Each advances only for what is shown, so hidden controls leave no gap and keep
 * zero rectangles.
 */
#include "pages/gs1/builder_layout.h"

namespace {

constexpr int kBoxGap = 15;
constexpr int kLineGap = 10;
constexpr int kAfterDigitLegend = 20;

}  // namespace

RecordedEditSize& RecordedDataEditSize() {
  static RecordedEditSize size;
  return size;
}

BuilderPlacement PlaceBuilderControls(const BuilderTemplate& layout, const BuilderShown& shown,
                                      RecordedEditSize dataEdit) {
  BuilderPlacement p;
  const int top = layout.dataBox.y;
  const int captionTop = layout.firstCaption.y;
  int x = layout.prefixCaption.x;
  // Advances x by the box's width only; the callers add the gap, and the order of the calls is the
  // order on screen.
  auto place = [&](const PixelRect& box, PixelRect& to, PixelRect& caption) {
    to = {x, top, box.width, box.height};
    caption = {x, captionTop, box.width, layout.firstCaption.height};
    x += box.width;
  };
  place(layout.aiBox, p.aiBox, p.aiCaption);
  // The picker button gets no rectangle here, but its width is kept free beside the AI box.
  x += layout.pickerButton.width + kBoxGap;
  if (shown.digit) {
    place(layout.digitBox, p.digitBox, p.digitCaption);
    x += kBoxGap;
  }
  PixelRect data = layout.dataBox;
  // Only the size counts, since place supplies the position: a recorded 330 by 24 gives a box of
  // 165 by 24.
  if (dataEdit.width > 0) data = {0, 0, dataEdit.width / 2, dataEdit.height};
  place(data, p.dataBox, p.dataCaption);
  x += kBoxGap;
  if (shown.second) {
    place(layout.secondBox, p.secondBox, p.secondCaption);
    x += kBoxGap;
  }
  if (shown.check) place(layout.checkCaption, p.checkCaption, p.checkDigitCaption);

  const int lineHeight = layout.firstLegendLabel.height;
  auto line = [&](int y) {
    return LegendLine{{layout.firstLegendLabel.x, y, layout.firstLegendLabel.width, lineHeight},
                      {layout.firstLegendText.x, y, layout.firstLegendText.width, lineHeight}};
  };
  int y = layout.insertButton.y;
  p.description = line(y);
  y += lineHeight + kLineGap;
  if (shown.digit) {
    p.legends.push_back(line(y));
    y += lineHeight + kLineGap + kAfterDigitLegend;
  }
  p.legends.push_back(line(y));
  y += lineHeight + kLineGap;
  if (shown.second) {
    p.legends.push_back(line(y));
    y += lineHeight + kLineGap;
  }
  if (shown.check) p.legends.push_back(line(y));
  return p;
}
