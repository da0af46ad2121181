/*
 * Builds the page that sets where records come from, a table, an SQL query or a set of tables, and
 * keeps it in step with a CDatabaseRecordsPS that holds the state. Buttons and mode switches go
 * through Act: ReadState copies the controls into the logic, a handler runs, and ShowState writes
 * everything back. Plain edits are only read. While ShowState writes, m_showing keeps the events
 * it raises from being taken for the user's. Each time the page becomes the current one, Activate
 * lets the logic prepare or refuse it.
 */
#include "ui/database/database_records_window.h"

#include <wx/bookctrl.h>
#include <wx/listctrl.h>
#include <wx/wx.h>

#include "ui/core/text.h"
#include "ui/database/object_sheet_window.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {

// The style leaves out single selection, so several tables can be marked and moved with one click.
wxListCtrl* MakeTableList(wxWindow* parent, int32_t id, const char* title) {
  auto* list = new wxListCtrl(parent, id, wxDefaultPosition, wxSize(170, 150), wxLC_REPORT | wxBORDER_SUNKEN);
  list->AppendColumn(title, wxLIST_FORMAT_LEFT, 140);
  return list;
}

}  // namespace

// Refills the list in the order of the entries, so row i stands for entry i. ReadList depends on
// that when it reads the marks back.
void CDatabaseRecordsWindow::ShowList(wxListCtrl* list, const std::vector<CDatabaseRecordsPS::ListEntry>& entries) {
  list->DeleteAllItems();
  for (size_t i = 0; i < entries.size(); ++i) {
    long at = list->InsertItem(static_cast<long>(i), ToWx(entries[i].text));
    if (entries[i].selected) list->SetItemState(at, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
}

// Stops at the shorter of the two, so a list that does not yet match the entries cannot be read
// past its end; entries beyond it keep their marks.
void CDatabaseRecordsWindow::ReadList(wxListCtrl* list, std::vector<CDatabaseRecordsPS::ListEntry>& entries) {
  for (size_t i = 0; i < entries.size() && static_cast<long>(i) < list->GetItemCount(); ++i)
    entries[i].selected = list->GetItemState(static_cast<long>(i), wxLIST_STATE_SELECTED) != 0;
}

// Gives null for an id that was not registered. The ids that ReadState and ShowState ask for are
// all registered by the constructor, which is why they use the result directly.
wxWindow* CDatabaseRecordsWindow::Item(int32_t id) const {
  auto it = m_items.find(id);
  return it == m_items.end() ? nullptr : it->second;
}

// The order matters: controls first, then OnInitDialog and the first ShowState, and the bindings
// last, so that filling the page does not set off its own handlers. The logic is held by reference
// and must outlive the window, which still calls it on being destroyed.
CDatabaseRecordsWindow::CDatabaseRecordsWindow(wxWindow* parent, CDatabaseRecordsPS& logic)
    : wxPanel(parent, wxID_ANY), m_logic(logic) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Specify Record Source");
  wxWindow* box = group->GetStaticBox();
  box->SetId(kIdcDrGroup);
  m_items[kIdcDrGroup] = box;
  // Registers a control under its own id. ShowState goes through this map, so a control left out
  // of it would not follow the logic.
  auto add = [this](wxWindow* w) {
    m_items[w->GetId()] = w;
    return w;
  };
  auto* fromTable =
      add(new wxRadioButton(box, kIdcDrFromTable, "From &Table", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
  auto* tables = add(new wxChoice(box, kIdcDrTableList, wxDefaultPosition, wxSize(300, -1)));
  auto* fromQuery = add(new wxRadioButton(box, kIdcDrFromQuery, "From SQL &Query"));
  auto* sql = add(new wxTextCtrl(box, kIdcDrSqlText, "", wxDefaultPosition, wxSize(300, 90),
                                 wxTE_MULTILINE | wxHSCROLL | wxBORDER_SUNKEN));
  auto* insert = add(new wxButton(box, kIdcDrInsertVariable, "Insert Field\nVariable"));
  auto* selectRow = add(new wxCheckBox(box, kIdcDrSelectRow, "Select Row With Field Variables"));
  // Three columns, filled row by row; the spacers take up the cells that have no control, so that
  // each row starts in the first column. The middle column takes the extra width.
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  grid->AddGrowableCol(1, 1);
  grid->Add(fromTable, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(tables, 1, wxEXPAND);
  grid->AddSpacer(1);
  grid->Add(fromQuery, 0, wxALIGN_TOP);
  grid->Add(sql, 1, wxEXPAND);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(insert, 0, wxEXPAND);
  grid->Add(side, 0);
  grid->AddSpacer(1);
  grid->Add(selectRow, 0);
  grid->AddSpacer(1);
  group->Add(grid, 0, wxEXPAND | wxALL, 4);

  m_available = MakeTableList(box, kIdcDrAvailable, "Tables Available");
  m_toUse = MakeTableList(box, kIdcDrToUse, "Tables To Use");
  add(m_available);
  add(m_toUse);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  for (auto [id, text] : {std::pair{kIdcDrAdd, "Add >"}, std::pair{kIdcDrAddAll, "Add All >>"},
                          std::pair{kIdcDrRemove, "< Remove"}, std::pair{kIdcDrRemoveAll, "<< Remove All"}})
    buttons->Add(add(new wxButton(box, id, text)), 0, wxEXPAND | wxBOTTOM, 4);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  lists->Add(m_available, 1, wxEXPAND | wxRIGHT, 8);
  lists->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  lists->Add(m_toUse, 1, wxEXPAND);
  group->Add(lists, 1, wxEXPAND | wxALL, 4);

  auto* retrieve = new wxStaticBoxSizer(wxHORIZONTAL, this, "Retrieve Records");
  retrieve->Add(add(new wxCheckBox(retrieve->GetStaticBox(), kIdcDrReadOnly, "Open As Read Only")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
  retrieve->Add(add(new wxButton(retrieve->GetStaticBox(), kIdcDrViewData, "View Data")), 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 1, wxEXPAND | wxALL, 6);
  top->Add(retrieve, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  SetSizer(top);
  SetMinSize(wxSize(600, 420));

  m_logic.OnInitDialog();
  ShowState();
  ApplyDialogFont(this, m_font, 13);

  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
    if (m_showing) return;
    if (event.GetId() == kIdcDrFromTable) Act([this] { m_logic.OnFromTable(); });
    if (event.GetId() == kIdcDrFromQuery) Act([this] { m_logic.OnFromQuery(); });
  });
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    if (m_showing) return;
    // This box changes what else is available, so it runs a handler. The other one, read only, is
    // just recorded.
    if (event.GetId() == kIdcDrSelectRow)
      Act([this] { m_logic.OnSelectRow(); });
    else
      ReadState();
  });
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    if (!m_showing) ReadState();
  });
  // Keeps the logic's SQL text and caret current with each change, without writing the page back
  // under the user's typing.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!m_showing) ReadState();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    switch (event.GetId()) {
      case kIdcDrInsertVariable:
        Act([this] { m_logic.OnInsertVariable(); });
        break;
      case kIdcDrViewData:
        Act([this] { m_logic.OnViewData(); });
        break;
      case kIdcDrAdd:
        Act([this] { m_logic.OnAdd(); });
        break;
      case kIdcDrAddAll:
        Act([this] { m_logic.OnAddAll(); });
        break;
      case kIdcDrRemove:
        Act([this] { m_logic.OnRemove(); });
        break;
      case kIdcDrRemoveAll:
        Act([this] { m_logic.OnRemoveAll(); });
        break;
      default:
        event.Skip();
    }
  });
  // Destroy events of child windows also travel up to here, so the source is compared and OnClose
  // runs for the page itself only.
  Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == this) m_logic.OnClose();
    event.Skip();
  });
  // Only a page that sits in a book hears of page changes this way. The event is skipped first so
  // that the book's other handlers still get it, and its source is checked because a book nested
  // in a page sends the same event upwards.
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(parent)) {
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this, book](wxBookCtrlEvent& event) {
      event.Skip();
      if (event.GetEventObject() == book && book->GetCurrentPage() == this) Activate();
    });
  }
}

