// The one line that refuses a label: where the value came from, what of it, why, and that the label is not
// printed. "Record 3, field "GTIN": ...; the label is not printed." for data of a record; "Label 3, ...: ...;
// the label is not printed." for every other source. Records and labels are numbered from 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"

namespace zt {

class CLabelObject;
class Graphics;

// The fields a Database object takes its value from: the names of the tokens of its field text (of a text
// object, of its text), else its one field; in order, each once.
std::vector<std::string> SourceFields(const CLabelObject& object);

// "Record N" with ", field "F"" or ", fields "A", "B"" for database data; "Label N" with ", prompt "P"" for a
// prompt's answer; "Label N" else.
std::string RefusalSource(const CLabelObject& object, int32_t copyGroup, int32_t labelIndex,
                          const std::vector<std::string>& fields);

// source + ": " + why + "; the label is not printed." (a full stop ending why is dropped).
std::string RefusalLine(const std::string& source, std::string why);

// Where ink lies on the label: twips, y up.
struct InkBox {
  double left, right, low, high;
};
// The edge of the label (twips, y up, as its objects stand on it) that cuts the most of the ink, and how much
// (twips); none when no edge cuts more than slack (a dot of the target loses nothing).
struct EdgeCut {
  const char* edge = nullptr;
  double beyond = 0.0;
  // The ink is no wider (for the left and right sides; no higher for the others) than the space between that side
  // and the one across: moved by `beyond`, it would stand whole.
  bool fits = true;
};
// The box that holds both.
InkBox Joined(const InkBox& a, const InkBox& b);
// Where ink drawn on the graphics (a box in its device space: x1, y1, x2, y2) lies in its world as it stands.
InkBox WorldInkBox(const Graphics& graphics, const std::array<double, 4>& device);
std::optional<EdgeCut> CutByLabelEdge(const InkBox& ink, const RectL& label, double slack);
// The one reason for every object the label's edges cut: "the <object> would be cut off at the label's <edge>
// edge: <inches> of its <what> would not print".
std::string CutOffReason(const std::string& object, const EdgeCut& cut, const std::string& what);

// What of a target's dots an edge may take from ink without loss: one dot (twips; a twip where the dots are not
// known). The label's edges judge ink with it, and each label of a sheet is clipped that far outside them.
double EdgeSlack(int32_t dpi);

// Where the printer puts ink on the label (twips, y up, as its objects stand on it): the paper less the margins
// its queue reports. A side where it prints to the paper's edge reaches without end.
struct PrintableArea {
  double left, right, low, high;
};
// The margin of the printer that the most of the ink that carries data (letters, bars, a symbol's text) lies in,
// and how far (twips); none when none holds more than slack of it. Only ink that carries data is judged: borders,
// fills and shapes are trimmed by the label's edge alone.
std::optional<EdgeCut> CutByPrinterMargin(const InkBox& ink, const PrintableArea& printable, double slack);
// "the <object> would be cut off at the printer's <side> margin: <inches> of its <what> would not print", and
// where moving it is what to do, "; move it at least <inches> <away from the margin>".
std::string MarginReason(const std::string& object, const EdgeCut& cut, const std::string& what);

}  // namespace zt
