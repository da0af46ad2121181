// The owner-drawn combo box of the template picker: each item's text, in bold where its flag says so, on
// the highlight colour when selected. Items keep an icon id that nothing draws.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "platform/controls/system_colours.h"

namespace zt {

class CColourComboBox {
 public:
  struct ItemData {
    bool bold = false;
    int32_t iconId = 0;
  };
  // How one item is painted.
  struct ItemPaint {
    uint32_t background = 0;
    uint32_t text = 0;
    bool bold = false;
    ControlRect textRect;
  };

  // Both store the item's data and ask the window to redraw (the hook, when set).
  void SetItemBold(int index, bool bold);
  void SetItemIcon(int index, int32_t iconId);
  ItemData Item(int index) const;

  // Nothing for an empty box or a negative index (an empty selection); else the colours, the font weight
  // and the text's rectangle inside the item's.
  std::optional<ItemPaint> PaintItem(int itemCount, int index, bool selected, const ControlRect& item,
                                     uint32_t contextBackground, uint32_t contextText) const;

  void SetRedraw(std::function<void()> redraw) { m_redraw = std::move(redraw); }

 private:
  std::map<int, ItemData> m_items;
  std::function<void()> m_redraw;
};

}  // namespace zt
