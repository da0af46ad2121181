/*
 * Builds the wx pages and dialogs for choosing a data source and describing a text file's format,
 * while the decisions stay in logic objects that keep control state by id. A change normally goes
 * one way round: the controls are read into the logic, a handler of the logic runs, and the result
 * is shown in the controls again. A flag set during that last step keeps the pages from taking
 * their own updates for user input. Field lists go through a shared grid wrapper that writes cell
 * edits straight to the field editor. The registration function at the end connects page names and
 * logic types to these windows, so it has to run before a sheet or dialog asks for them.
 */
#include "ui/database/database_settings_window.h"

#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/wx.h>

#include "database/view_data.h"
#include "platform/database/odbc_sources.h"
#include "platform/framework/dialog_runner.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"
#include "ui/database/object_sheet_window.h"
#include "ui/database/record_grid_window.h"
#include "ui/database/view_data_window.h"
#include "ui/framework/dialog_font.h"

namespace zt {

namespace {

// Keeps the order of the list, so a selection index in a wxChoice is also the index in the source
// vector.
wxArrayString Items(const std::vector<std::string>& items) {
  wxArrayString out;
  for (const std::string& item : items) out.Add(ToWx(item));
  return out;
}

// Our filters end with "|"; wx wants none at the end.
wxString WxFilter(const std::string& filter) {
  // For example, "Text|*.txt||" becomes "Text|*.txt". The loop takes off however many bars there
  // are, and an empty filter stays empty.
  std::string f = filter;
  while (!f.empty() && f.back() == '|') f.pop_back();
  return ToWx(f);
}

// Shows and reads the controls of a page whose logic keeps them by id.
void ShowControl(SchemaControls& logic, int32_t id, wxWindow* w) {
  // The control's class decides which part of the state is shown: text, selection or check mark.
  // Labels, buttons and other windows take the last branch, where an empty text keeps the label
  // given at construction.
  DlgControl& c = logic.Ctl(id);
  if (auto* text = dynamic_cast<wxTextCtrl*>(w)) {
    // ChangeValue raises no text event, unlike SetValue. Equal text is left alone because a
    // refresh can follow a single keystroke, and setting the text again would disturb the caret.
    if (FromWx(text->GetValue()) != c.text) text->ChangeValue(ToWx(c.text));
  } else if (auto* choice = dynamic_cast<wxChoice*>(w)) {
    choice->SetSelection(logic.Sel(id));
  } else if (auto* check = dynamic_cast<wxCheckBox*>(w)) {
    check->SetValue(c.checked);
  } else if (!c.text.empty()) {
    w->SetLabel(ToWx(c.text));
  }
  // Applies to every kind of control. Enabled and visible travel only from the logic to the
  // window; ReadControl never reads them back.
  w->Enable(c.enabled);
  w->Show(c.visible);
}

// The counterpart of ShowControl for the values a user can change. Windows of other classes, such
// as labels and buttons, are passed over. A choice with nothing selected stores -1.
void ReadControl(SchemaControls& logic, int32_t id, wxWindow* w) {
  if (auto* text = dynamic_cast<wxTextCtrl*>(w))
    logic.Ctl(id).text = FromWx(text->GetValue());
  else if (auto* choice = dynamic_cast<wxChoice*>(w))
    logic.Sel(id) = choice->GetSelection();
  else if (auto* check = dynamic_cast<wxCheckBox*>(w))
    logic.Ctl(id).checked = check->GetValue();
}

// The data source picker: the driver manager's names, or a connect string typed in.
bool PickDataSource(wxWindow* parent, std::string& name, std::string& connect) {
  // The dialog lives on the stack and owns its child controls, so they can be read after ShowModal
  // returns and go when the function ends. Both output strings are left alone unless the result is
  // true.
  wxDialog dialog(parent, wxID_ANY, "Select Data Source");
  auto* list = new wxListBox(&dialog, wxID_ANY, wxDefaultPosition, wxSize(360, 200));
  for (const OdbcDataSource& source : ListOdbcDataSources())
    list->Append(ToWx(source.name + (source.description.empty() ? "" : "  (" + source.description + ")")));
  std::vector<OdbcDataSource> sources = ListOdbcDataSources();
  auto* text = new wxTextCtrl(&dialog, wxID_ANY, "", wxDefaultPosition, wxSize(360, -1));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(&dialog, wxID_ANY, "Data sources:"), 0, wxALL, 8);
  top->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(new wxStaticText(&dialog, wxID_ANY, "Or a connect string:"), 0, wxALL, 8);
  top->Add(text, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 8);
  dialog.SetSizerAndFit(top);
  if (dialog.ShowModal() != wxID_OK) return false;
  // Typed text wins over a selection in the list. Blanks alone count as nothing typed, and the
  // name is cleared because a connect string has no entry of the list behind it.
  std::string typed = Trim(FromWx(text->GetValue()));
  if (!typed.empty()) {
    name.clear();
    connect = typed;
    return true;
  }
  // The list box shows name and description together, so the plain name is fetched from the vector
  // by position. OK with nothing selected gives false, just like Cancel.
  int at = list->GetSelection();
  if (at == wxNOT_FOUND || at >= static_cast<int>(sources.size())) return false;
  name = sources[at].name;
  // A source named Parts gives "ODBC;DSN=Parts;".
  connect = "ODBC;DSN=" + sources[at].name + ";";
  return true;
}

// Edits a copy of the string: the caller's text changes only on OK. It is taken as typed, without
// trimming, so it can also come back empty.
bool EditConnectionString(wxWindow* parent, std::string& connection) {
  wxDialog dialog(parent, wxID_ANY, "Connection String");
  auto* text = new wxTextCtrl(&dialog, wxID_ANY, ToWx(connection), wxDefaultPosition, wxSize(420, 120), wxTE_MULTILINE);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(text, 1, wxEXPAND | wxALL, 8);
  top->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 8);
  dialog.SetSizerAndFit(top);
  if (dialog.ShowModal() != wxID_OK) return false;
  connection = FromWx(text->GetValue());
  return true;
}

}  // namespace

