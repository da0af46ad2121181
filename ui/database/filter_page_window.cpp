/*
 * Puts the filter and sort page and the database information page into panels driven by logic
 * objects. On the filter page the logic owns the state: a control's event calls a logic handler,
 * and ShowState then copies the whole state back into the controls. While it does so, m_showing
 * keeps the list and text handlers from taking its own changes for user input. The information
 * page is filled once, when it is built. Registration makes both pages available to the object
 * sheet by class name.
 */
#include "ui/database/filter_page_window.h"

#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/wx.h>

#include "ui/core/text.h"
#include "ui/database/field_grid_window.h"
#include "ui/database/object_sheet_window.h"
#include "ui/framework/dialog_font.h"

namespace zt {

CFilterPageWindow::CFilterPageWindow(wxWindow* parent, CFilterDlg& logic) : wxPanel(parent, wxID_ANY), m_logic(logic) {
  // Runs before any control is built, because the field grid draws itself from the logic in its
  // constructor and the final ShowState reads the rest.
  m_logic.OnInitDialog();
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Pairs with "Use Custom SQL Statement" further down. The restriction buttons sit in the box
  // with their own wxRB_GROUP, so a choice there leaves this pair alone.
  top->Add(new wxRadioButton(this, kIdcBuildSql, "Build SQL", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0, wxALL,
           4);
  top->Add(new wxCheckBox(this, kIdcFilterRecords, "Filter Records   (Specify Criteria For Records Selection)"), 0,
           wxLEFT | wxRIGHT, 12);
  m_grid = new CFieldGridWindow(this, kIdcFilterGrid, m_logic.Grid());
  top->Add(m_grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);

  auto* restrict = new wxStaticBoxSizer(wxHORIZONTAL, this, "Restrict Selection To");
  wxWindow* box = restrict->GetStaticBox();
  restrict->Add(
      new wxRadioButton(box, kIdcNoRestriction, "No Restriction", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
      wxALL, 4);
  restrict->Add(new wxRadioButton(box, kIdcDistinctRecords, "Distinct Records"), 0, wxALL, 4);
  restrict->Add(new wxRadioButton(box, kIdcFewRecords, "A Few Records"), 0, wxALL, 4);
  // The row count runs from 1 to 200; the initial 3 is replaced by m_spinPosition in the ShowState
  // call that ends the constructor.
  m_spin = new wxSpinCtrl(box, kIdcRowCountSpin, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 200, 3);
  restrict->Add(m_spin, 0, wxALL, 4);
  top->Add(restrict, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);

  top->Add(new wxCheckBox(this, kIdcSortRecords, "Sort Records"), 0, wxLEFT | wxRIGHT | wxTOP, 12);
  auto* sortRow = new wxBoxSizer(wxHORIZONTAL);
  const long listStyle = wxLC_REPORT | wxLC_SINGLE_SEL;
  m_available = new wxListCtrl(this, kIdcAvailableFields, wxDefaultPosition, wxSize(190, 110), listStyle);
  m_available->AppendColumn("Available Fields", wxLIST_FORMAT_LEFT, 185);
  sortRow->Add(m_available, 0, wxALL, 4);
  auto* moves = new wxBoxSizer(wxVERTICAL);
  moves->Add(new wxButton(this, kIdcAddSort, ">", wxDefaultPosition, wxSize(36, -1)), 0, wxBOTTOM, 4);
  moves->Add(new wxButton(this, kIdcRemoveSort, "<", wxDefaultPosition, wxSize(36, -1)));
  sortRow->Add(moves, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_sortList = new wxListCtrl(this, kIdcSortList, wxDefaultPosition, wxSize(225, 110), listStyle);
  m_sortList->AppendColumn("Sort by", wxLIST_FORMAT_LEFT, 130);
  m_sortList->AppendColumn("Direction", wxLIST_FORMAT_LEFT, 90);
  sortRow->Add(m_sortList, 0, wxALL, 4);
  auto* order = new wxStaticBoxSizer(wxVERTICAL, this, "Order");
  for (auto [id, caption] :
       {std::pair{kIdcSortUp, "Up"}, {kIdcSortDown, "Down"}, {kIdcToggleDirection, "Toggle Direction"}})
    order->Add(new wxButton(order->GetStaticBox(), id, caption), 0, wxEXPAND | wxALL, 2);
  sortRow->Add(order, 0, wxALL, 4);
  top->Add(sortRow, 0, wxLEFT | wxRIGHT, 8);

  top->Add(new wxRadioButton(this, kIdcCustomSql, "Use Custom SQL Statement"), 0, wxALL, 4);
  m_statement = new wxTextCtrl(this, kIdcStatement, "", wxDefaultPosition, wxSize(-1, 60), wxTE_MULTILINE);
  top->Add(m_statement, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizer(top);
  ApplyDialogFont(this, m_font, 13);

  // Binds one radio button by id on the panel, which also receives command events from buttons
  // inside the static box. The handler is captured by value because the binding outlives this
  // constructor.
  auto radio = [this](int32_t id, auto handler) {
    Bind(
        wxEVT_RADIOBUTTON,
        [this, handler](wxCommandEvent&) {
          handler();
          ShowState();
        },
        id);
  };
  radio(kIdcBuildSql, [this] { m_logic.OnBuildSqlRadio(); });
  radio(kIdcCustomSql, [this] { m_logic.OnCustomSqlRadio(); });
  for (int32_t id : {kIdcNoRestriction, kIdcDistinctRecords, kIdcFewRecords})
    radio(id, [this, id] { m_logic.OnRestriction(id); });
  Bind(
      wxEVT_CHECKBOX,
      [this](wxCommandEvent& e) {
        m_logic.OnFilterRecords(e.IsChecked());
        ShowState();
      },
      kIdcFilterRecords);
  Bind(
      wxEVT_CHECKBOX,
      [this](wxCommandEvent& e) {
        m_logic.OnSortRecords(e.IsChecked());
        ShowState();
      },
      kIdcSortRecords);
  m_spin->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& e) {
    m_logic.OnSpin(e.GetPosition());
    ShowState();
  });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act(&CFilterDlg::OnAddSort); }, kIdcAddSort);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act(&CFilterDlg::OnRemoveSort); }, kIdcRemoveSort);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act(&CFilterDlg::OnSortUp); }, kIdcSortUp);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act(&CFilterDlg::OnSortDown); }, kIdcSortDown);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Act(&CFilterDlg::OnToggleDirection); }, kIdcToggleDirection);
  // Only stores the index, for a later button press to use; no other control is refreshed. Rows
  // selected by ShowState itself are ignored.
  m_available->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    if (!m_showing) m_logic.m_availableSelected = static_cast<int32_t>(e.GetIndex());
  });
  m_sortList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    // ShowState selects a row in this list, which raises this same event; without the check it
    // would call itself again through this handler.
    if (m_showing) return;
    m_logic.OnSortSelection(static_cast<int32_t>(e.GetIndex()));
    ShowState();
  });
  m_sortList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) {
    if (m_showing) return;
    // -1 stands for no selected row, and ShowState then highlights none.
    m_logic.OnSortSelection(-1);
    ShowState();
  });
  // Typed text goes straight into the logic's control state, so the next ShowState finds both
  // equal and does not rewrite the box.
  m_statement->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!m_showing) m_logic.Ctl(kIdcStatement).text = FromWx(m_statement->GetValue());
  });
  // an edit in the filter grid rebuilds the statement
  m_grid->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& e) {
    // Skip lets the grid's own handler for this event run too; it was bound earlier on the same
    // window and passes the edit to the logic.
    e.Skip();
    CallAfter([this] { ShowState(); });
  });
  ShowState();
}

