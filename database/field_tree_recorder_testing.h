// For tests: a field tree that keeps what was added, and prints it one item a line, indented by depth.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "database/database_field_tree.h"

namespace zt::testing {

struct RecordedTreeItem {
  const RecordedTreeItem* parent = nullptr;
  // The parent as the caller handed it.
  const void* parentItem = nullptr;
  std::string text;
  int32_t image = 0;
  int32_t data = 0;
  int depth = 0;
};

class FieldTreeRecorder : public IFieldTreeBuilder {
 public:
  Item AddChild(Item parent, const std::string& text, int32_t image, int32_t data) override {
    // A parent that is not one of ours (the caller's group) stands above the top level.
    const RecordedTreeItem* above = nullptr;
    for (const RecordedTreeItem& item : items)
      if (&item == parent) above = &item;
    items.push_back(RecordedTreeItem{above, parent, text, image, data, above ? above->depth + 1 : 0});
    return &items.back();
  }
  // "text image data" per item in the order added, two blanks per level below the top.
  std::string Listing() const {
    std::string out;
    for (const RecordedTreeItem& item : items)
      out += std::string(2 * item.depth, ' ') + item.text + " " + std::to_string(item.image) + " " +
             std::to_string(item.data) + "\n";
    return out;
  }
  std::list<RecordedTreeItem> items;
};

}  // namespace zt::testing
