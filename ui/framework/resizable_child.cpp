#include "ui/framework/resizable_child.h"

#include <wx/listctrl.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/wx.h>

#include <algorithm>

#include "ui/framework/work_area.h"

namespace zt {

wxDEFINE_EVENT(EVT_CHILD_DIALOG_NOTIFY, wxCommandEvent);

namespace {

// The window's rectangle in the client coordinates of an ancestor, from the positions the layout gave (screen
// positions are not known before the page is shown).
ChildRect RectInAncestor(wxWindow* window, wxWindow* ancestor) {
  wxPoint at = window->GetPosition();
  for (wxWindow* up = window->GetParent(); up && up != ancestor; up = up->GetParent())
    at += up->GetPosition() + up->GetClientAreaOrigin();
  wxSize size = window->GetSize();
  return ChildRect{at.x, at.y, size.x, size.y};
}

}  // namespace

CResizableDlgBase::~CResizableDlgBase() {
  if (m_placeholder) {
    m_placeholder->Unbind(wxEVT_MOVE, &CResizableDlgBase::FollowPlaceholder, this);
    m_placeholder->Unbind(wxEVT_SIZE, &CResizableDlgBase::FollowPlaceholder, this);
  }
  if (m_parent && m_placeholder) m_parent->Unbind(wxEVT_SIZE, &CResizableDlgBase::FollowPlaceholder, this);
}

bool CResizableDlgBase::CreateChild(wxWindow* parent, int notify, const ChildMargins* margins) {
  m_parent = parent;
  m_notify = notify;
  m_margins = margins ? *margins : ChildMargins{};
  if (!parent || !Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE))
    return false;
  BuildControls();
  if (wxSizer* sizer = GetSizer()) SetClientSize(sizer->GetMinSize());
  Layout();
  WatchEdits(this);
  return true;
}

// Bound on each control, after the child's own handlers were, so that it is called before them (the last bound
// runs first) and sees the event even when theirs end it.
void CResizableDlgBase::WatchEdits(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (dynamic_cast<wxControl*>(child) && !dynamic_cast<wxStaticBox*>(child) && !dynamic_cast<wxStaticText*>(child)) {
      for (const wxEventTypeTag<wxCommandEvent>& type :
           {wxEVT_TEXT, wxEVT_CHOICE, wxEVT_COMBOBOX, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_LISTBOX, wxEVT_BUTTON})
        child->Bind(type, &CResizableDlgBase::OnControlEdited, this);
      child->Bind(wxEVT_SPIN, &CResizableDlgBase::OnControlEdited, this);
      child->Bind(wxEVT_SPINCTRL, &CResizableDlgBase::OnControlEdited, this);
      for (const wxEventTypeTag<wxListEvent>& type :
           {wxEVT_LIST_END_LABEL_EDIT, wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED})
        child->Bind(type, &CResizableDlgBase::OnControlEdited, this);
    }
    WatchEdits(child);
  }
}

void CResizableDlgBase::OnControlEdited(wxCommandEvent& event) {
  event.Skip();
  // Queued, so the host sees the child's state after the control's own handlers.
  PostToParent(kEditedMessage, 0);
}

bool CResizableDlgBase::CreateAtPlaceholder(wxWindow* parent, int placeholderId, int notify,
                                            const ChildMargins* margins) {
  wxWindow* placeholder = parent ? parent->FindWindow(placeholderId) : nullptr;
  if (!placeholder || placeholder == parent || !CreateChild(parent, notify, margins)) return false;
  m_placeholder = placeholder;
  wxSize client = GetClientSize();
  ChildPlacement placement = PlaceOverPlaceholder(RectInAncestor(placeholder, parent), client.x, client.y, m_margins);
  SetSize(placement.child.x, placement.child.y, placement.child.width, placement.child.height);
  wxSize grown(placement.placeholderWidth, placement.placeholderHeight);
  placeholder->SetMinSize(grown);
  placeholder->SetSize(grown);
  MoveAfterInTabOrder(placeholder);
  // A sizer's layout may move the placeholder later (on the page's first showing or a resize).
  placeholder->Bind(wxEVT_MOVE, &CResizableDlgBase::FollowPlaceholder, this);
  placeholder->Bind(wxEVT_SIZE, &CResizableDlgBase::FollowPlaceholder, this);
  parent->Bind(wxEVT_SIZE, &CResizableDlgBase::FollowPlaceholder, this);
  Refresh();
  return true;
}

bool CResizableDlgBase::CreateAtPoint(wxWindow* parent, const wxPoint& point, int notify, const ChildMargins* margins) {
  if (!CreateChild(parent, notify, margins)) return false;
  wxSize client = GetClientSize();
  ChildRect at = PlaceAtPoint(point.x, point.y, client.x, client.y, m_margins);
  SetSize(at.x, at.y, at.width, at.height);
  return true;
}

void CResizableDlgBase::FollowPlaceholder(wxEvent& event) {
  event.Skip();
  if (!m_placeholder) return;
  // After the handlers that lay the parent out.
  CallAfter(&CResizableDlgBase::MoveToPlaceholder);
}

void CResizableDlgBase::MoveToPlaceholder() {
  if (!m_placeholder) return;
  GrowToShownControls();
  ChildRect placeholder = RectInAncestor(m_placeholder, m_parent);
  wxSize client = GetClientSize();
  ChildRect at = PlaceOverPlaceholder(placeholder, client.x, client.y, m_margins).child;
  if (GetPosition() != wxPoint(at.x, at.y)) Move(at.x, at.y);
}

// The toolkit gives some controls (group boxes among them) their full size only once they are shown: the child
// grows to it, and the placeholder with it, so the page's layout makes room, and the window holding the page with it.
void CResizableDlgBase::GrowToShownControls() {
  wxSizer* sizer = GetSizer();
  if (!sizer) return;
  const wxSize need = sizer->GetMinSize();
  const wxSize client = GetClientSize();
  if (need.x <= client.x && need.y <= client.y) return;
  SetClientSize(wxSize(std::max(need.x, client.x), std::max(need.y, client.y)));
  Layout();
  const wxSize size = GetClientSize();
  ChildPlacement placement = PlaceOverPlaceholder(RectInAncestor(m_placeholder, m_parent), size.x, size.y, m_margins);
  wxSize grown(placement.placeholderWidth, placement.placeholderHeight);
  m_placeholder->SetMinSize(grown);
  m_placeholder->SetSize(grown);
  if (m_parent->GetSizer()) m_parent->Layout();
  // The window was fitted to the page before the child grew: it grows too where its layout no longer fits.
  m_placeholder->InvalidateBestSize();
  wxWindow* top = wxGetTopLevelParent(m_parent);
  if (!top || !top->GetSizer()) return;
  const wxSize fitting = top->GetSizer()->ComputeFittingWindowSize(top), now = top->GetSize();
  if (fitting.x > now.x || fitting.y > now.y) {
    top->SetSize(wxSize(std::max(fitting.x, now.x), std::max(fitting.y, now.y)));
    // Never past the screen's work area, where its buttons could not be reached.
    if (auto* window = dynamic_cast<wxTopLevelWindow*>(top)) MoveIntoWorkArea(*window);
  }
}

void CResizableDlgBase::PostToParent(int message, long value) {
  if (!m_parent) return;
  auto* event = new wxCommandEvent(EVT_CHILD_DIALOG_NOTIFY, message);
  event->SetInt(m_notify);
  event->SetExtraLong(value);
  event->SetEventObject(this);
  wxQueueEvent(m_parent, event);
}

}  // namespace zt
