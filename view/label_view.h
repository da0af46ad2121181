// The design view of one label. It edits the label its document owns and reaches its window, when it has
// one, through the framework's host interface; command-line and unattended printing use it without a window.
#pragma once

#include <cstdint>

#include "model/label_state.h"
#include "platform/framework/view.h"

namespace zt {

class CLabelDoc;

class CLabelView : public CView {
 public:
  CLabelView();
  ~CLabelView() override = default;

  CLabelDoc* GetLabelDoc() const;
  // The label of the view's document. A view is always attached to a document before it is used.
  LabelState& State() const;

  // File/Password Protection: the users of the label edited in place through the password dialogs.
  void OnFilePasswordProtection();

  // Not stored: whether the view shows its print preview.
  int32_t m_printPreview = 0;
};

}  // namespace zt
