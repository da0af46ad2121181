// Test helper: dialog controls as plain values, so the logic of a stock dialog runs without a window.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "stock/stock_dialog_controls.h"

namespace zt::testing {

// Keeps one record per control id in a map. A record appears with its defaults the first time an
// id is used, even by a read, so a test needs no setup, but a mistyped id goes unnoticed. Writes
// only store their value and call nothing back, as the interface asks.
class FakeDialogControls : public IStockDialogControls {
 public:
  struct Control {
    std::string text;
    bool enabled = true;
    bool shown = true;
    int32_t selection = -1;
    std::vector<std::string> items;
    uint32_t colour = 0;
  };

  std::string GetText(int32_t id) override { return controls[id].text; }
  void SetText(int32_t id, const std::string& text) override { controls[id].text = text; }
  void Enable(int32_t id, bool enable) override { controls[id].enabled = enable; }
  void Show(int32_t id, bool show) override { controls[id].shown = show; }
  void SetFocus(int32_t id) override { focus = id; }
  int32_t GetSelection(int32_t id) override { return controls[id].selection; }
  void SetSelection(int32_t id, int32_t index) override {
    Control& c = controls[id];
    // With three entries, index 3 becomes -1. A control without entries keeps whatever index from
    // 0 up it is given, so one whose entries were never set can still hold a selection.
    c.selection = index >= 0 && (c.items.empty() || index < int32_t(c.items.size())) ? index : -1;
  }
  void SetItems(int32_t id, const std::vector<std::string>& items) override {
    controls[id].items = items;
    controls[id].selection = -1;
  }
  void InsertItem(int32_t id, int32_t index, const std::string& text) override {
    auto& items = controls[id].items;
    // The position is held within the list: -2 inserts at the front, and 9 in a list of three
    // appends.
    items.insert(items.begin() + std::min<size_t>(size_t(std::max(index, 0)), items.size()), text);
  }
  void DeleteItem(int32_t id, int32_t index) override {
    Control& c = controls[id];
    if (index < 0 || index >= int32_t(c.items.size())) return;
    c.items.erase(c.items.begin() + index);
    // The selection follows its entry: with 2 selected, deleting 0 makes it 1, deleting 2 clears
    // it and deleting 3 leaves it alone.
    if (c.selection == index)
      c.selection = -1;
    else if (c.selection > index)
      --c.selection;
  }
  int32_t GetItemCount(int32_t id) override { return int32_t(controls[id].items.size()); }
  std::string GetItemText(int32_t id, int32_t index) override {
    const auto& items = controls[id].items;
    return index >= 0 && index < int32_t(items.size()) ? items[size_t(index)] : std::string();
  }
  uint32_t GetColour(int32_t id) override { return controls[id].colour; }
  void SetColour(int32_t id, uint32_t colour) override { controls[id].colour = colour; }
  void RedrawPreview() override { ++redraws; }
  void EndDialog(int32_t result) override { ended = result; }

  Control& operator[](int32_t id) { return controls[id]; }

  std::map<int32_t, Control> controls;
  int32_t focus = 0;
  int redraws = 0;
  // Stays 0 while the dialog is open, as IDOK is 1 and IDCANCEL is 2.
  int32_t ended = 0;
};

}  // namespace zt::testing
