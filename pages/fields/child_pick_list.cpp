#include "pages/fields/child_pick_list.h"

#include "model/label_object.h"

namespace zt {

namespace {

constexpr const char* kSelectedItem = "Selected Item : ";
constexpr const char* kNoItem = "<None>";

}  // namespace

// The item count is kept in tokenOption3, beside the selection (tokenOption2) and the behaviour (tokenOption1).
int32_t CChildPickList::SetObject(PickListOwner* owner, CLabelObject* object) {
  m_owner = owner;
  m_object = object;
  return 0;
}

void CChildPickList::OnInitDialog() {
  CLabelObject& o = *m_object;
  m_rows = o.fieldList;
  m_rows.push_back(kPlaceholder);
  m_selection.text = std::string(kSelectedItem) + kNoItem;
  // A stored selection the list cannot show opens as the first item, or as none; it is stored again only when the
  // user chooses.
  const int32_t items = int32_t(o.fieldList.size());
  if (o.tokenOption2 >= 0 && o.tokenOption2 < items)
    m_selectedRow = o.tokenOption2;
  else if (o.tokenOption2 < 0 && items > 0)
    m_selectedRow = 0;
  else
    m_selectedRow = -1;
  m_shownRows = m_rows;
  m_shownSelectedRow = m_selectedRow;
  OnSelectionChanged();
  m_behavior.items = {"Use Selected Item During Printing", "Rotate All Items During Printing"};
  m_behavior.ShowStored(o.tokenOption1);
  m_remove.enabled = false;
}

void CChildPickList::OnSelectionChanged() {
  const bool item = m_selectedRow >= 0 && m_selectedRow < PlaceholderRow();
  const std::string text = item ? m_rows[size_t(m_selectedRow)] : std::string();
  m_selection.text = std::string(kSelectedItem) + (item ? text : std::string(kNoItem));
  m_remove.enabled = item;
  if (m_owner) m_owner->SetPickListSample(text);
}

bool CChildPickList::OnEndEdit(int32_t row, const std::string& text, bool accepted) {
  if (!accepted || row < 0 || row > PlaceholderRow()) return false;
  m_rows[size_t(row)] = text;
  if (row != PlaceholderRow()) {
    if (row == m_selectedRow) OnSelectionChanged();
    return false;
  }
  m_rows.push_back(kPlaceholder);
  m_selectedRow = PlaceholderRow();
  OnSelectionChanged();
  return true;
}

void CChildPickList::OnRemoveItem() {
  if (m_selectedRow < 0 || m_selectedRow >= PlaceholderRow()) return;
  m_rows.erase(m_rows.begin() + m_selectedRow);
  m_selectedRow = -1;
}

// Only what the user changed: the items, which the linked fields share, stay as stored while the rows are as shown.
int32_t CChildPickList::SaveToObject() {
  CLabelObject& o = *m_object;
  const bool rowsChanged = m_rows != m_shownRows;
  if (rowsChanged) {
    o.fieldList.assign(m_rows.begin(), m_rows.end() - 1);
    o.tokenOption3 = int32_t(m_rows.size()) - 1;
  }
  if (rowsChanged || m_selectedRow != m_shownSelectedRow) o.tokenOption2 = m_selectedRow;
  StoreIfChanged(m_behavior, o.tokenOption1, m_behavior.selection);
  return 0;
}

}  // namespace zt
