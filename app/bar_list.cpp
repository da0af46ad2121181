/*
 * Keeps a combo box's entries, selected position and text in step as entries are added, found and
 * chosen.
 */
#include "app/bar_list.h"

#include <algorithm>

#include "platform/core/text.h"

namespace zt {

void BarList::Clear() {
  items.clear();
  selection = -1;
  text.clear();
}

int32_t BarList::Add(const std::string& item) {
  auto at = items.end();
  // Entries that differ only in case count as equal here, and the new one goes after them;
  // FindExact still tells them apart.
  if (sorted)
    at = std::upper_bound(items.begin(), items.end(), item,
                          [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  const auto position = static_cast<int32_t>(at - items.begin());
  items.insert(at, item);
  // Keeps the same entry selected: with position 1 selected, an insertion at 1 moves the selection
  // to 2. A selection of -1 is below every position and stays.
  if (selection >= position) ++selection;
  return position;
}

int32_t BarList::FindExact(const std::string& name) const {
  auto it = std::find(items.begin(), items.end(), name);
  return it == items.end() ? -1 : static_cast<int32_t>(it - items.begin());
}

void BarList::Select(int32_t position) {
  if (position < 0 || position >= static_cast<int32_t>(items.size())) {
    selection = -1;
    text.clear();
    return;
  }
  selection = position;
  text = items[static_cast<size_t>(position)];
}

std::string BarList::Shown() const {
  return selection >= 0 && selection < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(selection)]
                                                                          : text;
}

}  // namespace zt
