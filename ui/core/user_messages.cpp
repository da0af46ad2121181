/*
 * Shows a message given in Windows message-box flags as a toolkit dialog and turns the answer back
 * into the matching Windows button id. Button sets the toolkit lacks borrow another set with new
 * labels, so the result is translated by the set that was asked for.
 */
#include "ui/core/user_messages.h"

#include <wx/msgdlg.h>
#include <wx/wx.h>

#include "platform/framework/dialog_runner.h"
#include "ui/core/text.h"

namespace zt {

int CWxMessages::Show(std::string_view text, std::string_view title, unsigned style) {
  long wxStyle = 0;
  unsigned buttons = style & MB_TYPEMASK;
  switch (buttons) {
    case MB_OKCANCEL: wxStyle = wxOK | wxCANCEL; break;
    case MB_YESNO: wxStyle = wxYES_NO; break;
    case MB_YESNOCANCEL:
    // Abort, Retry and Ignore travel as Yes, No and Cancel, so a click on Ignore returns
    // wxID_CANCEL and becomes IDIGNORE.
    case MB_ABORTRETRYIGNORE: wxStyle = wxYES_NO | wxCANCEL; break;
    case MB_RETRYCANCEL: wxStyle = wxOK | wxCANCEL; break;
    default: wxStyle = wxOK; break;
  }
  switch (style & MB_ICONMASK) {
    case MB_ICONSTOP: wxStyle |= wxICON_ERROR; break;
    case MB_ICONQUESTION: wxStyle |= wxICON_QUESTION; break;
    case MB_ICONEXCLAMATION: wxStyle |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: wxStyle |= wxICON_INFORMATION; break;
    default: break;
  }
  // The toolkit knows no default beyond the first button except "No" and "Cancel".
  std::vector<int> order = MessageButtons(style);
  int defaultButton = DefaultMessageButton(style);
  if (defaultButton == IDNO) wxStyle |= wxNO_DEFAULT;
  if (defaultButton == IDCANCEL && (wxStyle & wxCANCEL)) wxStyle |= wxCANCEL_DEFAULT;

  // A program that stops asks nobody: the last button (No, Cancel) answers.
  if (DialogRegistry().IsStopping()) return order.empty() ? IDOK : order.back();
  wxMessageDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, ToWx(text), ToWx(title), wxStyle);
  if (buttons == MB_ABORTRETRYIGNORE) dialog.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
  if (buttons == MB_RETRYCANCEL) dialog.SetOKCancelLabels("&Retry", wxMessageDialog::ButtonLabel(wxID_CANCEL));
  int result = dialog.ShowModal();
  switch (result) {
    case wxID_OK: return buttons == MB_RETRYCANCEL ? IDRETRY : IDOK;
    case wxID_YES: return buttons == MB_ABORTRETRYIGNORE ? IDABORT : IDYES;
    case wxID_NO: return buttons == MB_ABORTRETRYIGNORE ? IDRETRY : IDNO;
    case wxID_CANCEL: return buttons == MB_ABORTRETRYIGNORE ? IDIGNORE : IDCANCEL;
    // An unknown result counts as the last button, as when stopping.
    default: return order.empty() ? IDOK : order.back();
  }
}

}  // namespace zt
