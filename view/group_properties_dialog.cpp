/*
 * Flattens a group's object tree into rows for the group dialog and passes the edit of a member on
 * to the view. Items walks m_group through AddItems, which takes each row's text from
 * GroupItemText. EditMember needs the view given to SetObject and leaves its trace in
 * m_memberEdited.
 */
#include "view/group_properties_dialog.h"

#include "model/label_object.h"
#include "resources/strings.h"
#include "view/label_view.h"

namespace zt {

namespace {

void AddItems(CLabelObject* object, int32_t depth, std::vector<CGroupPropDlg::Item>& items) {
  // The row goes in before the recursion, so a group precedes its members: a group holding a line
  // and a subgroup with one ellipse gives depths 0, 1, 1, 2.
  items.push_back({GroupItemText(object->kind), object, depth});
  if (object->kind != kindGroup) return;
  for (const auto& child : object->children)
    if (child) AddItems(child.get(), depth + 1, items);
}

}  // namespace

std::string GroupItemText(int32_t kind) {
  switch (kind) {
    case kindRectangle:
      return LoadProgramString(292);
    case kindEllipse:
      return LoadProgramString(293);
    case kindLine:
      return LoadProgramString(294);
    case kindBarcode:
      return LoadProgramString(291);
    case kindImage:
      return LoadProgramString(298);
    case kindText:
      return LoadProgramString(300);
    case kindGroup:
      return LoadProgramString(301);
    // Kinds without a case of their own share this one text, so the tree still has a row for them.
    default:
      return LoadProgramString(302);
  }
}

std::vector<CGroupPropDlg::Item> CGroupPropDlg::Items() const {
  std::vector<Item> items;
  if (m_group) AddItems(m_group, 0, items);
  return items;
}

void CGroupPropDlg::EditMember(CLabelObject* object) {
  if (!m_view || !object || object->kind == kindGroup) return;
  m_view->ShowObjectProperties(object);
  m_memberEdited = 1;
}

}  // namespace zt
