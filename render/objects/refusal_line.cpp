/*
 * Words the refusal of a label and measures the cut ink that can lead to it. SourceFields and
 * RefusalSource name where the value came from, and RefusalLine joins that to a reason. For ink,
 * WorldInkBox brings a device box into label coordinates, CutByLabelEdge and CutByPrinterMargin
 * both leave the choice of side to WorstSide, and CutOffReason or MarginReason puts the resulting
 * EdgeCut into words, without a closing stop.
 */
#include "render/objects/refusal_line.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "barcode/module_size.h"
#include "platform/core/field_tokens.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/graphics/graphics.h"
#include "render/variables/database_source.h"

namespace zt {

std::vector<std::string> SourceFields(const CLabelObject& object) {
  const CConnectionRecord& c = object.connection;
  const bool text = object.kind == kindText;
  // Only a value of exactly 1 turns to the field text; otherwise the single field name counts, and
  // an empty one gives an empty list.
  if (!text && c.fieldTextInUse != 1) return c.fieldName.empty() ? std::vector<std::string>{} : std::vector{c.fieldName};
  const std::string& tokens = text ? object.text : c.fieldText;
  std::vector<std::string> fields;
  // Tokens A, B, A give A, B. The name is moved out only after the search has compared it.
  for (FieldToken& token : FieldTokens(tokens, text && IsRichTextSource(tokens)))
    if (!token.name.empty() && std::find(fields.begin(), fields.end(), token.name) == fields.end())
      fields.push_back(std::move(token.name));
  return fields;
}

std::string RefusalSource(const CLabelObject& object, int32_t copyGroup, int32_t labelIndex,
                          const std::vector<std::string>& fields) {
  // The fields matter for database data alone; with none, the line ends at the record.
  if (object.dataSource == sourceDatabase) {
    std::string where = RecordOrLabelLine(object, copyGroup, labelIndex);
    for (size_t i = 0; i < fields.size(); ++i)
      where += (i == 0 ? (fields.size() == 1 ? ", field \"" : ", fields \"") : ", \"") + fields[i] + "\"";
    return where;
  }
  std::string where = Format("Label %d", static_cast<int>(labelIndex));
  if (object.dataSource == sourcePrompt && !object.promptName.empty()) where += ", prompt \"" + object.promptName + "\"";
  return where;
}

std::string RefusalLine(const std::string& source, std::string why) {
  if (!why.empty() && why.back() == '.') why.pop_back();
  return source + ": " + why + "; the label is not printed.";
}

// There is no empty box: joining with a zeroed one stretches the result to the origin.
InkBox Joined(const InkBox& a, const InkBox& b) {
  return {std::min(a.left, b.left), std::max(a.right, b.right), std::min(a.low, b.low), std::max(a.high, b.high)};
}

InkBox WorldInkBox(const Graphics& graphics, const std::array<double, 4>& device) {
  InkBox box{};
  bool first = true;
  // All four corners are needed, since under a rotation two opposite ones would not bound the ink.
  for (const PointF corner : {PointF{float(device[0]), float(device[1])}, PointF{float(device[2]), float(device[1])},
                              PointF{float(device[0]), float(device[3])}, PointF{float(device[2]), float(device[3])}}) {
    const PointF p = graphics.DeviceToWorld(corner);
    // The first corner sets the box; otherwise its initial zeros would count as a point of the
    // ink.
    box.left = first ? p.X : std::min(box.left, double(p.X));
    box.right = first ? p.X : std::max(box.right, double(p.X));
    box.low = first ? p.Y : std::min(box.low, double(p.Y));
    box.high = first ? p.Y : std::max(box.high, double(p.Y));
    first = false;
  }
  return box;
}

namespace {

// The side of the box that the most of the ink lies beyond, by more than slack.
std::optional<EdgeCut> WorstSide(const InkBox& ink, double left, double right, double low, double high,
                                 double slack) {
  // Beyond is negative on a side the ink stays inside. Ink from 100 to 12000 between 360 and 11880
  // lies 260 beyond the left and 120 beyond the right: left is named, and fits is false since
  // 11900 exceeds 11520. On a tie the earlier side stays.
  std::optional<EdgeCut> worst;
  const bool wideFits = ink.right - ink.left <= right - left, highFits = ink.high - ink.low <= high - low;
  for (const EdgeCut& side : {EdgeCut{"left", left - ink.left, wideFits}, EdgeCut{"right", ink.right - right, wideFits},
                              EdgeCut{"top", ink.high - high, highFits}, EdgeCut{"bottom", low - ink.low, highFits}})
    if (side.beyond > (worst ? worst->beyond : slack)) worst = side;
  return worst;
}

}  // namespace

std::optional<EdgeCut> CutByLabelEdge(const InkBox& ink, const RectL& label, double slack) {
  // The label's rectangle may run either way, so its sides are sorted first.
  return WorstSide(ink, std::min(label.left, label.right), std::max(label.left, label.right),
                   std::min(label.top, label.bottom), std::max(label.top, label.bottom), slack);
}

// At 300 dpi a dot is 4.8 twips.
double EdgeSlack(int32_t dpi) { return dpi > 0 ? 1440.0 / dpi : 1.0; }

std::optional<EdgeCut> CutByPrinterMargin(const InkBox& ink, const PrintableArea& printable, double slack) {
  return WorstSide(ink, printable.left, printable.right, printable.low, printable.high, slack);
}

std::string MarginReason(const std::string& object, const EdgeCut& cut, const std::string& what) {
  const std::string reason = "the " + object + " would be cut off at the printer's " + cut.edge +
                             " margin: " + Inches(cut.beyond) + " of its " + what + " would not print";
  if (!cut.fits) return reason;
  // As a string_view the comparisons below look at the letters, not at the pointers.
  const std::string_view edge = cut.edge;
  const char* away = edge == "left" ? "to the right" : edge == "right" ? "to the left" : edge == "top" ? "down" : "up";
  // Rounded up to the places Inches shows: the distance said is one that is enough.
  const double step = cut.beyond >= 144 ? 14.4 : 0.144;  // twips: 0.01 in, 0.0001 in
  // A cut of 160 twips is 11.1 steps of 14.4, so 12 steps, 0.12 in, are said. The 1e-9 keeps a
  // whole number of steps from being rounded up by floating-point error.
  return reason + "; move it at least " + Inches(std::ceil(cut.beyond / step - 1e-9) * step) + " " + away;
}

// Unlike MarginReason, gives no advice to move, whatever cut.fits holds.
std::string CutOffReason(const std::string& object, const EdgeCut& cut, const std::string& what) {
  return "the " + object + " would be cut off at the label's " + cut.edge + " edge: " + Inches(cut.beyond) +
         " of its " + what + " would not print";
}

}  // namespace zt
