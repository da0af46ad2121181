// Placement of the GS1 builders' boxes and legend lines, from the control rectangles of the dialog template
// as its window reports them (client pixels).
#pragma once

#include <vector>

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct BuilderTemplate {
  PixelRect aiBox, pickerButton, digitBox, dataBox, secondBox, checkCaption;
  PixelRect prefixCaption;     // the row of boxes starts at its left edge
  PixelRect firstCaption;      // the captions beneath the boxes take its top
  PixelRect insertButton;      // the description line starts at its top
  PixelRect firstLegendLabel;  // column and height of the legend labels
  PixelRect firstLegendText;   // column of the legend texts
};

// Which of the optional controls the current AI shows.
struct BuilderShown {
  bool digit = false;
  bool second = false;
  bool check = false;
};

struct LegendLine {
  PixelRect label, text;
};

struct BuilderPlacement {
  PixelRect aiBox, digitBox, dataBox, secondBox, checkCaption;
  // Beneath the boxes, in the same order.
  PixelRect aiCaption, digitCaption, dataCaption, secondCaption, checkDigitCaption;
  LegendLine description;
  // The shown legend lines in order: digit, first part, second part, check.
  std::vector<LegendLine> legends;
};

// Width and height of the Data page's data edit as the page recorded it at its first layout; zero until then.
struct RecordedEditSize {
  int width = 0;
  int height = 0;
};
RecordedEditSize& RecordedDataEditSize();

// `dataBoxSize` is the Data page's data edit (or the template's data box while the page has recorded none).
BuilderPlacement PlaceBuilderControls(const BuilderTemplate& layout, const BuilderShown& shown,
                                      RecordedEditSize dataEdit);
