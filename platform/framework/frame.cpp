/*
 * Keeps the main window's list of child frames, each owning one view, and routes commands and
 * closing through them. A command enters at the main frame and passes down to the active child and
 * its view before the main frame's own handlers and the application see it; the first to return
 * true ends the search. m_pActiveChild is a plain pointer into the owned list, so activation and
 * destruction must keep it null or pointing at a listed child. Calls on m_window are guarded,
 * since a frame can exist without one.
 */
#include "platform/framework/frame.h"

#include <algorithm>

#include "platform/framework/command_ids.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/framework/window_runtime.h"

namespace zt {

CFrameWnd::~CFrameWnd() = default;

void CFrameWnd::ShowWindow(int showCommand) {
  if (m_window) m_window->Show(showCommand);
}

bool CFrameWnd::IsWindowVisible() const { return m_window && m_window->IsVisible(); }

void CFrameWnd::SetWindowText(std::string_view title) {
  // Kept here as well, so GetWindowText, which names the child in the Window menu, works without a
  // window.
  m_strTitle = std::string(title);
  if (m_window) m_window->SetTitle(title);
}

CMDIChildWnd::CMDIChildWnd(std::unique_ptr<CView> view, CDocument* document) : m_view(std::move(view)) {
  if (document) document->AddView(m_view.get());
}

CMDIChildWnd::~CMDIChildWnd() {
  // The window goes first, so that its canvas lets go of the view before the view is deleted.
  m_window.reset();
  // m_window is a base class member and would by itself outlive m_view, hence the explicit resets.
  m_view.reset();
}

CDocument* CMDIChildWnd::GetActiveDocument() const { return m_view ? m_view->GetDocument() : nullptr; }

void CMDIChildWnd::OnUpdateFrameTitle() {
  if (CDocument* doc = GetActiveDocument()) SetWindowText(doc->GetTitle());
}

void CMDIChildWnd::OnClose() {
  CDocument* doc = GetActiveDocument();
  CWinApp* app = GetCurrentApp();
  CMDIFrameWnd* main = app ? app->GetMainFrame() : nullptr;
  if (doc && doc->GetViews().size() == 1) {
    // Closing the document closes its views' frames, this one included, so no member may be used
    // afterwards.
    if (doc->SaveModified()) doc->OnCloseDocument();
    return;
  }
  if (main) main->DestroyChild(this);
}

bool CMDIChildWnd::OnCmdMsg(uint32_t id, CCmdUI* ui) {
  if (m_view && m_view->OnCmdMsg(id, ui)) return true;
  return CFrameWnd::OnCmdMsg(id, ui);
}

CMDIFrameWnd::CMDIFrameWnd() {
  OnCommand(ID_VIEW_STATUS_BAR, [this] { OnBarCheck(ID_VIEW_STATUS_BAR); });
  OnUpdateCommand(ID_VIEW_STATUS_BAR, [this](CCmdUI& ui) { OnUpdateControlBarMenu(ui); });
  for (uint32_t id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE}) {
    // id is captured by value because the handler runs long after the loop variable is gone.
    OnCommand(id, [this, id] { OnArrangeChildren(id); });
    OnUpdateCommand(id, [this](CCmdUI& ui) { OnUpdateArrangeChildren(ui); });
  }
}

CMDIFrameWnd::~CMDIFrameWnd() {
  m_pActiveChild = nullptr;
  while (!m_children.empty()) m_children.pop_back();
  m_window.reset();
}

bool CMDIFrameWnd::LoadFrame(uint32_t resourceId) {
  CWinApp* app = GetCurrentApp();
  if (!app) return false;
  m_resourceId = resourceId;
  m_window = app->Runtime().CreateMainFrameWindow(*this, resourceId);
  return m_window != nullptr;
}

CMDIChildWnd* CMDIFrameWnd::AddChild(std::unique_ptr<CMDIChildWnd> child) {
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child) {
  // Activating the active child again changes nothing, so its view gets no second OnActivateView.
  if (child == m_pActiveChild) return;
  CView* old = m_pActiveChild ? m_pActiveChild->GetActiveView() : nullptr;
  m_pActiveChild = child;
  if (old) old->OnActivateView(false);
  if (child) {
    if (child->GetWindow()) child->GetWindow()->Activate();
    if (CView* view = child->GetActiveView()) view->OnActivateView(true);
  }
}

void CMDIFrameWnd::DestroyChild(CMDIChildWnd* child) {
  auto it = std::find_if(m_children.begin(), m_children.end(), [child](const auto& c) { return c.get() == child; });
  if (it == m_children.end()) return;
  // Ownership moves out of the list first, so the child stays alive until the end while the list
  // no longer shows it.
  std::unique_ptr<CMDIChildWnd> gone = std::move(*it);
  m_children.erase(it);
  if (m_pActiveChild == child) {
    // Cleared before MDIActivate, which then sends no deactivation to the closing view. With
    // children A, B and C, closing active C activates B, while closing A leaves C active.
    m_pActiveChild = nullptr;
    if (!m_children.empty()) MDIActivate(m_children.back().get());
  }
  gone.reset();
}

void CMDIFrameWnd::DestroyChildOfView(CView* view) {
  for (const auto& child : m_children)
    if (child->GetActiveView() == view) {
      // The erase invalidates the loop's iterators, so the return must follow at once.
      DestroyChild(child.get());
      return;
    }
}

CView* CMDIFrameWnd::GetActiveView() const { return m_pActiveChild ? m_pActiveChild->GetActiveView() : nullptr; }

CDocument* CMDIFrameWnd::GetActiveDocument() const {
  return m_pActiveChild ? m_pActiveChild->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::OnClose() {
  CWinApp* app = GetCurrentApp();
  if (!app) return;
  // A refusal here leaves everything open, as nothing has been closed yet.
  if (!app->SaveAllModified()) return;
  app->CloseAllDocuments();
  app->DestroyMainFrame();
}

void CMDIFrameWnd::OnBarCheck(uint32_t barId) {
  if (m_window) m_window->ShowBar(barId, !m_window->IsBarShown(barId));
}

void CMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI& ui) {
  ui.SetCheck(m_window && m_window->IsBarShown(ui.m_nID) ? 1 : 0);
}

void CMDIFrameWnd::OnArrangeChildren(uint32_t command) {
  // Checked here too, because a command can be routed without its menu item having been updated.
  if (m_window && !m_children.empty()) m_window->ArrangeChildren(command);
}

void CMDIFrameWnd::OnUpdateArrangeChildren(CCmdUI& ui) { ui.Enable(!m_children.empty()); }

bool CMDIFrameWnd::OnCmdMsg(uint32_t id, CCmdUI* ui) {
  // The Window menu's list of child windows.
  if (id >= ID_FIRST_MDICHILD && id - ID_FIRST_MDICHILD < m_children.size()) {
    // The lower bound checked above keeps the unsigned subtraction from wrapping. With two
    // children, ID_FIRST_MDICHILD + 1 gives index 1, and + 2 falls through to the ordinary
    // routing.
    CMDIChildWnd* child = m_children[id - ID_FIRST_MDICHILD].get();
    if (ui) {
      ui->SetCheck(child == m_pActiveChild ? 1 : 0);
      ui->SetText(child->GetWindowText());
    } else {
      MDIActivate(child);
    }
    return true;
  }
  if (m_pActiveChild && m_pActiveChild->OnCmdMsg(id, ui)) return true;
  if (CFrameWnd::OnCmdMsg(id, ui)) return true;
  CWinApp* app = GetCurrentApp();
  return app && app->OnCmdMsg(id, ui);
}

}  // namespace zt
