/*
 * Looks up the active window's design view afresh on each call; a missing frame, child window or
 * view of that class gives null.
 */
#include "app/active_label_view.h"

#include "app/main_frame.h"
#include "view/label_view.h"

namespace zt {

CLabelView* ActiveLabelView() {
  CMainFrame* frame = GetMainFrame();
  CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
  return child ? dynamic_cast<CLabelView*>(child->GetActiveView()) : nullptr;
}

void ApplyBarSettingToActiveView(int32_t kind, int32_t fontList) {
  if (CLabelView* view = ActiveLabelView()) view->ApplyBarSetting(kind, fontList);
}

}  // namespace zt
