/*
 * Shows the core toolbox tree in a wxTreeCtrl and turns mouse and keyboard input on it into drags,
 * a popup menu and focus changes. The window registers itself with CMyTreeView as its shell, and
 * the shell calls rebuild either all items or just the database branch from the core's nodes.
 * Items below the hidden root carry a pointer to their node, which is how the handlers get from a
 * click back to the core. The width and image helpers do not depend on the window class.
 */
#include "ui/app/toolbox_window.h"

#include <wx/aui/framemanager.h>
#include <wx/dnd.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>
#include <wx/wx.h>

#include <algorithm>
#include <functional>

#include "app/toolbox_tree.h"
#include "resources/command_ids.h"
#include "resources/frame_resources.h"
#include "resources/toolbar_images.h"
#include "ui/app/main_frame_window.h"
#include "ui/core/text.h"
#include "ui/framework/frame.h"

namespace zt {

namespace {

// The tree control deletes this object with its item. The node is only pointed at and must not be
// followed once the core has dropped it.
class NodeData : public wxTreeItemData {
 public:
  explicit NodeData(const ToolboxNode* node) : node(node) {}
  const ToolboxNode* node;
};

class CToolboxTreeWindow : public wxTreeCtrl, public IToolboxTreeShell {
 public:
  CToolboxTreeWindow(wxWindow* parent, CMyTreeView& tree, std::function<bool()> isFloating)
      : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(200, -1),
                   wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE),
        m_tree(tree),
        m_isFloating(std::move(isFloating)) {
    SetFont(wxFont(wxFontInfo(wxSize(0, 13)).FaceName("Verdana")));
    // AssignImageList makes the control the owner of the list; SetImageList would leave its
    // deletion to this class.
    AssignImageList(CreateToolboxImageList());
    Bind(wxEVT_TREE_BEGIN_DRAG, &CToolboxTreeWindow::OnBeginDrag, this);
    Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CToolboxTreeWindow::OnRightClick, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
      if (CommandFromWxId(e.GetId()) == ID_POPUP_SETUP_DATABASE_CONNECTION) m_tree.OnSetupDatabaseConnection();
    });
    // Skip lets the key go on to its usual handling, whether or not the focus has moved.
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_ALT && m_isFloating && m_isFloating())
        if (wxWindow* main = wxTheApp->GetTopWindow()) main->SetFocus();
      e.Skip();
    });
    m_tree.SetShell(this);
    // A tree that already has nodes is shown at once instead of waiting for the next TreeBuilt
    // call.
    if (!m_tree.Root().children.empty()) TreeBuilt();
  }
  // Unregisters so that the core cannot call a destroyed window; the core tree must therefore
  // outlive this one.
  ~CToolboxTreeWindow() override { m_tree.SetShell(nullptr); }

  void TreeBuilt() override {
    DeleteAllItems();
    // The stored id is stale after DeleteAllItems; if kept, DatabaseGroupChanged would delete an
    // item that is already gone.
    m_databaseItem = wxTreeItemId();
    const wxTreeItemId root = AddRoot(wxString());
    for (const auto& node : m_tree.Root().children) AddNode(root, wxTreeItemId(), *node);
    WidenToTheNames();
  }

  // A docked Tool Box narrower than its longest name widens to show it whole.
  void WidenToTheNames() {
    wxAuiManager* aui = wxAuiManager::GetManager(this);
    if (!aui) return;
    // For a window that is not managed yet, as during the constructor, GetPane gives an invalid
    // pane, which IsOk catches below.
    wxAuiPaneInfo& pane = aui->GetPane(this);
    const int width = ToolboxWidthForNames(this);
    if (!pane.IsOk() || !pane.IsDocked() || width <= GetSize().x) return;
    // The minimum is raised only for the Update. If the pane is 200 wide and the names need 260,
    // it is laid out with a minimum of 260, then gets its old minimum back so that the user can
    // narrow it again.
    const wxSize minimum = pane.min_size;
    pane.BestSize(width, pane.best_size.y).MinSize(width, minimum.y);
    aui->Update();
    pane.MinSize(minimum);
  }

  // Replaces one branch, so other folders stay open or closed as they are. Without an item for the
  // shapes node, the branch goes to the end.
  void DatabaseGroupChanged() override {
    if (m_databaseItem.IsOk()) Delete(m_databaseItem);
    m_databaseItem = wxTreeItemId();
    const ToolboxNode* database = m_tree.Database();
    if (!database) return;
    wxTreeItemId shapes;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = GetFirstChild(GetRootItem(), cookie); item.IsOk();
         item = GetNextChild(GetRootItem(), cookie))
      if (NodeOf(item) == m_tree.Shapes()) shapes = item;
    m_databaseItem = AddNode(GetRootItem(), shapes, *database);
  }

  void RepaintTree() override { Refresh(); }

 private:
  const ToolboxNode* NodeOf(const wxTreeItemId& item) const {
    auto* data = item.IsOk() ? dynamic_cast<NodeData*>(GetItemData(item)) : nullptr;
    return data ? data->node : nullptr;
  }

  // Adds the node as the parent's last child, or right after `after` when that is given.
  wxTreeItemId AddNode(const wxTreeItemId& parent, const wxTreeItemId& after, const ToolboxNode& node) {
    const wxTreeItemId item =
        after.IsOk() ? InsertItem(parent, after, ToWx(node.text), node.image, node.image, new NodeData(&node))
                     : AppendItem(parent, ToWx(node.text), node.image, node.image, new NodeData(&node));
    for (const auto& child : node.children) AddNode(item, wxTreeItemId(), *child);
    // Must follow the children: wxWidgets does not expand an item that has none.
    if (node.expanded) Expand(item);
    if (&node == m_tree.Database()) m_databaseItem = item;
    return item;
  }

  // The event is not allowed, so the control starts no drag of its own. The item under the mouse
  // is selected first because the payload is taken from the selection.
  void OnBeginDrag(wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    if (item.IsOk()) SelectItem(item);
    wxTextDataObject payload(ToWx(m_tree.DragPayload(NodeOf(GetSelection()))));
    wxDropSource source(payload, this);
    source.DoDragDrop(wxDrag_CopyOnly);
  }

  void OnRightClick(wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk()) return;
    SelectItem(item);
    if (NodeOf(item) != m_tree.Database()) return;
    // PopupMenu returns once the menu is closed, so the menu can be freed here; a chosen command
    // arrives at the constructor's wxEVT_MENU handler.
    if (const FrameResource* resource = FindPopupMenu(IDR_POPUP_TOOLBOX_DATABASE))
      if (std::unique_ptr<wxMenu> menu = CreatePopupMenu(*resource)) PopupMenu(menu.get());
  }

  CMyTreeView& m_tree;
  std::function<bool()> m_isFloating;
  wxTreeItemId m_databaseItem;
};

}  // namespace

