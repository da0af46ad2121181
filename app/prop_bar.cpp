/*
 * Keeps the entries and the selected position of five drop-down lists and passes choices both
 * ways. A value set by the view is stored and announced to the change observer, while a choice
 * made by the user is stored and handed to the sink, which the constructor points at the active
 * view. Both paths find their list by kind through List(), and a kind without a list is ignored.
 * InitItems() has to run first, as it supplies the entries.
 */
#include "app/prop_bar.h"

#include "app/active_label_view.h"
#include "platform/core/text.h"
#include "resources/strings.h"
#include "view/bar_sync.h"

namespace zt {

namespace {

constexpr uint32_t kFirstStyleString = 376, kLastStyleString = 381;
constexpr uint32_t kHairlineString = 382;
constexpr const char* kWidths[] = {"0.5 pt", "0.75 pt", "1 pt",  "2 pt",  "4 pt",  "5 pt",  "6 pt",
                                   "8 pt",   "10 pt",   "12 pt", "14 pt", "16 pt", "18 pt", "20 pt"};
// "No Fill", "Solid Fill", the 53 hatch styles and "Total", which labels may store as a position.
constexpr uint32_t kFirstFillString = 384, kLastFillString = 439;
constexpr uint32_t kFitWidthString = 656, kFitHeightString = 657;
constexpr int32_t kZoomPercents[] = {50, 75, 100, 125, 150, 200, 250, 300, 350, 400};

}  // namespace

CPropBar::CPropBar() : m_sink(ApplyBarSettingToActiveView) {}

const BarList* CPropBar::List(int32_t kind) const {
  switch (kind) {
    case barBorderStyle:
      return &m_style;
    case barBorderWidth:
      return &m_width;
    case barFill:
      return &m_fill;
    case barRotation:
      return &m_rotation;
    case barZoom:
      return &m_zoom;
    default:
      return nullptr;
  }
}

int32_t CPropBar::InitItems() {
  m_style.Clear();
  for (uint32_t id = kFirstStyleString; id <= kLastStyleString; ++id) m_style.Add(LoadProgramString(id));
  m_width.Clear();
  // Hairline takes position 0, so the widths in points start at 1: position 3 is "1 pt".
  m_width.Add(LoadProgramString(kHairlineString));
  for (const char* width : kWidths) m_width.Add(width);
  m_fill.Clear();
  for (uint32_t id = kFirstFillString; id <= kLastFillString; ++id) m_fill.Add(LoadProgramString(id));
  m_rotation.Clear();
  // The position is the angle divided by 10: 37 entries, with 90 degrees at 9 and 360 at 36.
  for (int32_t angle = 0; angle <= 360; angle += 10) m_rotation.Add(std::to_string(angle));
  m_zoom.Clear();
  m_zoom.Add(LoadProgramString(kFitWidthString));
  m_zoom.Add(LoadProgramString(kFitHeightString));
  for (int32_t percent : kZoomPercents) m_zoom.Add(Format("%d%%", percent));
  for (BarList* list : {&m_style, &m_width, &m_fill, &m_rotation}) list->Select(0);
  for (int32_t kind : {barBorderStyle, barBorderWidth, barFill, barRotation, barZoom})
    if (m_changed) m_changed(kind);
  return 0;
}

int32_t CPropBar::SetItemValue(int32_t kind, int32_t value, const std::string& /*text*/) {
  BarList* list = MutableList(kind);
  if (!list) return 0;
  // Raised while the observer runs, so that IsUpdating() tells a change made by the view from one
  // made by the user.
  m_updating = 1;
  list->Select(value);
  if (m_changed) m_changed(kind);
  m_updating = 0;
  return 0;
}

int32_t CPropBar::GetItemValue(int32_t kind, int32_t& value, std::string& text) {
  const BarList* list = List(kind);
  // A position, not the entry's text; -1 stands for a kind the bar does not hold.
  value = list ? list->selection : -1;
  text.clear();
  return 0;
}

int32_t CPropBar::EnableItem(int32_t kind, bool enable) {
  BarList* list = MutableList(kind);
  if (!list) return 0;
  list->enabled = enable;
  if (m_changed) m_changed(kind);
  return 0;
}

void CPropBar::OnSelected(int32_t kind, int32_t position) {
  BarList* list = MutableList(kind);
  if (!list) return;
  // Stored before the sink is called, because the sink is given only the kind and a 0, not the
  // position.
  list->Select(position);
  if (m_sink) m_sink(kind, 0);
}

}  // namespace zt
