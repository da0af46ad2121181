/*
 * Shows the list of stocks with its buttons, description and preview, and acts as the control
 * interface through which a CManageDlg reads and changes them. The constructor builds the
 * controls, records them by id in m_controls, binds events to the logic and then lets it
 * initialise. The logic calls back with ids, which are looked up in that map or matched against
 * the list. m_programmatic marks selection and filling done by code, so that the list events they
 * raise are not reported as user choices. A separate function runs the file dialog for template
 * files.
 */
#include "ui/stock/manage_window.h"

#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/wx.h>

#include <memory>

#include "platform/graphics/graphics.h"
#include "resources/strings.h"
#include "stock/manage_dlg.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {
namespace {

wxWindow* TopWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

}  // namespace

CManageWindow::CManageWindow(wxWindow* parent, CManageDlg& logic)
    : wxDialog(parent, wxID_ANY, CManageDlg::kCaption), m_logic(logic) {
  using Id = CManageDlg;
  m_list = new wxListCtrl(this, Id::kList, wxDefaultPosition, wxSize(470, 220),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
  m_list->AppendColumn(ToWx(LoadProgramString(352)), wxLIST_FORMAT_LEFT, 160);
  m_list->AppendColumn("Comments", wxLIST_FORMAT_LEFT, 300);
  // The map only refers to the controls; wxWidgets destroys them with their parent.
  m_controls[Id::kList] = m_list;

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  // Adds a button at the end of the column and files it under the same id that the Bind calls
  // below use.
  auto button = [&](int32_t id, const char* text) {
    auto* b = new wxButton(this, id, text);
    buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 6);
    m_controls[id] = b;
    return b;
  };
  button(Id::kAdd, "Add");
  button(Id::kEdit, "Edit");
  button(Id::kDelete, "Delete");
  button(Id::kDuplicate, "Duplicate");
  buttons->AddSpacer(8);
  button(Id::kSaveTemplateFile, "Save Template File");
  button(Id::kLoadTemplateFile, "Load Template File");

  auto* description = new wxStaticBoxSizer(wxVERTICAL, this, "Description");
  for (int32_t id : {Id::kPageSize, Id::kLabelSize, Id::kPageOrientation}) {
    // wxST_NO_AUTORESIZE keeps the line's size when SetText changes it; otherwise the text control
    // would resize itself to each new label.
    auto* line = new wxStaticText(description->GetStaticBox(), id, wxEmptyString, wxDefaultPosition, wxSize(300, -1),
                                  wxST_NO_AUTORESIZE);
    description->Add(line, 0, wxEXPAND | wxALL, 3);
    m_controls[id] = line;
  }
  auto* previewBox = new wxStaticBoxSizer(wxVERTICAL, this, "Preview");
  m_preview = new wxPanel(previewBox->GetStaticBox(), Id::kPreview, wxDefaultPosition, wxSize(300, 260));
  // wxAutoBufferedPaintDC in OnPaintPreview requires this background style, which leaves the whole
  // background to the paint handler.
  m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaintPreview(); });
  previewBox->Add(m_preview, 1, wxEXPAND | wxALL, 4);
  m_controls[Id::kPreview] = m_preview;

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(m_list, 1, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxTOP | wxRIGHT, 8);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(description, 0, wxEXPAND);
  left->AddStretchSpacer();
  auto* close = new wxButton(this, Id::kClose, "Close");
  m_controls[Id::kClose] = close;
  left->Add(close, 0, wxALIGN_RIGHT | wxTOP, 8);
  bottom->Add(left, 1, wxEXPAND | wxALL, 8);
  bottom->Add(previewBox, 0, wxEXPAND | wxALL, 8);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(top, 1, wxEXPAND);
  sizer->Add(bottom, 0, wxEXPAND);
  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);
  sizer->Fit(this);

  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnAdd(); }, Id::kAdd);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnEdit(); }, Id::kEdit);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnDelete(); }, Id::kDelete);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnDuplicate(); }, Id::kDuplicate);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnSaveTemplateFile(); }, Id::kSaveTemplateFile);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnLoadTemplateFile(); }, Id::kLoadTemplateFile);
  // Closing counts as wxID_OK, so RunManageDialog returns true after Close and after Escape.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, Id::kClose);
  // Escape presses Close, as in every other dialog.
  SetEscapeId(Id::kClose);
  auto changed = [this](wxListEvent&) {
    if (!m_programmatic) m_logic.OnListItemChanged();
  };
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, changed);
  m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, changed);

  // The events are already bound here, so m_programmatic matters from the first filling on.
  m_logic.SetControls(this);
  m_logic.OnInitDialog();
}

// OnDestroy comes first, while the logic can still reach the controls: the child windows are
// destroyed only after this body, by the base class. Clearing the pointer afterwards means that
// RunManageDialog has nothing to detach.
CManageWindow::~CManageWindow() {
  m_logic.OnDestroy();
  m_logic.SetControls(nullptr);
}

