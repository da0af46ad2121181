/*
 * Turns the text of a toolbox drag into an item and acts on it for the label view. Drag-over and
 * drop each recognize the bytes afresh through the same two functions, and neither relies on a
 * result kept by the other. A database field opens a popup menu at the drop point, while a
 * symbology or object item goes straight to CreateToolboxObject.
 */
#include "view/toolbox_drop.h"

#include <charconv>

#include "barcode/symbology_table.h"
#include "resources/command_ids.h"
#include "resources/frame_resources.h"
#include "view/label_view.h"

namespace zt {

// Copies byte for byte without converting. The span needs no closing NUL, as its size and the
// limit also end the loop.
std::string ReadDragText(std::span<const uint8_t> bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size() && i < kMaxDragTextBytes && bytes[i] != 0; ++i) text.push_back(char(bytes[i]));
  return text;
}

ToolboxDrag RecognizeDragText(const std::string& text, const LabelState& label, const SymbologyTable& symbologies) {
  ToolboxDrag drag;
  if (text.rfind("Shape:", 0) != 0) return drag;
  // In "Shape:QR;" the colon is at 5 and the semicolon at 8, so the name is the two characters
  // from 6. Without a semicolon the name stays empty and nothing is recognized.
  const size_t colon = text.find(':'), semicolon = text.find(';');
  std::string name = semicolon == std::string::npos || semicolon < colon
                         ? std::string()
                         : text.substr(colon + 1, semicolon - colon - 1);
  if (text.find("Database>") != std::string::npos) {
    const size_t gt = text.find('>');
    const std::string number =
        semicolon == std::string::npos || semicolon < gt ? std::string() : text.substr(gt + 1, semicolon - gt - 1);
    int32_t value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    // 65538 is 1 x 65536 + 2: link 1, field 2. The shift is done unsigned, so a negative number
    // gives a large link index that the size check below has to refuse.
    const int32_t linkIndex = int32_t(uint32_t(value) >> 16), field = value & 0xFFFF;
    if (linkIndex >= 0 && linkIndex < int32_t(label.links.size()) && label.links[size_t(linkIndex)] &&
        field < int32_t(label.links[size_t(linkIndex)]->record.fieldNames.size())) {
      drag.item = {itemDatabaseField, 0};
      // A borrowed pointer: the label goes on owning the link.
      drag.link = label.links[size_t(linkIndex)].get();
      drag.linkIndex = linkIndex;
      drag.field = field;
      return drag;
    }
    // A field that no link holds must not be looked up as an item name below.
    name.clear();
  }
  if (name.empty()) return drag;
  drag.item = RecognizeToolboxItem(name, symbologies);
  return drag;
}

int32_t CLabelView::OnDragOver(std::span<const uint8_t> dragText) {
  if (!GetLabelDoc()) return 0;
  const ToolboxDrag drag = RecognizeDragText(ReadDragText(dragText), State(), ProgramSymbologyTable());
  if (drag.item.kind == itemNone) return 0;
  // One RFID object per label.
  if (IsRfidToolboxItem(drag.item) && HasRfidObject()) return 0;
  return 1;
}

bool CLabelView::OnDrop(std::span<const uint8_t> dragText, int32_t x, int32_t y) {
  if (!GetLabelDoc()) return false;
  const ToolboxDrag drag = RecognizeDragText(ReadDragText(dragText), State(), ProgramSymbologyTable());
  switch (drag.item.kind) {
    case itemDatabaseField: {
      if (!FindPopupMenu(IDR_POPUP_DATABASE_FIELD)) return false;
      // Set before the menu opens, because the chosen command is passed on by its id alone.
      m_popupX = x, m_popupY = y;
      m_popupLink = drag.link;
      m_popupField = drag.field;
      const uint32_t chosen = GetHost() ? GetHost()->TrackPopup(IDR_POPUP_DATABASE_FIELD, {}, x, y) : 0;
      if (chosen != 0) OnCmdMsg(chosen, nullptr);
      Invalidate();
      UpdateBarsFromSelection();
      // The drop counts as handled even when the menu is closed without a choice.
      return true;
    }
    case itemSymbology:
    case itemObject:
      // The code is a symbology id or an object item code; the kind passed with it tells which.
      CreateToolboxObject(x, y, drag.item.code, drag.item.kind, nullptr, 0);
      return true;
    case itemNone:
      break;
  }
  return false;
}

}  // namespace zt
