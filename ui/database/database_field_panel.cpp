/*
 * Shows the choice between a single database field and a text with fields in it, and keeps the
 * window in step with a CDatabaseDlg that holds the state and the rules. A click takes one path:
 * ToLogic copies the controls into the logic, a handler of the logic runs, and ShowLogic writes
 * the outcome back. Typing and choosing a row call no handler, so the logic learns of them at the
 * next ToLogic. BuildControls has to come first, as it creates the list and the edit that the
 * other methods use.
 */
#include "ui/database/database_field_panel.h"

#include <wx/listctrl.h>
#include <wx/wx.h>

#include "database/database_field_dialog.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

using D = CDatabaseDlg;

// OnInitDialog runs before any control is made, because the captions are read from the logic's
// controls and ShowLogic then shows the state it prepared.
void CDatabaseFieldPanel::BuildControls() {
  m_logic.OnInitDialog();
  auto* modeBox = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(m_logic.Ctl(D::kModeGroup).text));
  wxStaticBox* box = modeBox->GetStaticBox();
  // The sizer makes its box with an id of its own. ShowLogic finds the box by this one, to change
  // its caption.
  box->SetId(D::kModeGroup);
  // wxRB_GROUP starts the group and the next button joins it, so ticking one clears the other.
  auto* single = new wxRadioButton(box, D::kSingleField, ToWx(m_logic.Ctl(D::kSingleField).text), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
  auto* combined = new wxRadioButton(box, D::kCombinedText, ToWx(m_logic.Ctl(D::kCombinedText).text));
  m_list = new wxListCtrl(box, D::kFieldList, wxDefaultPosition, wxSize(260, 110),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
  m_list->AppendColumn(ToWx(m_logic.Ctl(D::kFieldList).text), wxLIST_FORMAT_LEFT, 230);
  m_edit = new wxTextCtrl(box, D::kFieldText, "", wxDefaultPosition, wxSize(260, -1));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(box, D::kDatabaseSettings, "Database Settings"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(box, D::kInsertFields, "Insert DB Fields"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(box, D::kSpecialChar, "Special Character"));
  modeBox->Add(single, 0, wxALL, 3);
  modeBox->Add(combined, 0, wxALL, 3);
  modeBox->Add(m_list, 1, wxALL | wxEXPAND, 3);
  modeBox->Add(m_edit, 0, wxALL | wxEXPAND, 3);
  modeBox->Add(buttons, 0, wxALL, 3);

  auto* functionBox = new wxStaticBoxSizer(wxHORIZONTAL, this, ToWx(m_logic.Ctl(D::kFunctionGroup).text));
  wxStaticBox* fbox = functionBox->GetStaticBox();
  fbox->SetId(D::kFunctionGroup);
  functionBox->Add(new wxStaticText(fbox, D::kFunctionLabel, ToWx(m_logic.Ctl(D::kFunctionLabel).text)), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 3);
  functionBox->Add(new wxTextCtrl(fbox, D::kFunctionText, "", wxDefaultPosition, wxSize(170, -1), wxTE_READONLY), 1,
                   wxALL, 3);
  functionBox->Add(new wxButton(fbox, D::kApply, "Apply"), 0, wxALL, 3);
  functionBox->Add(new wxButton(fbox, D::kMultipleAis, "Multiple AIs"), 0, wxALL, 3);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(modeBox, 1, wxALL | wxEXPAND, 4);
  sizer->Add(functionBox, 0, wxALL | wxEXPAND, 4);
  SetSizer(sizer);
  ApplyDialogFont(box, m_font, 13);
  ApplyDialogFont(fbox, m_font, 13);
  ShowLogic();

  // Command events travel up from the controls inside the boxes, so one binding on the panel
  // serves both radio buttons, and the next one all the buttons.
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
    Run(event.GetId() == D::kSingleField ? &D::OnSingleField : &D::OnCombinedText);
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    switch (event.GetId()) {
      case D::kDatabaseSettings:
        Run(&D::OnDatabaseSettings);
        break;
      case D::kInsertFields:
        Run(&D::OnInsertFields);
        break;
      case D::kSpecialChar:
        Run(&D::OnSpecialChar);
        break;
      case D::kApply:
        Run(&D::OnApply);
        break;
      default:
        event.Skip();
    }
  });
  // The insertions are undone as one step; typing after them is the edit's own business.
  m_edit->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    // The modifiers must be Control alone, so Ctrl+Shift+Z goes on to the edit. The current text
    // is loaded before the logic is asked whether it can undo. After its undo the key is not
    // passed on, or the edit would undo a step of its own as well.
    if (event.GetKeyCode() == 'Z' && event.GetModifiers() == wxMOD_CONTROL) {
      ToLogic();
      if (m_logic.FieldText().CanUndo()) {
        m_logic.FieldText().Undo();
        ShowLogic();
        return;
      }
    }
    event.Skip();
  });
}

