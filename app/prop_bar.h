// The Apply Bar's items: border style, border width, fill, rotation and zoom lists, shown and read by the
// design view through CBarItemInterface; a choice the user makes goes to the active design view.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/bar_list.h"
#include "app/font_bar.h"
#include "view/bar_item_interface.h"

namespace zt {

class CPropBar : public CBarItemInterface {
 public:
  CPropBar();

  // Fills the five lists, the first entry selected in all but the zoom list. Returns 0.
  int32_t InitItems();

  int32_t SetItemValue(int32_t kind, int32_t value, const std::string& text) override;
  int32_t GetItemValue(int32_t kind, int32_t& value, std::string& text) override;
  int32_t EnableItem(int32_t kind, bool enable) override;
  bool IsUpdating() const override { return m_updating != 0; }

  // A list's choice (kinds 2, 3, 4, 5, 9).
  void OnSelected(int32_t kind, int32_t position);

  // The list of a kind; null for kinds the bar does not hold.
  const BarList* List(int32_t kind) const;

  void SetSink(BarSettingSink sink) { m_sink = std::move(sink); }
  void SetChangeObserver(std::function<void(int32_t kind)> observer) { m_changed = std::move(observer); }
  // Expires with the bar: a window destroyed after its bar (toolkit clean-up runs late) must not reach it.
  std::weak_ptr<void> Lifetime() const { return m_lifetime; }

 private:
  BarList* MutableList(int32_t kind) { return const_cast<BarList*>(List(kind)); }

  BarList m_rotation, m_fill, m_style, m_width, m_zoom;
  int32_t m_updating = 0;
  BarSettingSink m_sink;
  std::function<void(int32_t)> m_changed;
  std::shared_ptr<void> m_lifetime = std::make_shared<int>(0);
};

}  // namespace zt
