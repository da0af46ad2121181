/*
 * Gives the shape pages their widgets and the round trip between widgets and logic. A user event
 * enters Changed, which reads the bound widgets, runs the page's handler and notifies the logic;
 * Mirror goes the other way and writes the logic's states to the widgets. Both share m_syncing, so
 * widget events raised during Mirror do not feed half-written values back.
 */
#include "ui/pages/object/shape_page_window.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/colour_picker.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"

namespace zt {

CShapePageWindow::CShapePageWindow(wxWindow* parent, CPropertyPage& logic)
    : CPropertyPageWindow(parent, logic), m_column(new wxBoxSizer(wxVERTICAL)) {
  SetSizer(m_column);
}

void CShapePageWindow::Mirror() {
  // Writing to a widget can raise its change event, and a nested Mirror or Changed would then run
  // in the middle of the transfer; the flag stops both. It is cleared before Layout, which
  // rearranges the page for controls shown or hidden just now.
  if (m_syncing) return;
  m_syncing = true;
  CPropertyPageWindow::Mirror();
  m_binder.ToWindows();
  m_syncing = false;
  Layout();
}

void CShapePageWindow::Changed(const std::function<void()>& handler) {
  if (m_syncing) return;
  // The widgets are read first, so the handler works on what the user just entered and its own
  // corrections are not overwritten by old widget contents.
  m_binder.FromWindows();
  if (handler) handler();
  Logic().NotifyChanged();
}

wxStaticText* CShapePageWindow::Label(const std::string& text) { return new wxStaticText(this, wxID_ANY, ToWx(text)); }

CNumericEdit* CShapePageWindow::NumberEdit(int wholeDigits, int decimals, const std::function<void()>& handler) {
  auto* edit = new CNumericEdit(this, wxID_ANY, wholeDigits, decimals);
  edit->SetMinSize(wxSize(90, -1));
  edit->Bind(wxEVT_TEXT, [this, handler](wxCommandEvent& event) {
    event.Skip();
    Changed(handler);
  });
  return edit;
}

wxStaticText* CShapePageWindow::Heading(const char* text) {
  wxStaticText* heading = Label(text);
  heading->SetFont(heading->GetFont().Bold());
  return heading;
}

wxCheckBox* CShapePageWindow::Check(const char* text, const std::function<void()>& handler) {
  auto* box = new wxCheckBox(this, wxID_ANY, text);
  box->SetName(wxControl::RemoveMnemonics(text));
  box->Bind(wxEVT_CHECKBOX, [this, handler](wxCommandEvent&) { Changed(handler); });
  return box;
}

wxChoice* CShapePageWindow::Choice(const std::function<void()>& handler) {
  auto* choice = new wxChoice(this, wxID_ANY);
  choice->Bind(wxEVT_CHOICE, [this, handler](wxCommandEvent&) { Changed(handler); });
  return choice;
}

wxSlider* CShapePageWindow::Slider(const std::function<void()>& handler) {
  auto* slider = new wxSlider(this, wxID_ANY, 0, 0, 100, wxDefaultPosition, wxSize(180, -1));
  // Every move, the thumb's drag included.
  slider->Bind(wxEVT_SLIDER, [this, handler](wxCommandEvent&) { Changed(handler); });
  return slider;
}

wxSpinButton* CShapePageWindow::Spin(wxTextCtrl*& buddy) {
  buddy = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(60, -1));
  auto* spin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  // The lambdas copy this pointer, as buddy refers to a variable of the caller that may be gone
  // when the events come.
  wxTextCtrl* edit = buddy;
  spin->Bind(wxEVT_SPIN, [this, spin, edit](wxSpinEvent&) {
    // ChangeValue raises no wxEVT_TEXT, so the edit's own handler does not run Changed a second
    // time for the same step.
    edit->ChangeValue(std::to_string(spin->GetValue()));
    Changed();
  });
  edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    Changed();
  });
  return spin;
}

CColourPickerButton* CShapePageWindow::ColourButton() {
  auto* button = new CColourPickerButton(this, wxID_ANY);
  // The colour dialog ends inside the click: the button redraws, and the logic takes the colour.
  button->Picker().SetRedraw([this, button] {
    button->Refresh();
    Changed();
  });
  return button;
}

wxBoxSizer* CShapePageWindow::Row(std::initializer_list<wxWindow*> windows) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  for (wxWindow* window : windows) row->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_column->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  return row;
}

}  // namespace zt
