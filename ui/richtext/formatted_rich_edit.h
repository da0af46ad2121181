// The rich-edit control's window: a wxRichTextCtrl showing a CFormattedRichEdit's buffer. Around each
// operation the window's content and selection go to the buffer and the result comes back, so typing in the
// window and the program's operations act on one text.
#pragma once

#include <wx/richtext/richtextctrl.h>

#include <string>

#include "render/richtext/formatted_rich_edit.h"

namespace zt {

class CFormattedRichEditWindow : public wxRichTextCtrl {
 public:
  CFormattedRichEditWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxRE_MULTILINE);

  // The core with the window's present content and selection; call Show() after changing it.
  CFormattedRichEdit& Edit();
  // Shows the core's content and selection.
  void Show();

  std::string GetRTF() { return Edit().GetRTF(); }
  void SetRTF(const std::string& rtf);
  CFormattedRichEdit::UnicodeText GetUnicodeText() { return Edit().GetUnicodeText(); }

  // The page buttons' operations: each reads the window, acts on the core and shows the result.
  void ToggleBold() { Act(&CFormattedRichEdit::ToggleBold); }
  void ToggleItalic() { Act(&CFormattedRichEdit::ToggleItalic); }
  void ToggleUnderline() { Act(&CFormattedRichEdit::ToggleUnderline); }
  void ToggleBullet() { Act(&CFormattedRichEdit::ToggleBullet); }
  void SetParagraphLeft() { Act(&CFormattedRichEdit::SetParagraphLeft); }
  void SetParagraphCenter() { Act(&CFormattedRichEdit::SetParagraphCenter); }
  void SetParagraphRight() { Act(&CFormattedRichEdit::SetParagraphRight); }
  void ChooseSelectionColor() { Act(&CFormattedRichEdit::ChooseSelectionColor); }

 private:
  void Act(void (CFormattedRichEdit::*operation)()) {
    (Edit().*operation)();
    Show();
  }
  void ReadWindow();

  CFormattedRichEdit m_edit;
  bool m_shown = false;  // the window shows the core (nothing typed since)
};

}  // namespace zt