// Wraps a wxGrid around a field editor held by reference, which must outlive this object. The
// wxGrid itself belongs to the parent window. It starts without rows; ShowRows fills it.
CFieldListGrid::CFieldListGrid(wxWindow* parent, wxWindowID id, FieldListEditor& fields) : m_fields(fields) {
  m_grid = new wxGrid(parent, id, wxDefaultPosition, wxSize(420, 150));
  m_grid->CreateGrid(0, 3);
  m_grid->SetColLabelValue(0, "Field Name");
  m_grid->SetColLabelValue(1, "Type");
  m_grid->SetColLabelValue(2, "Width");
  m_grid->SetColSize(0, 200);
  m_grid->SetColSize(1, 120);
  m_grid->SetColSize(2, 70);
  m_grid->SetRowLabelSize(30);
  // Writes an edited cell straight into the editor's row, so the rows are up to date without a
  // separate read. Column 0 is the name, 1 the type, and anything else the width.
  m_grid->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
    int row = event.GetRow();
    // The event's row is used as an index into the editor's rows, so a row outside them is
    // ignored.
    if (row < 0 || row >= static_cast<int>(m_fields.Rows().size())) return;
    TextColumnSchema& r = m_fields.Rows()[row];
    std::string value = FromWx(m_grid->GetCellValue(row, event.GetCol()));
    (event.GetCol() == 0 ? r.name : event.GetCol() == 1 ? r.type : r.width) = value;
  });
}

// Rebuilds the grid from the editor's rows, deleting the old ones first. An edit still open in a
// cell is not saved here; ReadSelection does that and so has to come first.
void CFieldListGrid::ShowRows() {
  if (m_grid->GetNumberRows() > 0) m_grid->DeleteRows(0, m_grid->GetNumberRows());
  const auto& rows = m_fields.Rows();
  m_grid->AppendRows(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r);
    m_grid->SetCellValue(row, 0, ToWx(rows[r].name));
    m_grid->SetCellValue(row, 1, ToWx(rows[r].type));
    m_grid->SetCellValue(row, 2, ToWx(rows[r].width));
    // The last argument lets the user type a type that is not in the list. The grid takes
    // ownership of the editors, and they are set anew because the rows are new.
    m_grid->SetCellEditor(row, 1, new wxGridCellChoiceEditor(Items(m_fields.TypeList()), true));
    m_grid->SetCellEditor(row, 2, new wxGridCellNumberEditor(0, 99999));
  }
  // The editor counts rows from 1 and the grid from 0, so SelectedFirst 3 selects grid row 2. A
  // value outside 1 to the row count sets no selection.
  if (m_fields.SelectedFirst() >= 1 && m_fields.SelectedFirst() <= static_cast<int>(rows.size())) {
    m_grid->SetGridCursor(m_fields.SelectedFirst() - 1, 0);
    m_grid->SelectRow(m_fields.SelectedFirst() - 1);
  }
}

// Passes the grid's selection to the editor as one range and a column. It must run before a delete
// or a move, since those act on the selection the editor holds.
void CFieldListGrid::ReadSelection() {
  // Text in an open cell editor is not yet in the cell. Saving it raises the cell-changed event,
  // which carries it into the editor's row before the rows are moved or deleted.
  if (m_grid->IsCellEditControlShown()) m_grid->SaveEditControlValue();
  wxArrayInt rows = m_grid->GetSelectedRows();
  int first = -1, last = -1;
  // Selected rows and blocks are merged into a single span from the lowest to the highest row:
  // rows 1 and 4 give 1 to 4, with 2 and 3 included.
  for (int row : rows) {
    first = first < 0 ? row : std::min(first, row);
    last = std::max(last, row);
  }
  for (const wxGridBlockCoords& block : m_grid->GetSelectedBlocks()) {
    first = first < 0 ? block.GetTopRow() : std::min(first, block.GetTopRow());
    last = std::max(last, block.GetBottomRow());
  }
  // With nothing selected, the row of the cursor counts as the selection.
  if (first < 0 && m_grid->GetGridCursorRow() >= 0) first = last = m_grid->GetGridCursorRow();
  // Grid rows 2 to 4 become 3 to 5 here. No row at all is passed as -1 for both ends, and a
  // missing cursor column as 0.
  m_fields.Select(first < 0 ? -1 : first + 1, last < 0 ? -1 : last + 1, std::max(m_grid->GetGridCursorCol(), 0));
}

// Makes a control part of the exchange with the logic. One that is not added is neither read nor
// updated, and a second window with the same id would replace the first.
void CDatabaseSettingsWindow::Add(wxWindow* window) { m_items[window->GetId()] = window; }

// Gives null for an id that was never added.
wxWindow* CDatabaseSettingsWindow::Item(int32_t id) const {
  auto it = m_items.find(id);
  return it == m_items.end() ? nullptr : it->second;
}