// Shared path of the sort buttons: runs the given logic method, then refreshes everything, since a
// move can change the rows, the selection and which buttons are enabled.
void CFilterPageWindow::Act(void (CFilterDlg::*handler)()) {
  (m_logic.*handler)();
  ShowState();
}

void CFilterPageWindow::ShowState() {
  m_showing = true;
  for (int32_t id : {kIdcBuildSql, kIdcCustomSql, kIdcNoRestriction, kIdcDistinctRecords, kIdcFewRecords}) {
    // Item searches the children recursively, so it also finds the buttons in the static box. Each
    // id must belong to a radio button made in the constructor, as the cast result is used
    // directly.
    auto* radio = dynamic_cast<wxRadioButton*>(Item(id));
    radio->SetValue(m_logic.Ctl(id).checked);
    radio->Enable(m_logic.Ctl(id).enabled);
  }
  for (int32_t id : {kIdcFilterRecords, kIdcSortRecords})
    dynamic_cast<wxCheckBox*>(Item(id))->SetValue(m_logic.Ctl(id).checked);
  for (int32_t id : {kIdcAddSort, kIdcRemoveSort, kIdcSortUp, kIdcSortDown, kIdcToggleDirection, kIdcAvailableFields,
                     kIdcSortList, kIdcStatement})
    Item(id)->Enable(m_logic.Ctl(id).enabled);
  m_spin->Enable(m_logic.Ctl(kIdcRowCountSpin).enabled);
  m_spin->SetValue(m_logic.m_spinPosition);
  // Written only when different, so a refresh does not disturb the caret while the text is
  // unchanged. ChangeValue raises no text event, unlike SetValue.
  if (FromWx(m_statement->GetValue()) != m_logic.Ctl(kIdcStatement).text)
    m_statement->ChangeValue(ToWx(m_logic.Ctl(kIdcStatement).text));
  m_available->DeleteAllItems();
  for (size_t i = 0; i < m_logic.m_available.size(); ++i)
    m_available->InsertItem(long(i), ToWx(m_logic.m_available[i]));
  // Emptying the list dropped its selection, so it is set again from the logic's index; a negative
  // index leaves the list without one.
  if (m_logic.m_availableSelected >= 0)
    m_available->SetItemState(m_logic.m_availableSelected, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  m_sortList->DeleteAllItems();
  for (size_t i = 0; i < m_logic.m_sortItems.size(); ++i) {
    long item = m_sortList->InsertItem(long(i), ToWx(m_logic.m_sortItems[i].field));
    m_sortList->SetItem(item, 1, ToWx(m_logic.m_sortItems[i].direction));
  }
  if (m_logic.m_sortSelected >= 0)
    m_sortList->SetItemState(m_logic.m_sortSelected, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  m_grid->Redraw();
  m_showing = false;
}

// Reads the logic only here and keeps no reference to it, so later changes to its texts do not
// reach the panel. OnInitDialog comes first because the rows below copy those texts.
CDatabaseInfoWindow::CDatabaseInfoWindow(wxWindow* parent, DatabaseInfoPS& logic) : wxPanel(parent, wxID_ANY) {
  logic.OnInitDialog();
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Database");
  wxWindow* box = group->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  // Adds a caption and a read-only text box as one line of the two-column grid. Only the middle
  // line gives its caption an id, as that caption comes from the logic.
  auto row = [&](int32_t labelId, const std::string& label, int32_t id, const std::string& value) {
    grid->Add(new wxStaticText(box, labelId, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(box, id, ToWx(value), wxDefaultPosition, wxSize(320, -1), wxTE_READONLY), 1, wxEXPAND);
  };
  row(wxID_ANY, "Database Type", DatabaseInfoPS::kIdcType, logic.m_typeText);
  row(DatabaseInfoPS::kIdcValueLabel, logic.m_valueLabel, DatabaseInfoPS::kIdcValue, logic.m_valueText);
  row(wxID_ANY, "Table", DatabaseInfoPS::kIdcTable, logic.m_tableText);
  group->Add(grid, 1, wxEXPAND | wxALL, 8);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 0, wxEXPAND | wxALL, 12);
  SetSizer(top);
  ApplyDialogFont(this, m_font, 13);
}

// Must run before RunObjectSheet shows a sheet with these pages, which returns false for an
// unregistered class. The first argument has to equal the page's pageClass exactly.
void RegisterRecordSelectionPages() {
  RegisterObjectSheetPage("CFilterDlg", "Filter and Sort Records",
                          [](wxWindow* parent, const ObjectSheetPage& page) -> wxWindow* {
                            // setUp must hold exactly a CFilterDlg*. any_cast on its address gives
                            // a pointer to that pointer, hence the two dereferences; another
                            // stored type would give null.
                            return new CFilterPageWindow(parent, **std::any_cast<CFilterDlg*>(&page.setUp));
                          });
  RegisterObjectSheetPage("DatabaseInfoPS", "Database Information",
                          [](wxWindow* parent, const ObjectSheetPage& page) -> wxWindow* {
                            return new CDatabaseInfoWindow(parent, **std::any_cast<DatabaseInfoPS*>(&page.setUp));
                          });
}

}  // namespace zt
