#include "ui/print/page_setup_dialog.h"

#include <wx/wx.h>

#include "ui/framework/dialog_font.h"
#include "ui/print/control_binding.h"

namespace zt {

CPageSetupWindow::CPageSetupWindow(wxWindow* parent, CPageSetupDlg& logic)
    : wxDialog(parent, wxID_ANY, "Page Setup"), m_logic(logic) {
  using Id = CPageSetupDlg;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* comments = new wxBoxSizer(wxHORIZONTAL);
  comments->Add(new wxStaticText(this, wxID_ANY, "Comments"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  comments->Add(m_controls[Id::kComments] = new wxTextCtrl(this, Id::kComments), 1);
  sizer->Add(comments, 0, wxEXPAND | wxALL, 8);

  auto group = [&](const char* title, std::initializer_list<std::pair<int, const char*>> fields) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    wxWindow* b = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 6, 10);
    for (auto [id, label] : fields) {
      grid->Add(new wxStaticText(b, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
      wxWindow* control = nullptr;
      if (id == Id::kOrientation) {
        const wxString entries[] = {"PORTRAIT", "LANDSCAPE"};
        control = m_choices[id] = new wxChoice(b, id, wxDefaultPosition, wxSize(120, -1), 2, entries);
      } else if (id == Id::kShape) {
        const wxString entries[] = {"RECTANGLE", "ELLIPSE"};
        control = m_choices[id] = new wxChoice(b, id, wxDefaultPosition, wxSize(120, -1), 2, entries);
      } else {
        control = m_controls[id] = new wxTextCtrl(b, id, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
      }
      grid->Add(control);
    }
    box->Add(grid, 0, wxALL, 8);
    ApplyDialogFont(b, m_font, 13);
    return box;
  };
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(group("Page", {{Id::kPageWidth, "Page Width"},
                          {Id::kPageHeight, "Page Height"},
                          {Id::kLeftMargin, "Left Margin"},
                          {Id::kTopMargin, "Top Margin"},
                          {Id::kColumns, "Number of Columns"},
                          {Id::kRows, "Number of Rows"},
                          {Id::kOrientation, "Page Orientation"}}),
           0, wxRIGHT, 8);
  row->Add(group("Label", {{Id::kShape, "Label Shape"},
                           {Id::kLabelWidth, "Label Width"},
                           {Id::kLabelHeight, "Label Height"},
                           {Id::kCornerWidth, "Corner Width"},
                           {Id::kCornerHeight, "Corner Height"},
                           {Id::kHorizontalSpacing, "Horizontal Spacing"},
                           {Id::kVerticalSpacing, "Vertical Spacing"}}));
  sizer->Add(row, 0, wxLEFT | wxRIGHT, 8);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
  bottom->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 20);
  const wxString units[] = {"Inches", "Millimeters", "Centimeters"};
  m_choices[Id::kUnits] = new wxChoice(this, Id::kUnits, wxDefaultPosition, wxDefaultSize, 3, units);
  bottom->AddStretchSpacer();
  bottom->Add(m_choices[Id::kUnits]);
  sizer->Add(bottom, 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);
  sizer->Fit(this);

  Bind(
      wxEVT_CHOICE,
      [this](wxCommandEvent&) {
        Take();
        m_logic.OnUnitChanged(m_choices[CPageSetupDlg::kUnits]->GetSelection());
        Put();
      },
      Id::kUnits);
  Bind(
      wxEVT_CHOICE,
      [this](wxCommandEvent&) {
        Take();
        m_logic.OnShapeChanged();
        Put();
      },
      Id::kShape);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        Take();
        if (m_logic.OnOK()) EndModal(wxID_OK);
      },
      wxID_OK);

  m_logic.OnInitDialog();
  Put();
}

wxWindow* CPageSetupWindow::Control(int id) const {
  if (auto it = m_choices.find(id); it != m_choices.end()) return it->second;
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

void CPageSetupWindow::Put() {
  for (auto& [id, window] : m_controls) PutControl(window, m_logic.Ctl(id));
  for (auto& [id, choice] : m_choices) choice->SetSelection(m_logic.Choice(id));
}

void CPageSetupWindow::Take() {
  for (auto& [id, window] : m_controls) TakeControl(window, m_logic.Ctl(id));
  for (auto& [id, choice] : m_choices) m_logic.Choice(id) = choice->GetSelection();
}

bool RunPageSetupDialog(CPageSetupDlg& logic) {
  CPageSetupWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace zt
