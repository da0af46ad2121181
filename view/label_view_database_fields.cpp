/*
 * Fills a tree with the items of each database link and runs the connection dialog, telling the
 * toolbox only when the dialog changed something.
 */
#include "database/database_field_tree.h"
#include "platform/database/ado_errors.h"
#include "view/database_connect_dlg.h"
#include "view/design_view_environment.h"
#include "view/label_view.h"

namespace zt {

int32_t CLabelView::FillDatabaseFieldTree(IFieldTreeBuilder* tree, void* parent, int32_t refresh) {
  // A view that shows no label has no links.
  if (!tree || !parent || !GetLabelDoc()) return 0;
  auto& links = State().links;
  for (size_t i = 0; i < links.size(); ++i) {
    if (!links[i]) continue;
    if (refresh) RefreshLinkFields(*links[i]);
    // The slot number is passed, not a running count, so empty slots skipped above still take up a
    // number.
    AddLinkItems(*tree, parent, *links[i], static_cast<int32_t>(i), -1);
  }
  return 0;
}

int32_t CLabelView::OnSetupDatabaseConnection() {
  CDatabaseConnectDlg dialog;
  dialog.SetView(this);
  dialog.DoModal();
  if (dialog.m_modified && m_environment) m_environment->UpdateToolboxDatabase(this, 1);
  return 0;
}

}  // namespace zt
