#include "view/database_connect_dlg.h"

#include <memory>

#include "database/database_wizard.h"
#include "model/label_object.h"
#include "platform/framework/dialog_runner.h"
#include "resources/strings.h"
#include "view/label_view.h"

namespace zt {

namespace {

constexpr uint32_t kDatabaseString = 211;
constexpr uint32_t kWizardCaption = 266;

}  // namespace

bool CDatabaseConnectDlg::OnInitDialog() {
  m_removeEnabled = false;
  if (!m_view) return true;
  FillTree(false);
  return false;
}

void CDatabaseConnectDlg::FillTree(bool expandLast) {
  if (!m_tree) return;
  m_tree->DeleteAllItems();
  m_root = m_tree->AddChild(nullptr, LoadProgramString(kDatabaseString), kFieldTreeGroupImage, -1);
  IFieldTreeBuilder::Item last = nullptr;
  if (m_view) {
    const auto& links = m_view->State().links;
    for (size_t i = 0; i < links.size(); ++i)
      if (links[i]) last = AddLinkItems(*m_tree, m_root, *links[i], static_cast<int32_t>(i), static_cast<int32_t>(i));
  }
  m_tree->Expand(m_root);
  if (expandLast && last) {
    m_tree->Expand(last);
    m_tree->EnsureVisible(last);
  }
}

void CDatabaseConnectDlg::OnAdd() {
  if (!m_view) return;
  std::unique_ptr<CLabelObject> object =
      m_view->CreateObjectInRect(LabelRect{0, 0, 1440, 1440}, 1, Color(0, 0, 0), kindText, Color(255, 255, 255), 0);
  if (!object) return;
  // The object only carries the wizard's record: it never reaches the label or its undo history.
  m_view->DropLastUndoSnapshot();
  auto link = std::make_unique<CDatabaseLink>();
  link->record.CopyFrom(object->connection);
  bool finished;
  {
    CDatabaseWizard wizard(*object, LoadProgramString(kWizardCaption), m_view, true);
    finished = wizard.DoModal();
    if (finished) link->CopyFrom(wizard.Records().Link());
  }
  if (!finished) return;
  m_view->State().links.push_back(std::move(link));
  m_modified = 1;
  FillTree(true);
}

void CDatabaseConnectDlg::OnRemove(bool selected, int32_t itemData, bool connectionItem) {
  // Only a connection item names a link: a table item's 0 is no link index.
  if (!selected || itemData < 0 || !m_view || !connectionItem) return;
  auto& links = m_view->State().links;
  if (static_cast<size_t>(itemData) >= links.size()) return;
  links.erase(links.begin() + itemData);
  m_modified = 1;
  // Filled again, so that the items behind the removed one name their links' new places.
  FillTree(false);
  m_removeEnabled = false;
}

void CDatabaseConnectDlg::OnTreeClick(bool itemHit, bool connectionItem) {
  if (itemHit) m_removeEnabled = connectionItem;
}

bool CDatabaseConnectDlg::DoModal() { return RunDialog(*this); }

}  // namespace zt
