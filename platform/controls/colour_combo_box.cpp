/*
 * Keeps a bold flag and an icon id per item index, and works out the colours, weight and text
 * rectangle for painting one item. The setters create an entry on first use and then call the
 * redraw hook.
 */
#include "platform/controls/colour_combo_box.h"

namespace zt {

void CColourComboBox::SetItemBold(int index, bool bold) {
  m_items[index].bold = bold;
  if (m_redraw) m_redraw();
}

void CColourComboBox::SetItemIcon(int index, int32_t iconId) {
  m_items[index].iconId = iconId;
  if (m_redraw) m_redraw();
}

CColourComboBox::ItemData CColourComboBox::Item(int index) const {
  auto it = m_items.find(index);
  // Looking up with find adds no entry; an index never set reads as not bold with icon 0.
  return it == m_items.end() ? ItemData{} : it->second;
}

std::optional<CColourComboBox::ItemPaint> CColourComboBox::PaintItem(int itemCount, int index, bool selected,
                                                                     const ControlRect& item,
                                                                     uint32_t contextBackground,
                                                                     uint32_t contextText) const {
  if (itemCount <= 0 || index < 0) return std::nullopt;
  ItemPaint paint;
  const SystemColours& system = CurrentSystemColours();
  paint.background = selected ? system.highlight : contextBackground;
  paint.text = selected ? system.highlightText : contextText;
  paint.bold = Item(index).bold;
  // An item from 0 to 100 gets its text from 2 to 99.
  paint.textRect = {item.left + 2, item.top, item.right - 1, item.bottom};
  return paint;
}

}  // namespace zt
