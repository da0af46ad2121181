/*
 * Runs the connection dialog by joining a CDatabaseConnectDlg to a wxTreeCtrl. The logic fills and
 * changes the tree through the TreeOfLinks adapter, while clicks and buttons are passed to it as
 * plain facts about the selected item. After each of these calls the state of Remove is read back
 * from the logic. The adapter must be set before OnInitDialog and taken away before it goes out of
 * scope.
 */
#include "ui/view/database_connect_window.h"

#include <wx/treectrl.h>
#include <wx/wx.h>

#include "app/toolbox_tree.h"
#include "ui/app/main_frame_window.h"
#include "ui/app/toolbox_window.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {

// Carries the logic's number for a tree item. The tree control owns the object and deletes it
// together with the item.
struct ItemData : wxTreeItemData {
  explicit ItemData(int32_t value) : value(value) {}
  int32_t value;
};

class TreeOfLinks : public IConnectionTree {
 public:
  explicit TreeOfLinks(wxTreeCtrl* tree) : m_tree(tree) {}
  // A null parent makes the root, of which a tree control can hold only one at a time. The
  // returned handle is the control's own item id, so it is valid only until that item is deleted.
  Item AddChild(Item parent, const std::string& text, int32_t image, int32_t data) override {
    const wxTreeItemId item =
        parent ? m_tree->AppendItem(wxTreeItemId(parent), ToWx(text), image, image, new ItemData(data))
               : m_tree->AddRoot(ToWx(text), image, image, new ItemData(data));
    return item.GetID();
  }
  void DeleteAllItems() override { m_tree->DeleteAllItems(); }
  void Expand(Item item) override { m_tree->Expand(wxTreeItemId(item)); }
  void EnsureVisible(Item item) override { m_tree->EnsureVisible(wxTreeItemId(item)); }

 private:
  wxTreeCtrl* m_tree;
};

}  // namespace

bool RunDatabaseConnectDialog(CDatabaseConnectDlg& logic) {
  wxDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY, "Database Connection Setup");
  auto* tree = new wxTreeCtrl(&dialog, kIdcDcTree, wxDefaultPosition, wxSize(300, 320),
                              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
  auto* add = new wxButton(&dialog, kIdcDcAdd, "&Add");
  auto* remove = new wxButton(&dialog, kIdcDcRemove, "Remove");
  auto* close = new wxButton(&dialog, wxID_OK, "Close");
  auto* cancel = new wxButton(&dialog, wxID_CANCEL, "Cancel");
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  for (wxButton* button : {close, cancel, add, remove}) buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 6);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(tree, 1, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxTOP | wxRIGHT, 8);
  dialog.SetSizerAndFit(top);
  wxFont font;
  ApplyDialogFont(&dialog, font, 13);

  TreeOfLinks links(tree);
  logic.SetTree(&links);
  // AssignImageList hands the list over to the tree, which deletes it.
  if (logic.m_view) tree->AssignImageList(CreateToolboxImageList());
  if (logic.OnInitDialog()) close->SetFocus();
  remove->Enable(logic.RemoveEnabled());

  // Gives -1 for an invalid item or one without data.
  auto dataOf = [tree](const wxTreeItemId& item) {
    auto* data = item.IsOk() ? dynamic_cast<ItemData*>(tree->GetItemData(item)) : nullptr;
    return data ? data->value : -1;
  };
  // Only direct children of the root are connections: in Database > stock.mdb > Parts that is
  // stock.mdb. The root is ruled out before its parent is asked for.
  auto isConnection = [tree](const wxTreeItemId& item) {
    return item.IsOk() && item != tree->GetRootItem() && tree->GetItemParent(item) == tree->GetRootItem();
  };
  // A selection by click or key: Remove goes with connection items only.
  tree->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent& event) {
    logic.OnTreeClick(event.GetItem().IsOk(), isConnection(event.GetItem()));
    remove->Enable(logic.RemoveEnabled());
  });
  add->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    logic.OnAdd();
    remove->Enable(logic.RemoveEnabled());
  });
  remove->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    const wxTreeItemId selected = tree->GetSelection();
    // All facts about the selection are gathered before the call, since the logic may delete the
    // item while it runs.
    logic.OnRemove(selected.IsOk(), dataOf(selected), isConnection(selected));
    remove->Enable(logic.RemoveEnabled());
  });
  const bool closed = dialog.ShowModal() == wxID_OK;
  // The logic outlives the local adapter and must not keep a pointer to it.
  logic.SetTree(nullptr);
  return closed;
}

}  // namespace zt
