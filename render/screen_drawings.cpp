#include "render/screen_drawings.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "model/label_object.h"
#include "model/label_state.h"
#include "platform/core/archive.h"
#include "platform/core/outside_reads.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/machine_fonts.h"
#include "render/label_refusal.h"

namespace zt {

namespace {

// What the program holds of an object besides its record that a drawing reads: the state of a resize or a
// turn in progress, of a data preview or a job, the values of the last evaluation; a group's members too.
void AppendState(std::string& key, const CLabelObject& o) {
  char text[320];
  std::snprintf(text, sizeof text, "|%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %p %p %lld|",
                o.layoutFlag4, o.reapplyRotation, o.nativeMode, o.nativeValue, o.jobValue1, o.jobValue2,
                o.jobValue3, o.viewFlags, o.viewValue2, o.viewValue3, o.runValue, o.viewValue4, o.nextLabelNumber,
                o.runRowState, o.attachState, o.dateTimeControlCreated, o.barcodePreview, o.evalValues[0],
                o.evalValues[1], o.evalValues[2], o.evalValues[3], static_cast<const void*>(o.printView),
                static_cast<const void*>(o.richEditControl), static_cast<long long>(o.labelRecord));
  key += text;
  key += o.evalText;
  key += '\0';
  key.append(reinterpret_cast<const char*>(o.evalWideText.data()), o.evalWideText.size() * sizeof(char16_t));
  key += '\0';
  for (const auto& child : o.children)
    if (child) AppendState(key, *child);
}

// Everything of the object its drawing is made from; empty when the record cannot be written, which keeps
// nothing.
std::string ObjectKey(CLabelObject& object) {
  std::string key = object.StoredIdentity();
  if (key.empty()) return {};
  AppendState(key, object);
  return key;
}

void TakeRefusals(const CLabelObject& o, std::vector<std::string>& out) {
  out.push_back(o.printRefusal);
  for (const auto& child : o.children)
    if (child) TakeRefusals(*child, out);
}

void GiveRefusals(CLabelObject& o, const std::vector<std::string>& in, size_t& next) {
  if (next < in.size()) o.printRefusal = in[next++];
  for (const auto& child : o.children)
    if (child) GiveRefusals(*child, in, next);
}

}  // namespace

void ScreenDrawings::Draw(const LabelState& label, Graphics& graphics, int32_t labelIndex, int32_t printerDpi,
                          int32_t simulatedDpi, const LabelViewServices* view, int32_t hovered, const Pen& hoverPen) {
  const RectL edges = LabelEdges(label);
  char viewed[192];
  // The machine's fonts too: a font installed since draws what used another face.
  std::snprintf(viewed, sizeof viewed, "|%d %d %d %d %d %d %d %p %llu", labelIndex, printerDpi, simulatedDpi,
                edges.left, edges.top, edges.right, edges.bottom, static_cast<const void*>(view),
                static_cast<unsigned long long>(MachineFontsGeneration()));
  const std::string form = RecordedDrawing::FormOf(graphics) + viewed;
  std::unordered_map<const CLabelObject*, Kept> kept;
  for (size_t i = 0; i < label.objects.size(); ++i) {
    CLabelObject* object = label.objects[i].get();
    if (!object) continue;
    Kept entry;
    const auto found = m_kept.find(object);
    if (found != m_kept.end() && !found->second.key.empty() && found->second.key == ObjectKey(*object) + form &&
        ReadingsStillHold(found->second.readings) && found->second.drawing.PaintOn(graphics)) {
      entry = std::move(found->second);
      size_t next = 0;
      GiveRefusals(*object, entry.refusals, next);
    } else {
      {
        const OutsideReadings readings;
        entry.drawing = RecordedDrawing::Record(graphics, [&](Graphics& g) {
          JudgeObjectForScreen(*object, labelIndex, printerDpi, edges, view, &g);
          object->Draw(view, 0, 0, 0, g, 0, 0, nullptr, labelIndex, 0, simulatedDpi);
        });
        entry.readings = readings.Taken();
      }
      TakeRefusals(*object, entry.refusals);
      // The object as drawn (a box fitted to its symbol) is what the next repaint compares with.
      entry.key = ObjectKey(*object) + form;
      if (!entry.drawing.PaintOn(graphics)) {
        // Recorded against this very graphics, it always paints; were it not to, the object draws itself.
        entry.key.clear();
        object->Draw(view, 0, 0, 0, graphics, 0, 0, nullptr, labelIndex, 0, simulatedDpi);
      }
    }
    kept.emplace(object, std::move(entry));
    // A highlight pen draws only the outline, so the object under the pointer is outlined over itself.
    if (static_cast<int32_t>(i) == hovered)
      object->Draw(view, 0, 0, 0, graphics, 0, 0, &hoverPen, labelIndex, 0, simulatedDpi);
  }
  m_kept = std::move(kept);
}

}  // namespace zt