// Creates and registers the controls, hands the logic its prompts, lets it initialise and shows
// its state. The page's event handlers are bound last, so this first filling cannot reach them.
CDatabaseSettingsWindow::CDatabaseSettingsWindow(wxWindow* parent, DatabaseSettingsPS& logic)
    : wxPanel(parent, wxID_ANY), m_logic(logic) {
  auto* source = new wxStaticBoxSizer(wxVERTICAL, this, "Specify Data Source");
  wxWindow* sb = source->GetStaticBox();
  auto* kindRow = new wxBoxSizer(wxHORIZONTAL);
  kindRow->Add(new wxStaticText(sb, 1209, "Data &Source Type"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  auto* kind = new wxChoice(sb, kIdcDsSourceKind, wxDefaultPosition, wxSize(300, -1), Items(SourceKindItems()));
  Add(kind);
  kindRow->Add(kind, 1);
  source->Add(kindRow, 0, wxEXPAND | wxALL, 4);
  auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
  auto* fileLabel = new wxStaticText(sb, kIdcDsFileLabel, "&File Name", wxDefaultPosition, wxSize(110, -1));
  Add(fileLabel);
  fileRow->Add(fileLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  auto* file = new wxTextCtrl(sb, kIdcDsFileName, "", wxDefaultPosition, wxSize(300, -1));
  auto* dsn = new wxTextCtrl(sb, kIdcDsDsnName, "", wxDefaultPosition, wxSize(300, -1));
  auto* text = new wxTextCtrl(sb, kIdcDsConnectionText, "", wxDefaultPosition, wxSize(300, 54), wxTE_MULTILINE);
  // The file name, the source name and the connection text share one row. The logic's visible
  // flags decide which of them is seen, and hidden ones take no room in the sizer.
  for (wxWindow* w : {static_cast<wxWindow*>(file), static_cast<wxWindow*>(dsn), static_cast<wxWindow*>(text)}) {
    Add(w);
    fileRow->Add(w, 1, wxRIGHT, 6);
  }
  auto* browse = new wxButton(sb, kIdcDsBrowse, "Browse");
  Add(browse);
  fileRow->Add(browse, 0);
  source->Add(fileRow, 0, wxEXPAND | wxALL, 4);
  auto* optionRow = new wxBoxSizer(wxHORIZONTAL);
  for (wxWindow* w : std::initializer_list<wxWindow*>{
           new wxButton(sb, kIdcDsCreate, "Create"), new wxCheckBox(sb, kIdcDsExcelHeader, "First Line is Header"),
           new wxButton(sb, kIdcDsViewData, "View Data"), new wxCheckBox(sb, kIdcDsReadOnly, "Open As Read Only")}) {
    Add(w);
    optionRow->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  }
  source->Add(optionRow, 0, wxEXPAND | wxALL, 4);
  auto* note = new wxStaticText(sb, kIdcDsExcel2007Note,
                                "*You need to install Excel 2007  (or 2007 Office System Driver: Data Connectivity "
                                "Components) on your computer to read these files.");
  note->Wrap(520);
  Add(note);
  source->Add(note, 0, wxALL, 4);

  auto* login = new wxStaticBoxSizer(wxVERTICAL, this, "Database Authentication");
  wxWindow* lb = login->GetStaticBox();
  // The box gets an id of its own so that the logic can hide the whole group at once: the controls
  // below are children of the box and disappear with it.
  lb->SetId(kIdcDsLoginGroup);
  Add(lb);
  auto* loginGrid = new wxFlexGridSizer(2, 6, 8);
  auto* userLabel = new wxStaticText(lb, kIdcDsUserLabel, "&User Login");
  auto* user = new wxTextCtrl(lb, kIdcDsUserId, "", wxDefaultPosition, wxSize(220, -1));
  auto* passwordLabel = new wxStaticText(lb, kIdcDsPasswordLabel, "&Password");
  auto* password = new wxTextCtrl(lb, kIdcDsPassword, "", wxDefaultPosition, wxSize(220, -1), wxTE_PASSWORD);
  for (wxWindow* w : std::initializer_list<wxWindow*>{userLabel, user, passwordLabel, password}) {
    Add(w);
    loginGrid->Add(w, 0, wxALIGN_CENTER_VERTICAL);
  }
  login->Add(loginGrid, 0, wxALL, 4);
  auto* textChecks = new wxBoxSizer(wxHORIZONTAL);
  for (wxWindow* w : std::initializer_list<wxWindow*>{
           new wxCheckBox(lb, kIdcDsTextHeader, "First Line is Header"),
           new wxCheckBox(lb, kIdcSchemaRowsTerminated, "Rows Terminated by CR"),
           new wxButton(lb, kIdcDsAdvanced, "Advanced"), new wxButton(lb, kIdcDsViewFile, "View File")}) {
    Add(w);
    textChecks->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  }
  login->Add(textChecks, 0, wxALL, 4);
  m_tabs = new wxNotebook(lb, kIdcDsTextTabs);
  Add(m_tabs);
  auto* formatPage = new wxPanel(m_tabs);
  auto* formatGrid = new wxFlexGridSizer(3, 6, 8);
  // One line of the format page: a label, a list and, where other is not 0, a one-character box
  // for a symbol that is not in the list.
  struct ListRow {
    int32_t label;
    const char* text;
    int32_t list;
    const std::vector<std::string>& items;
    int32_t other;
  } lists[] = {{kIdcDsDelimiterLabel, "Delimiter", kIdcSchemaFormat, TextFormatItems(), kIdcSchemaOtherDelimiter},
               {kIdcDsQualifierLabel, "Text Field Identifier", kIdcSchemaQualifier, TextQualifierItems(),
                kIdcSchemaOtherQualifier},
               {kIdcDsCharsetLabel, "Character Set", kIdcSchemaCharset, TextCharsetItems(), 0}};
  for (const ListRow& row : lists) {
    auto* label = new wxStaticText(formatPage, row.label, row.text);
    auto* list = new wxChoice(formatPage, row.list, wxDefaultPosition, wxSize(200, -1), Items(row.items));
    Add(label);
    Add(list);
    formatGrid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    formatGrid->Add(list, 0);
    if (row.other) {
      auto* other = new wxTextCtrl(formatPage, row.other, "", wxDefaultPosition, wxSize(40, -1));
      other->SetMaxLength(1);
      Add(other);
      formatGrid->Add(other, 0);
    } else {
      // The sizer fills its three columns in order, so a line without a third control needs a
      // spacer or the next label would move up into it.
      formatGrid->AddSpacer(1);
    }
  }
  formatPage->SetSizer(formatGrid);
  m_tabs->AddPage(formatPage, "Text Format Schema", true);
  auto* fieldsPage = new wxPanel(m_tabs);
  // The grid edits the logic's own field list, not a copy, so cell changes are in the logic
  // without passing through ReadState.
  m_grid = new CFieldListGrid(fieldsPage, kIdcDsFieldGrid, m_logic.Fields());
  Add(m_grid->Grid());
  auto* gridButtons = new wxBoxSizer(wxVERTICAL);
  for (wxWindow* w : std::initializer_list<wxWindow*>{new wxButton(fieldsPage, kIdcDsInsertField, "Insert"),
                                                      new wxButton(fieldsPage, kIdcDsDeleteField, "Delete"),
                                                      new wxButton(fieldsPage, kIdcDsMoveFieldUp, "Move Row Up"),
                                                      new wxButton(fieldsPage, kIdcDsMoveFieldDown, "Move Row Down")}) {
    Add(w);
    gridButtons->Add(w, 0, wxEXPAND | wxBOTTOM, 4);
  }
  auto* fieldsSizer = new wxBoxSizer(wxHORIZONTAL);
  fieldsSizer->Add(m_grid->Grid(), 1, wxEXPAND | wxRIGHT, 6);
  fieldsSizer->Add(gridButtons, 0);
  fieldsPage->SetSizer(fieldsSizer);
  m_tabs->AddPage(fieldsPage, "Text Fields");
  login->Add(m_tabs, 1, wxEXPAND | wxALL, 4);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(source, 0, wxEXPAND | wxALL, 6);
  top->Add(login, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  SetSizer(top);
  // room for the largest layout (a text file with its tabs), whatever kind the page opens with
  m_tabs->SetMinSize(wxSize(560, 190));
  SetMinSize(wxSize(600, 560));

  // The logic asks for files, data sources and connection strings through these callbacks and so
  // needs no windows itself. They are set before OnInitDialog so that they are there from its
  // first call, and they capture this, so they are good only while the page exists.
  m_logic.m_promptFile = [this](bool open, const std::string& filter, const std::string& name, std::string& path) {
    wxFileDialog dialog(this, open ? "Open" : "Save As", wxEmptyString, ToWx(name), WxFilter(filter),
                        open ? wxFD_OPEN : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
    // A cancelled dialog returns false and leaves the path as it was.
    if (dialog.ShowModal() != wxID_OK) return false;
    path = FromWx(dialog.GetPath());
    return true;
  };
  m_logic.m_pickDataSource = [this](std::string& name, std::string& connect) {
    return PickDataSource(this, name, connect);
  };
  m_logic.m_buildConnectionString = [this](std::string& text) { return EditConnectionString(this, text); };

  // The logic has to settle its state before ShowState copies it to the controls, which until now
  // hold just their construction defaults.
  m_logic.OnInitDialog();
  m_logic.OnSetActive();
  ShowState();
  ApplyDialogFont(this, m_font, 13);

  // Text is stored at every keystroke, but only the file name runs a handler and a refresh. Typing
  // in the other boxes therefore does not redraw the page.
  Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    if (m_showing) return;
    ReadState();
    if (event.GetId() == kIdcDsFileName) Act([this] { m_logic.OnFileNameChanged(); });
  });
  // Check boxes have no handler in the logic; their value is just stored.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    if (!m_showing) ReadState();
  });
  Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    if (m_showing) return;
    switch (event.GetId()) {
      case kIdcDsSourceKind:
        Act([this] { m_logic.OnKindChanged(); });
        break;
      case kIdcSchemaFormat:
        Act([this] { m_logic.OnFormatChanged(); });
        break;
      case kIdcSchemaQualifier:
        Act([this] { m_logic.OnQualifierChanged(); });
        break;
      // A list without a handler of its own, such as the character set, is still read into the
      // logic.
      default:
        ReadState();
    }
  });
  // The event carries the index of the new tab. ShowState changes tabs without raising this event,
  // so the two do not call each other in a loop.
  m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
    if (!m_showing) Act([this, tab = event.GetSelection()] { m_logic.OnTabChanged(tab); });
  });
  // Buttons run their handler through Act, so the logic works on what the controls hold at the
  // click, not on an older state.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    switch (event.GetId()) {
      case kIdcDsBrowse:
        Act([this] { m_logic.OnBrowse(); });
        break;
      case kIdcDsCreate:
        Act([this] { m_logic.OnCreate(); });
        break;
      case kIdcDsViewData:
        Act([this] { m_logic.OnViewData(); });
        break;
      case kIdcDsAdvanced:
        Act([this] { m_logic.OnAdvanced(); });
        break;
      case kIdcDsViewFile:
        Act([this] { m_logic.OnViewFile(); });
        break;
      case kIdcDsInsertField:
        Act([this] { m_logic.Fields().AddFieldRow(); });
        break;
      case kIdcDsDeleteField:
        // The selection must be read before Act, whose ShowState rebuilds the rows and loses what
        // was selected. The two move buttons need the same order.
        m_grid->ReadSelection();
        Act([this] { m_logic.Fields().OnDeleteField(); });
        break;
      case kIdcDsMoveFieldUp:
        m_grid->ReadSelection();
        Act([this] { m_logic.Fields().OnMoveFieldUp(); });
        break;
      case kIdcDsMoveFieldDown:
        m_grid->ReadSelection();
        Act([this] { m_logic.Fields().OnMoveFieldDown(); });
        break;
      default:
        // An unknown button is passed on, so that a parent window can still handle it.
        event.Skip();
    }
  });
}