wxWindow* CreateToolboxWindow(wxWindow* parent, CMyTreeView& tree, std::function<bool()> isFloating) {
  return new CToolboxTreeWindow(parent, tree, std::move(isFloating));
}

// Returns 0 for a window that is no tree or has no root. With an indent of 20 and a spacing of 18,
// a 100 pixel name at depth 2 needs 40 + 18 + 16 + 8 + 100 = 182, before the scroll bar and margin
// are added.
int ToolboxWidthForNames(wxWindow* toolbox) {
  auto* tree = dynamic_cast<wxTreeCtrl*>(toolbox);
  if (!tree || !tree->GetRootItem().IsOk()) return 0;
  wxClientDC dc(tree);
  dc.SetFont(tree->GetFont());
  int widest = 0;
  // The root is hidden; its children stand one indent in, with their buttons left of them.
  std::function<void(const wxTreeItemId&, int)> measure = [&](const wxTreeItemId& parent, int depth) {
    // Each level of the recursion needs its own cookie, or the inner walk would upset the outer
    // one.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
         item = tree->GetNextChild(parent, cookie)) {
      const int text = dc.GetTextExtent(tree->GetItemText(item)).x;
      widest = std::max(widest, int(tree->GetIndent()) * depth + int(tree->GetSpacing()) + 16 + 8 + text);
      measure(item, depth + 1);
    }
  };
  measure(tree->GetRootItem(), 1);
  return widest + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, tree) + 8;
}

// The caller owns the list. Every index gets an image, since a skipped one would shift all later
// images against the nodes' indexes.
wxImageList* CreateToolboxImageList() {
  auto* images = new wxImageList(16, 16, true, kToolboxImageCount);
  for (int32_t i = 0; i < kToolboxImageCount; ++i) {
    wxBitmap bitmap = i == 0 ? wxBitmap() : ToolbarBitmap(kToolboxImageBase + static_cast<uint32_t>(i));
    if (!bitmap.IsOk()) {
      wxImage blank(16, 16);
      // InitAlpha starts out opaque, so each pixel is set to 0 to make the placeholder invisible
      // instead of black.
      blank.InitAlpha();
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) blank.SetAlpha(x, y, 0);
      bitmap = wxBitmap(blank);
    }
    images->Add(bitmap);
  }
  return images;
}

}  // namespace zt