// The handler must see what was typed and selected since the last one, so the controls are read
// first. The focus is moved last, because ShowLogic may only just have shown or enabled the window
// that is to take it; a request of 0 means none.
void CDatabaseFieldPanel::Run(void (CDatabaseDlg::*handler)()) {
  ToLogic();
  (m_logic.*handler)();
  ShowLogic();
  if (int32_t focus = m_logic.TakeFocusRequest())
    if (wxWindow* window = FindWindow(focus)) {
      window->SetFocus();
      // GTK selects a whole entry that takes the focus: the caret goes back where the handler left it (after
      // an inserted field), so that what is typed next follows it instead of replacing the text.
      if (window == m_edit) ShowCaret();
    }
}

void CDatabaseFieldPanel::ShowCaret() {
  const CFormatEdit& text = m_logic.FieldText();
  m_edit->SetSelection(text.GetSelStart(), text.GetSelEnd());
}

// With no row selected GetNextItem gives -1, and that is passed on as the row. The text goes in
// together with its selection, since the logic inserts fields at that place.
void CDatabaseFieldPanel::ToLogic() {
  for (int id : {D::kSingleField, D::kCombinedText})
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(id))) m_logic.Ctl(id).checked = radio->GetValue();
  m_logic.SelectRow(int32_t(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)));
  long from = 0, to = 0;
  m_edit->GetSelection(&from, &to);
  m_logic.FieldText().LoadWindowState(FromWx(m_edit->GetValue()), int(from), int(to));
}

// Writes the whole state of the logic to the window. Only what differs is rewritten in the list
// and the edit, so a call that changes nothing leaves them undisturbed.
void CDatabaseFieldPanel::ShowLogic() {
  for (int id : {D::kModeGroup, D::kFunctionGroup})
    if (auto* group = dynamic_cast<wxStaticBox*>(FindWindow(id))) group->SetLabel(ToWx(m_logic.Ctl(id).text));
  for (int id : {D::kSingleField, D::kCombinedText})
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(id))) radio->SetValue(m_logic.Ctl(id).checked);
  for (int id : {D::kFieldList, D::kFieldText, D::kDatabaseSettings, D::kInsertFields, D::kSpecialChar,
                 D::kFunctionGroup, D::kFunctionLabel, D::kFunctionText, D::kApply, D::kMultipleAis})
    if (wxWindow* window = FindWindow(id)) {
      window->Show(m_logic.Ctl(id).visible);
      window->Enable(m_logic.Ctl(id).enabled);
    }
  if (auto* description = dynamic_cast<wxTextCtrl*>(FindWindow(D::kFunctionText)))
    description->ChangeValue(ToWx(m_logic.Ctl(D::kFunctionText).text));

  const std::vector<std::string>& rows = m_logic.FieldRows();
  // The counts are compared first, which keeps the row index valid in the loop; the loop stops at
  // the first difference. An unchanged list is not refilled and keeps its scroll position.
  bool same = m_list->GetItemCount() == long(rows.size());
  for (size_t i = 0; same && i < rows.size(); ++i) same = FromWx(m_list->GetItemText(long(i))) == rows[i];
  if (!same) {
    m_list->DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) m_list->InsertItem(long(i), ToWx(rows[i]));
  }
  // A negative row means no selection in the logic, and the list is then left as it is. Otherwise
  // the list's single selection style drops the row selected before.
  if (m_logic.SelectedRow() >= 0) {
    m_list->SetItemState(m_logic.SelectedRow(), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(m_logic.SelectedRow());
  }

  CFormatEdit& text = m_logic.FieldText();
  // ChangeValue sends no text event but loses the caret, so the caret is set again after it.
  if (FromWx(m_edit->GetValue()) != text.GetText()) m_edit->ChangeValue(ToWx(text.GetText()));
  ShowCaret();
  // Controls may have been shown or hidden above, so their places are worked out again.
  Layout();
}

void CDatabaseFieldPanel::SaveToObject() {
  // Text typed or a row chosen since the last handler is still only in the controls.
  ToLogic();
  m_logic.SaveToObject();
}

}  // namespace zt