// Goes through the registered controls. Grid rows are not read here, as cell edits have already
// been written to the field list.
void CDatabaseSettingsWindow::ReadState() {
  for (const auto& [id, w] : m_items) ReadControl(m_logic, id, w);
}

// The common path for handlers. Reading first lets the handler see the latest input; showing
// afterwards brings back whatever it changed, including enabled and visible flags.
void CDatabaseSettingsWindow::Act(const std::function<void()>& handler) {
  ReadState();
  handler();
  ShowState();
}

// Copies the logic's state to the window: the registered controls first, then the tabs, then the
// field grid.
void CDatabaseSettingsWindow::ShowState() {
  // Events raised while the controls are being filled would otherwise be taken for user input, and
  // ReadState would copy half-updated controls back into the logic.
  m_showing = true;
  for (const auto& [id, w] : m_items)
    if (w != m_tabs) ShowControl(m_logic, id, w);
  m_tabs->Show(m_logic.Ctl(kIdcDsTextTabs).visible);
  m_tabs->Enable(m_logic.Ctl(kIdcDsTextTabs).enabled);
  // ChangeSelection raises no page-changed event, which SetSelection would do.
  if (m_tabs->GetSelection() != m_logic.Tab()) m_tabs->ChangeSelection(m_logic.Tab());
  m_grid->ShowRows();
  m_showing = false;
  // Showing or hiding controls changes what the sizers must place. The tab pages have sizers of
  // their own, so they are laid out apart from the panel.
  for (size_t i = 0; i < m_tabs->GetPageCount(); ++i) m_tabs->GetPage(i)->Layout();
  Layout();
}

