/*
 * Shows the logic object's words in a modal dialog. The window only borrows that object, which
 * must therefore outlive the ShowModal call. Copy is handed on to it and leaves the dialog open,
 * while Close carries wxID_OK and so makes RunNumberWordsDialog return true.
 */
#include "ui/pages/text/number_words_window.h"

#include <wx/wx.h>

#include "pages/text/number_words_dlg.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

CNumberWordsWindow::CNumberWordsWindow(wxWindow* parent, CNumberWordsDlg& logic)
    : wxDialog(parent, wxID_ANY, "Number to Words"), m_logic(logic) {
  m_edit = new wxTextCtrl(this, CNumberWordsDlg::kEditId, ToWx(m_logic.m_text), wxDefaultPosition, wxSize(340, 120),
                          wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
  auto* copy = new wxButton(this, CNumberWordsDlg::kCopyId, "Copy");
  auto* close = new wxButton(this, wxID_OK, "Close");
  close->SetDefault();
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(copy, 0, wxRIGHT, 8);
  buttons->Add(close);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_edit, 1, wxALL | wxEXPAND, 8);
  sizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);
  sizer->Fit(this);

  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // In wxWidgets the pair -1, -1 selects the whole text, so the words stand highlighted when
        // they are copied.
        m_edit->SetSelection(-1, -1);
        m_logic.OnCopy();
      },
      CNumberWordsDlg::kCopyId);
}

bool RunNumberWordsDialog(CNumberWordsDlg& logic) {
  wxWindow* focus = wxWindow::FindFocus();
  // The top-level window holding the focus becomes the parent; the application's top window is
  // used only without one.
  wxWindow* parent = focus ? wxGetTopLevelParent(focus) : nullptr;
  if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
  CNumberWordsWindow window(parent, logic);
  return window.ShowModal() == wxID_OK;
}

}  // namespace zt
