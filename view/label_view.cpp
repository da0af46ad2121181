#include "view/label_view.h"

#include "model/label_doc.h"
#include "model/password_protection.h"
#include "platform/framework/dialog_runner.h"
#include "resources/command_ids.h"

namespace zt {

CLabelView::CLabelView() {
  OnCommand(ID_FILE_PASSWORD_PROTECTION, [this] { OnFilePasswordProtection(); });
}

CLabelDoc* CLabelView::GetLabelDoc() const { return dynamic_cast<CLabelDoc*>(GetDocument()); }

LabelState& CLabelView::State() const { return GetLabelDoc()->m_state; }

void CLabelView::OnFilePasswordProtection() {
  CLabelDoc* doc = GetLabelDoc();
  if (!doc) return;
  LabelPasswords& passwords = doc->m_state.passwords;
  const LabelPasswords before = passwords;
  CPasswordAdmin admin(passwords);
  RunDialog(admin);
  // Changed users must reach the file: without the mark, closing the label would drop them unasked.
  if (passwords != before) doc->SetModifiedFlag(true);
}

}  // namespace zt
