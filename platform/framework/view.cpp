#include "platform/framework/view.h"

#include "platform/framework/document.h"

namespace zt {

CView::CView() = default;

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr); }

void CView::OnUpdate(CView*) { Invalidate(); }

void CView::OnDraw(Graphics&) {}

// The view brought to the front takes the keys, as the user expects of the window in front.
void CView::OnActivateView(bool activate) {
  if (activate && m_pHost) m_pHost->SetFocus();
}

void CView::OnLButtonDown(unsigned, int, int) {}
void CView::OnLButtonUp(unsigned, int, int) {}
void CView::OnLButtonDblClk(unsigned, int, int) {}
void CView::OnRButtonDown(unsigned, int, int) {}
void CView::OnMouseMove(unsigned, int, int) {}
void CView::OnKeyDown(unsigned, unsigned, unsigned) {}

bool CView::OnCmdMsg(uint32_t id, CCmdUI* ui) {
  if (CCmdTarget::OnCmdMsg(id, ui)) return true;
  return m_pDocument && m_pDocument->OnCmdMsg(id, ui);
}

void CView::Invalidate() {
  if (m_pHost) m_pHost->Invalidate();
}

}  // namespace zt