// Gives null for an id that was not filed. The setters below then do nothing and GetText returns
// an empty string.
wxWindow* CManageWindow::Control(int32_t id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

std::string CManageWindow::GetText(int32_t id) {
  wxWindow* w = Control(id);
  return w ? FromWx(w->GetLabel()) : std::string();
}

void CManageWindow::SetText(int32_t id, const std::string& text) {
  if (wxWindow* w = Control(id)) w->SetLabel(ToWx(text));
}

void CManageWindow::Enable(int32_t id, bool enable) {
  if (wxWindow* w = Control(id)) w->Enable(enable);
}

void CManageWindow::Show(int32_t id, bool show) {
  if (wxWindow* w = Control(id)) w->Show(show);
}

void CManageWindow::SetFocus(int32_t id) {
  if (wxWindow* w = Control(id)) w->SetFocus();
}

// Gives -1 for an id other than the list's, and also when no row is selected.
int32_t CManageWindow::GetSelection(int32_t id) {
  if (id != CManageDlg::kList) return -1;
  return int32_t(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// Clears each selected row, continuing the search after the last one found, and then selects
// index. An index outside the list, such as -1, just leaves nothing selected. The flag is set to
// false at the end, not to its earlier value, so these guarded sections must not be nested.
void CManageWindow::SetSelection(int32_t id, int32_t index) {
  if (id != CManageDlg::kList) return;
  m_programmatic = true;
  // Only the selected state: no focus, no scrolling.
  for (long i = -1; (i = m_list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
    m_list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
  if (index >= 0 && index < m_list->GetItemCount())
    m_list->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  m_programmatic = false;
}

// kListComments stands for column 1 of the same list, not for a control of its own. Fill kList
// first: that deletes all rows, comments included, and creates the rows the comments go into.
void CManageWindow::SetItems(int32_t id, const std::vector<std::string>& items) {
  m_programmatic = true;
  if (id == CManageDlg::kList) {
    m_list->DeleteAllItems();
    for (size_t i = 0; i < items.size(); ++i) m_list->InsertItem(long(i), ToWx(items[i]));
  } else if (id == CManageDlg::kListComments) {
    // Stops at the shorter of the two: five comments for three rows write three.
    for (size_t i = 0; i < items.size() && long(i) < m_list->GetItemCount(); ++i)
      m_list->SetItem(long(i), 1, ToWx(items[i]));
  }
  m_programmatic = false;
}

void CManageWindow::InsertItem(int32_t id, int32_t index, const std::string& text) {
  if (id == CManageDlg::kList) m_list->InsertItem(index, ToWx(text));
}

void CManageWindow::DeleteItem(int32_t id, int32_t index) {
  if (id == CManageDlg::kList) m_list->DeleteItem(index);
}

int32_t CManageWindow::GetItemCount(int32_t id) { return id == CManageDlg::kList ? m_list->GetItemCount() : 0; }

// Reads column 0 only; an index out of range gives an empty string.
std::string CManageWindow::GetItemText(int32_t id, int32_t index) {
  if (id != CManageDlg::kList || index < 0 || index >= m_list->GetItemCount()) return {};
  return FromWx(m_list->GetItemText(index, 0));
}

void CManageWindow::RedrawPreview() {
  // Refresh only asks for a repaint. OnPaintPreview runs later and draws the logic's state at that
  // time.
  if (m_preview) m_preview->Refresh();
}

void CManageWindow::EndDialog(int32_t result) { EndModal(result == 1 ? wxID_OK : wxID_CANCEL); }

void CManageWindow::OnPaintPreview() {
  // Created before any return, because a paint handler has to create a paint DC even when it draws
  // nothing. Clearing before the HasPreview test also wipes the previous picture when there is no
  // preview.
  wxAutoBufferedPaintDC dc(m_preview);
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  if (!m_logic.HasPreview()) return;
  // Declared after dc and so destroyed before it, as the context draws into dc.
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  // The cast holds only where wxGraphicsContext is backed by cairo, as it is on GTK.
  auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  if (!cr) return;
  Graphics graphics(cr, 96, 96);
  const wxSize size = m_preview->GetClientSize();
  m_logic.DrawPreview(graphics, LabelRect{0, 0, size.x, size.y});
}

// The CManageWindow destructor detaches the logic on return.
bool RunManageDialog(CManageDlg& logic) {
  CManageWindow dialog(TopWindow(), logic);
  return dialog.ShowModal() == wxID_OK;
}

bool RunTemplateFileDialog(CTemplateFileDialog& logic) {
  // wxFileDialog expects pairs of description and pattern without a closing bar, so "Text|*.txt||"
  // becomes "Text|*.txt".
  wxString filter = ToWx(logic.filter);
  while (filter.EndsWith("|")) filter.RemoveLast();
  const long style = logic.save ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT) : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  wxFileDialog dialog(TopWindow(), logic.save ? "Save As" : "Open", wxEmptyString, ToWx(logic.fileName), filter, style);
  // On cancel logic.path keeps its earlier value.
  if (dialog.ShowModal() != wxID_OK) return false;
  wxFileName chosen(dialog.GetPath());
  // With the default extension "txt", "sheet" is saved as "sheet.txt", while "sheet.dat" keeps its
  // own. Opening does not change the name.
  if (logic.save && !logic.defaultExtension.empty() && !chosen.HasExt()) chosen.SetExt(ToWx(logic.defaultExtension));
  logic.path = FromWx(chosen.GetFullPath());
  return true;
}

}  // namespace zt