namespace {

// The common panel of the number, currency, date and text format pages. A page is made by adding
// its controls, calling ShowState for the first filling and then OnChange, so that the filling
// does not set off the handler.
class CSchemaPageWindow : public wxPanel {
 public:
  CSchemaPageWindow(wxWindow* parent, SchemaControls& logic) : wxPanel(parent, wxID_ANY), m_logic(logic) {}

  void Add(wxWindow* w) { m_items[w->GetId()] = w; }
  void ShowState() {
    m_showing = true;
    for (const auto& [id, w] : m_items) ShowControl(m_logic, id, w);
    m_showing = false;
    Layout();
  }
  void ReadState() {
    for (const auto& [id, w] : m_items) ReadControl(m_logic, id, w);
  }
  // Any change: read, run the handler, show.
  void OnChange(std::function<void(int32_t id)> handler) {
    // The handler is copied into the lambda because it must outlive the call to OnChange. It
    // receives the id of the changed control and finds the logic already up to date, and what it
    // changes is shown afterwards.
    auto act = [this, handler](wxCommandEvent& event) {
      if (m_showing) return;
      ReadState();
      handler(event.GetId());
      ShowState();
    };
    // Command events travel from a child control to its parent, so three bindings on the panel
    // serve the controls of the page.
    Bind(wxEVT_TEXT, act);
    Bind(wxEVT_CHOICE, act);
    Bind(wxEVT_CHECKBOX, act);
  }
  // Tests for the id first, since operator[] would insert a null window for an unknown one and
  // ShowState would later use it.
  wxWindow* Item(int32_t id) { return m_items.count(id) ? m_items[id] : nullptr; }