// The state is shown whether or not the logic could open its source, so the page never keeps what
// it showed before. On a refusal the book goes back to its first page, and the caller is told
// through the result.
bool CDatabaseRecordsWindow::Activate() {
  bool opened = m_logic.OnSetActive();
  ShowState();
  Layout();
  if (!opened)
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent())) book->SetSelection(0);
  return opened;
}

// Copies the controls into the logic and changes nothing on screen. Handlers depend on it for the
// marked tables and for the place in the SQL text where a variable goes.
void CDatabaseRecordsWindow::ReadState() {
  auto* sql = static_cast<wxTextCtrl*>(Item(kIdcDrSqlText));
  m_logic.Ctl(kIdcDrSqlText).text = FromWx(sql->GetValue());
  long from = 0, to = 0;
  sql->GetSelection(&from, &to);
  // offsets count characters, as the logic's do
  m_logic.m_sqlSelStart = static_cast<size_t>(from);
  m_logic.m_sqlSelEnd = static_cast<size_t>(to);
  // With nothing chosen the selection is -1, and ShowState hands the same value back to the
  // control.
  m_logic.Sel(kIdcDrTableList) = static_cast<wxChoice*>(Item(kIdcDrTableList))->GetSelection();
  for (int32_t id : {kIdcDrReadOnly, kIdcDrSelectRow})
    m_logic.Ctl(id).checked = static_cast<wxCheckBox*>(Item(id))->GetValue();
  for (int32_t id : {kIdcDrFromTable, kIdcDrFromQuery})
    m_logic.Ctl(id).checked = static_cast<wxRadioButton*>(Item(id))->GetValue();
  ReadList(m_available, m_logic.Available());
  ReadList(m_toUse, m_logic.ToUse());
}

