/*
 * Copies the text to the caller's clipboard or else the program's, and reports false when there is
 * neither.
 */
#include "pages/text/number_words_dlg.h"

#include "platform/controls/text_clipboard.h"
#include "platform/framework/dialog_runner.h"

namespace zt {

bool CNumberWordsDlg::OnCopy() {
  TextClipboard* clipboard = m_clipboard ? m_clipboard : ProgramClipboard();
  return clipboard && clipboard->SetText(m_text);
}

bool CNumberWordsDlg::DoModal() { return RunDialog(*this); }

}  // namespace zt
