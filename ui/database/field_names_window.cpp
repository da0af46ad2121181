/*
 * Lets the user pick one field name from a one-column list and hands the choice to the logic. The
 * dialog works on the logic's FieldNameGrid by reference: ShowGrid copies rows and selection into
 * the list, ReadSelection writes the selected row back. Both Run functions initialise the logic,
 * show the window modally and, only after Insert, read the selection before calling OnOK. The
 * insert variant adds a settings button and a message text.
 */
#include "ui/database/field_names_window.h"

#include <wx/listctrl.h>
#include <wx/wx.h>

#include "database/insert_db_fields_dialog.h"
#include "database/select_fields_dialog.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {

// Prefers the top-level window that holds the focus, so a picker opened from another dialog gets
// that dialog as its parent. Without focus it falls back to the application's top window, and the
// result may be null.
wxWindow* DialogParent() {
  wxWindow* focus = wxWindow::FindFocus();
  wxWindow* parent = focus ? wxGetTopLevelParent(focus) : nullptr;
  if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
  return parent;
}

}  // namespace

CFieldNamesWindow::CFieldNamesWindow(wxWindow* parent, FieldNameGrid& grid, std::function<void()> settings,
                                     const std::string* message)
    : wxDialog(parent, wxID_ANY, "Select Fields"), m_grid(grid), m_message(message) {
  m_list = new wxListCtrl(this, SelectFieldsDlg::kGridId, wxDefaultPosition, wxSize(280, 260),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
  m_list->AppendColumn(ToWx(m_grid.header), wxLIST_FORMAT_LEFT, 250);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_list, 1, wxALL | wxEXPAND, 8);
  if (m_message) {
    m_messageText = new wxStaticText(this, CInsertDBFieldsDlg::kMessageId, "");
    sizer->Add(m_messageText, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  if (settings) {
    auto* button = new wxButton(this, CInsertDBFieldsDlg::kDatabaseSettingsId, "Database Settings");
    buttons->Add(button, 0, wxRIGHT, 8);
    buttons->AddStretchSpacer();
    button->Bind(wxEVT_BUTTON, [this, settings](wxCommandEvent&) {
      // The selection is saved first because ShowGrid empties the list and restores the row from
      // the grid.
      ReadSelection();
      settings();
      ShowGrid();
    });
  }
  auto* insert = new wxButton(this, wxID_OK, "Insert");
  insert->SetDefault();
  buttons->Add(insert, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  sizer->Add(buttons, 0, wxALL | wxEXPAND, 8);
  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);
  sizer->Fit(this);
  ShowGrid();
  m_list->SetFocus();
  // Enter and a double click on a row insert it.
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EndModal(wxID_OK); });
}

void CFieldNamesWindow::ShowGrid() {
  m_list->DeleteAllItems();
  for (size_t row = 0; row < m_grid.rows.size(); ++row) m_list->InsertItem(long(row), ToWx(m_grid.rows[row]));
  // A selectedRow of -1, or one past the end of a shortened list, selects nothing: with 3 rows
  // only 0 to 2 pass.
  if (m_grid.selectedRow >= 0 && m_grid.selectedRow < m_list->GetItemCount()) {
    m_list->SetItemState(m_grid.selectedRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(m_grid.selectedRow);
  }
  if (m_messageText) {
    // The message is as long as it is: wrapped to the list's width, and the dialog grows to show it whole.
    m_messageText->SetLabel(ToWx(*m_message));
    // Wrap puts line breaks into the label, so the whole text is set afresh before each wrap. The
    // 280 serves while the list has no width.
    m_messageText->Wrap(m_list->GetSize().x > 0 ? m_list->GetSize().x : 280);
    m_messageText->SetMinSize(m_messageText->GetBestSize());
    if (wxSizer* sizer = GetSizer()) {
      const wxSize need = sizer->GetMinSize(), have = GetClientSize();
      // Fits only when the content no longer has room; a shorter message leaves the dialog's size
      // alone.
      if (need.x > have.x || need.y > have.y) sizer->Fit(this);
      Layout();
    }
  }
}

void CFieldNamesWindow::ReadSelection() {
  m_grid.selectedRow = int32_t(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

bool RunSelectFieldsDialog(SelectFieldsDlg& logic) {
  logic.OnInitDialog();
  CFieldNamesWindow window(DialogParent(), logic.Grid(), nullptr, nullptr);
  if (window.ShowModal() != wxID_OK) return false;
  window.ReadSelection();
  return logic.OnOK();
}

bool RunInsertDbFieldsDialog(CInsertDBFieldsDlg& logic) {
  logic.OnInitDialog();
  // The message is held by pointer and read at each ShowGrid, so text changed by
  // OnDatabaseSettings appears once that call returns.
  CFieldNamesWindow window(
      DialogParent(), logic.Grid(), [&logic] { logic.OnDatabaseSettings(); }, &logic.Message());
  if (window.ShowModal() != wxID_OK) return false;
  window.ReadSelection();
  return logic.OnOK();
}

}  // namespace zt