void CDatabaseRecordsWindow::ShowState() {
  // Set for the whole of the update: an event let through halfway would read controls not yet
  // written and overwrite the logic with old values.
  m_showing = true;
  auto* tables = static_cast<wxChoice*>(Item(kIdcDrTableList));
  wxArrayString names;
  for (const std::string& name : m_logic.Tables()) names.Add(ToWx(name));
  // Refilling drops the selection, so it is set after this, and the names are replaced only when
  // they differ.
  if (tables->GetStrings() != names) tables->Set(names);
  tables->SetSelection(m_logic.Sel(kIdcDrTableList));
  ShowList(m_available, m_logic.Available());
  ShowList(m_toUse, m_logic.ToUse());
  for (auto& [id, w] : m_items) {
    DlgControl& c = m_logic.Ctl(id);
    if (auto* text = dynamic_cast<wxTextCtrl*>(w)) {
      // Rewriting the same text would move the caret while the user types, so only a different
      // text is written. ChangeValue sends no text event.
      if (FromWx(text->GetValue()) != c.text) text->ChangeValue(ToWx(c.text));
    } else if (auto* check = dynamic_cast<wxCheckBox*>(w)) {
      check->SetValue(c.checked);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(w)) {
      // Only ticking is needed: the buttons form one group, so ticking one clears the other.
      if (c.checked) radio->SetValue(true);
    } else if (id == kIdcDrGroup && !c.text.empty()) {
      // An empty caption in the logic leaves the one given in the constructor.
      w->SetLabel(ToWx(c.text));
    }
    w->Enable(c.enabled);
    w->Show(c.visible);
  }
  auto* sql = static_cast<wxTextCtrl*>(Item(kIdcDrSqlText));
  // A request that counts once, so it is cleared here. It is served after the loop, when the text
  // is in place and the control enabled: offsets 7 and 7 then put the caret after "SELECT ".
  if (m_logic.m_focusSql) {
    m_logic.m_focusSql = false;
    sql->SetSelection(static_cast<long>(m_logic.m_sqlSelStart), static_cast<long>(m_logic.m_sqlSelEnd));
    sql->SetFocus();
  }
  m_showing = false;
}

// The way for each action that runs a handler. Without the read first, the handler would work on
// old marks and text; the new layout at the end is for controls that were shown or hidden.
void CDatabaseRecordsWindow::Act(const std::function<void()>& handler) {
  ReadState();
  handler();
  ShowState();
  Layout();
}

// Ties the page's class name to the function that makes its window; a sheet needs this done before
// it shows such a page.
void RegisterDatabaseRecordsPage() {
  RegisterObjectSheetPage("CDatabaseRecordsPS", "Database Records",
                          [](wxWindow* parent, const ObjectSheetPage& page) -> wxWindow* {
                            // The pointer form of any_cast gives null for another type where the
                            // other form would throw. A set-up of the wrong type, or a null logic,
                            // therefore ends in an empty panel.
                            CDatabaseRecordsPS* const* logic = std::any_cast<CDatabaseRecordsPS*>(&page.setUp);
                            return logic && *logic ? new CDatabaseRecordsWindow(parent, **logic) : new wxPanel(parent);
                          });
}

}  // namespace zt
