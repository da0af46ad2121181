// The state of one combo box of the font and Apply bars: its entries, selection, window text, and whether it
// is shown and enabled. The bar windows mirror it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

struct BarList {
  std::vector<std::string> items;
  // A sorted list keeps its entries in order as they are added, ignoring ASCII case.
  bool sorted = false;
  int32_t selection = -1;
  // The edit field (editable lists) or the text shown while nothing is selected.
  std::string text;
  bool enabled = true;
  bool shown = true;

  void Clear();
  // Returns the position the entry took.
  int32_t Add(const std::string& item);
  // The entry that equals name exactly, or -1.
  int32_t FindExact(const std::string& name) const;
  // Selects a position; one outside the list clears the selection and the text.
  void Select(int32_t position);
  // What is shown: the selected entry, else the text.
  std::string Shown() const;
};

}  // namespace zt
