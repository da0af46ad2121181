#include "app/label_view.h"

#include "app/label_command_ids.h"
#include "app/password_protection.h"
#include "platform/framework/document.h"

namespace zt {

CLabelView::CLabelView() { OnCommand(ID_FILE_PASSWORD_PROTECTION, [this] { OnFilePasswordProtection(); }); }

void CLabelView::OnFilePasswordProtection() {
  IPasswordDialogs* dialogs = CurrentPasswordDialogs();
  if (!dialogs) return;
  const LabelPasswords before = m_state.passwords;
  CPasswordAdmin admin(m_state.passwords, *dialogs);
  dialogs->RunAdmin(admin);
  // Changed users must reach the file: without the mark, closing the label would drop them unasked.
  if (m_state.passwords != before)
    if (CDocument* doc = GetDocument()) doc->SetModifiedFlag(true);
}

}  // namespace zt
