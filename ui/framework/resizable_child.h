// The base of the child dialogs that a page lays over a placeholder control (database field, prompt, counter,
// date, time, linked-field and pick-list settings). A derived panel builds its controls in BuildControls; the
// panel keeps the size its controls need and the placeholder is resized to match (platform/framework/
// child_placement.h), so the page's layout makes room for it.
#pragma once

#include <wx/event.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include "platform/framework/child_placement.h"

namespace zt {

// Sent to the parent by PostToParent: GetId() = the message, GetInt() = the notify value given at creation,
// GetExtraLong() = the message's value.
wxDECLARE_EVENT(EVT_CHILD_DIALOG_NOTIFY, wxCommandEvent);

class CResizableDlgBase : public wxPanel {
 public:
  // Posted (as PostToParent's message, value 0) after the user changed one of the child's controls: typed into
  // an edit, chose in a list, checked, spun or pressed a button. The host refreshes what shows the child's
  // settings (a preview); the child's own handler has run by then.
  static constexpr int kEditedMessage = 0x7E01;

  CResizableDlgBase() = default;
  CResizableDlgBase(const CResizableDlgBase&) = delete;
  CResizableDlgBase& operator=(const CResizableDlgBase&) = delete;
  ~CResizableDlgBase() override;

  // Creates the panel over the placeholder (a descendant of parent with that id); false when there is no such
  // window or the panel cannot be created. Follows the placeholder when the page's layout moves it.
  bool CreateAtPlaceholder(wxWindow* parent, int placeholderId, int notify = 1, const ChildMargins* margins = nullptr);
  // Creates the panel at a point of the parent's client area.
  bool CreateAtPoint(wxWindow* parent, const wxPoint& point, int notify = 1, const ChildMargins* margins = nullptr);
  // Queues EVT_CHILD_DIALOG_NOTIFY on the parent.
  void PostToParent(int message, long value);

  int NotifyValue() const { return m_notify; }

 protected:
  // Builds the child's controls (with a sizer, or sizing the panel itself).
  virtual void BuildControls() = 0;

 private:
  bool CreateChild(wxWindow* parent, int notify, const ChildMargins* margins);
  void FollowPlaceholder(wxEvent& event);
  void MoveToPlaceholder();
  void GrowToShownControls();
  void WatchEdits(wxWindow* window);
  void OnControlEdited(wxCommandEvent& event);

  wxWindow* m_parent = nullptr;
  wxWeakRef<wxWindow> m_placeholder;
  ChildMargins m_margins;
  int m_notify = 0;
};

}  // namespace zt