 protected:
  SchemaControls& m_logic;
  std::map<int32_t, wxWindow*> m_items;
  bool m_showing = false;
  wxFont m_font;
};

// Builds the number page over logic held by reference, so the logic must outlive the page. The
// returned window belongs to the parent.
wxWindow* MakeNumberPage(wxWindow* parent, CSchemaNumber& logic) {
  auto* page = new CSchemaPageWindow(parent, logic);
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  auto* symbol =
      new wxChoice(page, kIdcSchemaNumberSymbol, wxDefaultPosition, wxSize(160, -1), Items(NumberSymbolItems()));
  auto* other = new wxTextCtrl(page, kIdcSchemaNumberOther, "", wxDefaultPosition, wxSize(40, -1));
  auto* digits = new CNumericEdit(page, kIdcSchemaDigits, -2, 0);
  auto* zeros = new wxCheckBox(page, kIdcSchemaLeadingZeros, "Has Leading Zeros");
  auto* sample =
      new wxStaticText(page, kIdcSchemaSample, "100.00", wxDefaultPosition, wxSize(320, -1), wxBORDER_SUNKEN);
  for (wxWindow* w : std::initializer_list<wxWindow*>{symbol, other, digits, zeros, sample}) page->Add(w);
  grid->Add(new wxStaticText(page, wxID_ANY, "Decimal Symbol"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(symbol);
  grid->Add(other);
  grid->Add(new wxStaticText(page, wxID_ANY, "Digits After Decimal"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(digits);
  // The first spacer ends the digits line and the second takes the label column of the next line,
  // which puts the check box under the input fields.
  grid->AddSpacer(1);
  grid->AddSpacer(1);
  grid->Add(zeros);
  grid->AddSpacer(1);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 10);
  top->Add(new wxStaticText(page, wxID_ANY, "Sample"), 0, wxLEFT, 10);
  top->Add(sample, 0, wxEXPAND | wxALL, 10);
  page->SetSizer(top);
  page->ShowState();
  // A new symbol has its own handler; any other change just recomputes the sample. The panel shows
  // the state after this, which brings the new sample text into its label.
  page->OnChange([&logic](int32_t id) {
    if (id == kIdcSchemaNumberSymbol)
      logic.OnSymbolChanged();
    else
      logic.UpdateSample();
  });
  return page;
}

// Works like the number page and shares the ids for digits and sample with it. They do not clash,
// because each page has its own control map and its own logic.
wxWindow* MakeCurrencyPage(wxWindow* parent, CSchemaCurrency& logic) {
  auto* page = new CSchemaPageWindow(parent, logic);
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  auto* symbol = new wxTextCtrl(page, kIdcSchemaCurrencySymbol, "", wxDefaultPosition, wxSize(80, -1));
  symbol->SetMaxLength(10);
  auto* digits = new CNumericEdit(page, kIdcSchemaDigits, -2, 0);
  auto* decimal =
      new wxChoice(page, kIdcSchemaCurrencyDecimal, wxDefaultPosition, wxSize(160, -1), Items(CurrencyDecimalItems()));
  auto* decimalOther = new wxTextCtrl(page, kIdcSchemaCurrencyDecimalOther, "", wxDefaultPosition, wxSize(40, -1));
  auto* thousand = new wxChoice(page, kIdcSchemaCurrencyThousand, wxDefaultPosition, wxSize(160, -1),
                                Items(CurrencyThousandItems()));
  auto* thousandOther = new wxTextCtrl(page, kIdcSchemaCurrencyThousandOther, "", wxDefaultPosition, wxSize(40, -1));
  auto* positive = new wxChoice(page, kIdcSchemaCurrencyPositive, wxDefaultPosition, wxSize(160, -1),
                                Items(CurrencyPositiveItems()));
  auto* negative = new wxChoice(page, kIdcSchemaCurrencyNegative, wxDefaultPosition, wxSize(160, -1),
                                Items(CurrencyNegativeItems()));
  auto* sample = new wxStaticText(page, kIdcSchemaSample, "$1.00", wxDefaultPosition, wxSize(460, -1), wxBORDER_SUNKEN);
  for (wxWindow* w : std::initializer_list<wxWindow*>{symbol, digits, decimal, decimalOther, thousand, thousandOther,
                                                      positive, negative, sample})
    page->Add(w);
  // Adds one line of three cells. A null third control becomes a spacer, so that the following
  // line starts in the first column.
  auto row = [&](const char* label, wxWindow* a, wxWindow* b) {
    grid->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(a);
    if (b)
      grid->Add(b);
    else
      grid->AddSpacer(1);
  };
  row("Currency Symbol", symbol, nullptr);
  row("Digits After Decimal", digits, nullptr);
  row("Decimal Symbol", decimal, decimalOther);
  row("Thousand Symbol", thousand, thousandOther);
  row("Positive Format", positive, nullptr);
  row("Negative Format", negative, nullptr);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 10);
  top->Add(sample, 0, wxEXPAND | wxALL, 10);
  page->SetSizer(top);
  page->ShowState();
  // The decimal and thousand lists have their own handlers. The symbol, digits, formats and the
  // two boxes for other characters just bring the sample up to date.
  page->OnChange([&logic](int32_t id) {
    if (id == kIdcSchemaCurrencyDecimal)
      logic.OnDecimalChanged();
    else if (id == kIdcSchemaCurrencyThousand)
      logic.OnThousandChanged();
    else
      logic.UpdateSample();
  });
  return page;
}

// The format list, the check box and the pattern go through the panel's usual exchange. The line
// below them is filled separately, from the logic's PickerText.
wxWindow* MakeDatePage(wxWindow* parent, CSchemaDate& logic) {
  auto* page = new CSchemaPageWindow(parent, logic);
  auto* list = new wxChoice(page, kIdcSchemaDateList, wxDefaultPosition, wxSize(300, -1), Items(logic.Items()));
  auto* customize = new wxCheckBox(page, kIdcSchemaDateCustomize, "Customize");
  auto* pattern = new wxTextCtrl(page, kIdcSchemaDatePattern, "", wxDefaultPosition, wxSize(300, -1));
  // Not added to the page, so ShowState does not touch it; showPicker must be called whenever the
  // logic may have changed.
  auto* picker = new wxStaticText(page, 1233, "", wxDefaultPosition, wxSize(300, -1), wxBORDER_SUNKEN);
  for (wxWindow* w : std::initializer_list<wxWindow*>{list, customize, pattern}) page->Add(w);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(page, wxID_ANY, "Date/Time Format"), 0, wxLEFT | wxTOP, 10);
  top->Add(list, 0, wxALL, 10);
  top->Add(customize, 0, wxLEFT | wxRIGHT, 10);
  top->Add(pattern, 0, wxALL, 10);
  top->Add(picker, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  page->SetSizer(top);
  auto showPicker = [&logic, picker] { picker->SetLabel(ToWx(logic.PickerText())); };
  page->ShowState();
  showPicker();
  // The panel has already read the controls when this runs, so the handlers are given values from
  // the logic instead of from the windows.
  page->OnChange([&logic, showPicker](int32_t id) {
    if (id == kIdcSchemaDateList)
      logic.OnFormatSelected(logic.Sel(kIdcSchemaDateList));
    else if (id == kIdcSchemaDateCustomize)
      logic.OnCustomize(logic.Ctl(kIdcSchemaDateCustomize).checked);
    else if (id == kIdcSchemaDatePattern)
      logic.OnPatternChanged(logic.Ctl(kIdcSchemaDatePattern).text);
    showPicker();
  });
  return page;
}

// Offers the text format settings as a sheet page, with the same lists and largely the same
// control ids as the format tab of the settings window.
wxWindow* MakeTextFormatPage(wxWindow* parent, CSchemaTextFormat& logic) {
  auto* page = new CSchemaPageWindow(parent, logic);
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  const struct {
    const char* label;
    int32_t list;
    const std::vector<std::string>& items;
    int32_t other;
  } lists[] = {{"Format", kIdcSchemaFormat, TextFormatItems(), kIdcSchemaOtherDelimiter},
               {"Text Qualifier", kIdcSchemaQualifier, TextQualifierItems(), kIdcSchemaOtherQualifier},
               {"Character Set", kIdcSchemaCharset, TextCharsetItems(), 0}};
  for (const auto& row : lists) {
    auto* list = new wxChoice(page, row.list, wxDefaultPosition, wxSize(220, -1), Items(row.items));
    page->Add(list);
    grid->Add(new wxStaticText(page, wxID_ANY, row.label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(list);
    // The character set has 0 here: it gets no extra box, and a spacer fills the third column.
    if (row.other) {
      auto* other = new wxTextCtrl(page, row.other, "", wxDefaultPosition, wxSize(40, -1));
      other->SetMaxLength(1);
      page->Add(other);
      grid->Add(other);
    } else {
      grid->AddSpacer(1);
    }
  }
  auto* header = new wxCheckBox(page, kIdcSchemaHeader, "First Line is Header");
  auto* rows = new wxCheckBox(page, kIdcSchemaRowsTerminated, "Rows Terminated by Carriage Return");
  page->Add(header);
  page->Add(rows);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL, 10);
  top->Add(header, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  top->Add(rows, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  page->SetSizer(top);
  page->ShowState();
  // The character set, the two check boxes and the one-character boxes need no branch: the panel
  // has stored them before this call and shows the state after it.
  page->OnChange([&logic](int32_t id) {
    if (id == kIdcSchemaFormat)
      logic.OnFormatChanged();
    else if (id == kIdcSchemaQualifier)
      logic.OnQualifierChanged();
  });
  return page;
}

// Insert, Delete, Move Row Up and Move Row Down beside a field grid; their clicks go to the editor.
wxSizer* AddFieldListButtons(wxWindow* owner, CFieldListGrid& grid, FieldListEditor& fields) {
  // The handler bound below keeps references to the grid and the editor, so both must live as long
  // as the owner can deliver button clicks.
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  const std::pair<int, const char*> ids[] = {{kIdcSchemaInsert, "Insert"},
                                             {kIdcSchemaDelete, "Delete"},
                                             {kIdcSchemaMoveUp, "Move Row Up"},
                                             {kIdcSchemaMoveDown, "Move Row Down"}};
  for (const auto& [id, label] : ids) buttons->Add(new wxButton(owner, id, label), 0, wxEXPAND | wxBOTTOM, 4);
  owner->Bind(wxEVT_BUTTON, [&grid, &fields](wxCommandEvent& event) {
    switch (event.GetId()) {
      case kIdcSchemaInsert:
        fields.AddFieldRow();
        break;
      case kIdcSchemaDelete:
        // The editor deletes and moves the range it was last given, so the grid's current
        // selection is handed over first. This also saves an open cell.
        grid.ReadSelection();
        fields.OnDeleteField();
        break;
      case kIdcSchemaMoveUp:
        grid.ReadSelection();
        fields.OnMoveFieldUp();
        break;
      case kIdcSchemaMoveDown:
        grid.ReadSelection();
        fields.OnMoveFieldDown();
        break;
      default:
        // Other buttons of the owner arrive here too, such as Cancel when the owner is a dialog.
        // They are passed on, and the return keeps the grid from being rebuilt for them.
        event.Skip();
        return;
    }
    // The editor has changed its rows, not the grid, so the grid is filled again and takes over
    // the editor's selection.
    grid.ShowRows();
  });
  return buttons;
}

// The Fields page of a sheet: the file's columns, written when the sheet's handlers say so.
class CSchemaFieldsWindow : public wxPanel {
 public:
  // The base panel is constructed before the grid member, so it can already serve as the grid's
  // parent. OnSetActive comes before ShowRows so that the grid shows the rows as the logic has
  // them after activation.
  CSchemaFieldsWindow(wxWindow* parent, CSchemaFields& logic)
      : wxPanel(parent, wxID_ANY), m_grid(this, 1164, logic.Fields()) {
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(m_grid.Grid(), 1, wxEXPAND | wxALL, 8);
    body->Add(AddFieldListButtons(this, m_grid, logic.Fields()), 0, wxTOP | wxRIGHT, 8);
    SetSizer(body);
    logic.OnSetActive();
    m_grid.ShowRows();
  }

 private:
  CFieldListGrid m_grid;
};

// The file's rows as the text source reads them, read-only; the source stays open while the page shows.
class CSchemaPreviewWindow : public wxPanel {
 public:
  CSchemaPreviewWindow(wxWindow* parent, CSchemaPreview& logic) : wxPanel(parent, wxID_ANY), m_logic(logic) {
    m_records = new CRecordGridWindow(this, 1164);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_records, 1, wxEXPAND | wxALL, 8);
    SetSizer(top);
    SetMinSize(wxSize(460, 300));
    // When the logic cannot become active, the grid stays without records and the page is shown
    // empty.
    if (m_logic.OnSetActive()) {
      m_records->Bind(&m_logic.Records());
      m_records->SetCaption(m_logic.Caption());
    }
    m_records->LockColumns();
    m_records->Refresh();
  }
  // The grid is a child window and outlives this body, so it has to let go of the records before
  // OnKillActive ends the logic's use of the source.
  ~CSchemaPreviewWindow() override {
    m_records->Bind(nullptr);
    m_logic.OnKillActive();
  }
  CRecordGridWindow* Records() const { return m_records; }

 private:
  CSchemaPreview& m_logic;
  CRecordGridWindow* m_records;
};

// Shows the field list as a dialog of its own and returns true on OK. Cell edits reach the logic's
// fields as they are made; what Cancel leaves out is the call to OnOK.
bool RunDefineFieldsDialog(CSchemaFields& logic) {
  // Works without a parent window when there is no application object.
  wxDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY, ToWx(logic.Title()), wxDefaultPosition,
                  wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  // Declared after the dialog, so this wrapper is destroyed first; the wxGrid inside it belongs to
  // the dialog and goes with that.
  CFieldListGrid grid(&dialog, 1164, logic.Fields());
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(grid.Grid(), 1, wxEXPAND | wxRIGHT, 8);
  body->Add(AddFieldListButtons(&dialog, grid, logic.Fields()), 0);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, 8);
  top->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 8);
  dialog.SetSizerAndFit(top);
  wxFont font;
  ApplyDialogFont(&dialog, font, 13);
  grid.ShowRows();
  // Bound after the general button handler and therefore asked first for wxID_OK. It does not skip
  // the event, so the click ends here, while Cancel takes the dialog's default way.
  dialog.Bind(
      wxEVT_BUTTON,
      [&](wxCommandEvent&) {
        // A cell still being edited is saved before OnOK, or its last text would be missing from
        // the fields.
        if (grid.Grid()->IsCellEditControlShown()) grid.Grid()->SaveEditControlValue();
        logic.OnOK();
        dialog.EndModal(wxID_OK);
      },
      wxID_OK);
  return dialog.ShowModal() == wxID_OK;
}

// Gets a page's logic out of the std::any the sheet carries. The pointer form of any_cast gives
// null on another type instead of throwing, and the type must match exactly: a pointer stored as a
// base or derived class is not found.
template <class Page>
Page* PageLogic(const ObjectSheetPage& page) {
  Page* const* logic = std::any_cast<Page*>(&page.setUp);
  return logic ? *logic : nullptr;
}

}  // namespace

// Links the page names to functions that create their windows. Where the sheet carries no logic of
// the expected type, an empty panel is returned, so the sheet still gets a window for that page.
void RegisterDataSourcePages() {
  RegisterObjectSheetPage("DatabaseSettingsPS", "Database Settings",
                          [](wxWindow* parent, const ObjectSheetPage& page) -> wxWindow* {
                            DatabaseSettingsPS* logic = PageLogic<DatabaseSettingsPS>(page);
                            return logic ? new CDatabaseSettingsWindow(parent, *logic) : new wxPanel(parent);
                          });
  RegisterObjectSheetPage("CSchemaNumber", "Number", [](wxWindow* parent, const ObjectSheetPage& page) -> wxWindow* {
    CSchemaNumber* logic = PageLogic<CSchemaNumber>(page);
    return logic ? MakeNumberPage(parent, *logic) : new wxPanel(parent);
  });
  RegisterObjectSheetPage("CSchemaCurrency", "Currency",
                          [](wxWindow* parent, const ObjectSheetPage& page) -> wxWindow* {
                            CSchemaCurrency* logic = PageLogic<CSchemaCurrency>(page);
                            return logic ? MakeCurrencyPage(parent, *logic) : new wxPanel(parent);
                          });
  RegisterObjectSheetPage("CSchemaDate", "Date/Time", [](wxWindow* parent, const ObjectSheetPage& page) -> wxWindow* {
    CSchemaDate* logic = PageLogic<CSchemaDate>(page);
    return logic ? MakeDatePage(parent, *logic) : new wxPanel(parent);
  });
  RegisterObjectSheetPage("CSchemaTextFormat", "Format",
                          [](wxWindow* parent, const ObjectSheetPage& page) -> wxWindow* {
                            CSchemaTextFormat* logic = PageLogic<CSchemaTextFormat>(page);
                            return logic ? MakeTextFormatPage(parent, *logic) : new wxPanel(parent);
                          });
  // The same logic class is served in two ways: as a page of a sheet here, and as a dialog of its
  // own through the registration below.
  RegisterObjectSheetPage("CSchemaFields", "Fields", [](wxWindow* parent, const ObjectSheetPage& page) -> wxWindow* {
    CSchemaFields* logic = PageLogic<CSchemaFields>(page);
    return logic ? new CSchemaFieldsWindow(parent, *logic) : new wxPanel(parent);
  });
  RegisterObjectSheetPage("CSchemaPreview", "Preview", [](wxWindow* parent, const ObjectSheetPage& page) -> wxWindow* {
    CSchemaPreview* logic = PageLogic<CSchemaPreview>(page);
    return logic ? new CSchemaPreviewWindow(parent, *logic) : new wxPanel(parent);
  });
  // Dialogs are found by the type of their logic, so code that runs one needs to know the logic
  // class but not the window.
  DialogRegistry().Register<CSchemaFields>(RunDefineFieldsDialog);
  DialogRegistry().Register<CViewData>(RunViewDataDialog);
}

}  // namespace zt
