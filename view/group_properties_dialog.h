// The logic of the group properties dialog: a tree of a group's members in which a double click opens the
// member's own property sheet. The view reads the member-edited flag afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CLabelObject;
class CLabelView;

class CGroupPropDlg {
 public:
  struct Item {
    std::string text;
    CLabelObject* object = nullptr;
    // 0 for the group itself, one more for each level of nesting.
    int32_t depth = 0;
  };

  void SetObject(CLabelObject* group, CLabelView* view) {
    m_group = group;
    m_view = view;
  }
  CLabelObject* Group() const { return m_group; }

  // The tree's rows in display order: the group, then its members depth first in list order.
  std::vector<Item> Items() const;

  // A double click on the item of object: a member that is not a group gets its own sheet, and the flag is
  // set whichever way that sheet ends.
  void EditMember(CLabelObject* object);
  int32_t MemberEdited() const { return m_memberEdited; }

 private:
  CLabelObject* m_group = nullptr;
  CLabelView* m_view = nullptr;
  int32_t m_memberEdited = 0;
};

// The name of an object kind in the group tree.
std::string GroupItemText(int32_t kind);

}  // namespace zt
