// The tables and fields of a label's database links as items of a tree. The Tool Box and the connection dialog
// each build their own tree through IFieldTreeBuilder.
#pragma once

#include <cstdint>
#include <string>

#include "model/database_link.h"

namespace zt {

// Item images of the trees' 16 x 16 strips.
inline constexpr int32_t kFieldTreeGroupImage = 1;
inline constexpr int32_t kFieldTreeFieldImage = 7;

class IFieldTreeBuilder {
 public:
  // An item of the tree as the builder knows it; null is no item.
  using Item = void*;
  virtual ~IFieldTreeBuilder() = default;
  // Appends a child item to parent and returns it.
  virtual Item AddChild(Item parent, const std::string& text, int32_t image, int32_t data) = 0;
};

// What a field item carries: the link's index in the label's list times 65536 plus the field's index.
inline int32_t FieldItemData(int32_t linkIndex, int32_t fieldIndex) { return linkIndex * 65536 + fieldIndex; }

// Adds the link's connection item under parent (text: its description, data: connectionData), a table item
// under it for each of its tables and below each table the fields that belong to it. Returns the connection
// item.
IFieldTreeBuilder::Item AddLinkItems(IFieldTreeBuilder& tree, IFieldTreeBuilder::Item parent, const CDatabaseLink& link,
                                     int32_t linkIndex, int32_t connectionData);

// Reads the fields of the link's tables from its source again: the record's field names and the link's table of
// each field are emptied, then filled from every table that opens. A source that does not open leaves both empty;
// nothing is reported.
void RefreshLinkFields(CDatabaseLink& link);

}  // namespace zt
