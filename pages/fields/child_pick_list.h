// Logic of the pick-list settings of a text object (data source Pick List): the items typed in place into a
// list that always ends with a placeholder row, the selected item and whether printing rotates the items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/object/page_controls.h"

namespace zt {

class CLabelObject;

// The page that hosts the pick list: it previews the selected item.
class PickListOwner {
 public:
  virtual ~PickListOwner() = default;
  // The selected item's text, empty when no item is selected.
  virtual void SetPickListSample(const std::string& text) = 0;
};

class CChildPickList {
 public:
  static constexpr int32_t GetTemplateId() { return 368; }
  static constexpr const char* kPlaceholder = "<Select a row and double click to edit>";

  int32_t SetObject(PickListOwner* owner, CLabelObject* object);
  void OnInitDialog();
  int32_t SaveToObject();

  // After the window put the new selection into m_selectedRow (-1 none).
  void OnSelectionChanged();
  // An edit of `row` ended; false when cancelled. True when a new placeholder row was appended and selected:
  // the window then starts editing it once the current edit has closed.
  bool OnEndEdit(int32_t row, const std::string& text, bool accepted);
  void OnRemoveItem();

  int32_t PlaceholderRow() const { return int32_t(m_rows.size()) - 1; }

  // The rows as the list shows them, the placeholder last.
  std::vector<std::string> m_rows;
  int32_t m_selectedRow = -1;
  PageText m_selection;
  PageState m_remove;
  PageChoice m_behavior;

 private:
  PickListOwner* m_owner = nullptr;
  CLabelObject* m_object = nullptr;
  // What the list showed of the object.
  std::vector<std::string> m_shownRows;
  int32_t m_shownSelectedRow = -1;
};

}  // namespace zt
