#include "ui/view/group_properties_window.h"

#include <wx/treectrl.h>
#include <wx/wx.h>

#include <vector>

#include "model/label_object.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {

// Each item knows the object it stands for.
class ObjectItemData : public wxTreeItemData {
 public:
  explicit ObjectItemData(CLabelObject* object) : object(object) {}
  CLabelObject* object;
};

}  // namespace

CGroupPropertiesWindow::CGroupPropertiesWindow(wxWindow* parent, CGroupPropDlg& logic)
    : wxDialog(parent, wxID_ANY, "Properties", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_logic(logic) {
  auto* hint = new wxStaticText(this, kHintId, "Double click an object to edit its properties");
  m_tree = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxSize(300, 260),
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN);
  auto* close = new wxButton(this, wxID_OK, "Close");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  cancel->Hide();
  close->SetDefault();

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(hint, 0, wxALL, 8);
  sizer->Add(m_tree, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(cancel, 0, wxRIGHT, 8);
  buttons->Add(close, 0);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);

  Fill();
  ApplyDialogFont(this, m_font, 13);
  sizer->Fit(this);

  // The Cancel button is hidden, so the toolkit would take Close for Escape and the close box: both cancel.
  SetEscapeId(wxID_NONE);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && IsModal()) return EndModal(wxID_CANCEL);
    event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    if (IsModal()) EndModal(wxID_CANCEL);
  });

  m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem().IsOk() ? event.GetItem() : m_tree->GetSelection();
    if (!item.IsOk()) return;
    auto* data = static_cast<ObjectItemData*>(m_tree->GetItemData(item));
    // The logic opens nothing for a group item, so the tree may open or close it as usual.
    if (data && data->object && data->object->kind != kindGroup) {
      m_logic.EditMember(data->object);
      return;
    }
    event.Skip();
  });
}

void CGroupPropertiesWindow::Fill() {
  const wxTreeItemId root = m_tree->AddRoot("");
  // parents[d] is the item the rows of depth d go under.
  std::vector<wxTreeItemId> parents{root};
  for (const CGroupPropDlg::Item& row : m_logic.Items()) {
    parents.resize(static_cast<size_t>(row.depth) + 1);
    const wxTreeItemId item =
        m_tree->AppendItem(parents.back(), ToWx(row.text), -1, -1, new ObjectItemData(row.object));
    parents.push_back(item);
  }
  // The group's own item opens on its members.
  wxTreeItemIdValue cookie;
  if (const wxTreeItemId top = m_tree->GetFirstChild(root, cookie); top.IsOk()) m_tree->Expand(top);
}

bool RunGroupPropertiesDialog(CGroupPropDlg& logic) {
  CGroupPropertiesWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace zt
