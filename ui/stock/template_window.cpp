/*
 * Builds the template picker and the search window, connects them to their logic objects and runs
 * them modally. Both constructors keep one order: make and Keep the controls, set fonts and fit,
 * hand the window to the logic, let OnInitDialog run, then bind the events. After that a user
 * event calls a method of the logic, which can answer through the same control interface. The Run
 * functions detach the logic before the window goes and return whether it ended with OK. The file
 * chooser is a plain wxFileDialog that takes its folder and filter from the logic and writes the
 * path back.
 */
#include "ui/stock/template_window.h"

#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/wx.h>

#include <memory>

#include "resources/strings.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {
namespace {

// A flag bit on top of a list's own id: 0x10630 means the second column of the list kept under
// 0x630, and masking the bit off gives 0x630 again. Controls must therefore be kept under ids
// without this bit.
constexpr int32_t kSecondColumn = 0x10000;

// May be null, in which case a dialog given it has no parent.
wxWindow* TopWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

}  // namespace

int32_t CPickerDialogWindow::GetSelection(int32_t id) {
  wxWindow* w = Control(id);
  // Check boxes and radio buttons are handled here because the base class would answer -1 for
  // them.
  if (auto* check = dynamic_cast<wxCheckBox*>(w)) return check->GetValue() ? 1 : 0;
  if (auto* radio = dynamic_cast<wxRadioButton*>(w)) return radio->GetValue() ? 1 : 0;
  return CStockDialogWindow::GetSelection(id);
}

void CPickerDialogWindow::SetSelection(int32_t id, int32_t index) {
  wxWindow* w = Control(id);
  // SetValue sends no event for these two classes, so no WriteScope is needed. Any index other
  // than 1, -1 included, asks for off.
  if (auto* check = dynamic_cast<wxCheckBox*>(w))
    check->SetValue(index == 1);
  else if (auto* radio = dynamic_cast<wxRadioButton*>(w))
    radio->SetValue(index == 1);
  else
    CStockDialogWindow::SetSelection(id, index);
}

void CPickerDialogWindow::SetItems(int32_t id, const std::vector<std::string>& items) {
  // A plain id rebuilds the rows through the base class, which empties the second column as well.
  // The first column must therefore be set before the second, which only fills rows that exist:
  // with 3 rows and 5 texts the last two texts are dropped.
  if (!(id & kSecondColumn)) return CStockDialogWindow::SetItems(id, items);
  if (auto* list = dynamic_cast<wxListCtrl*>(Control(id & ~kSecondColumn)))
    for (size_t i = 0; i < items.size() && long(i) < list->GetItemCount(); ++i)
      list->SetItem(long(i), 1, ToWx(items[i]));
}

// Both columns share the same rows, so the flag bit is removed before counting.
int32_t CPickerDialogWindow::GetItemCount(int32_t id) { return CStockDialogWindow::GetItemCount(id & ~kSecondColumn); }

std::string CPickerDialogWindow::GetItemText(int32_t id, int32_t index) {
  // Looks up the bare id, since no control is kept under a flagged one. Drop lists are answered
  // here because the base class reads item texts from lists only; a list asked without the flag
  // falls through to the base for its first column.
  wxWindow* w = Control(id & ~kSecondColumn);
  if (auto* choice = dynamic_cast<wxChoice*>(w))
    return index >= 0 && index < int32_t(choice->GetCount()) ? FromWx(choice->GetString(unsigned(index))) : "";
  if (auto* list = dynamic_cast<wxListCtrl*>(w); list && (id & kSecondColumn))
    return index >= 0 && index < list->GetItemCount() ? FromWx(list->GetItemText(index, 1)) : "";
  return CStockDialogWindow::GetItemText(id, index);
}

// The logic is held by reference and must outlive the window. OnInitDialog runs inside this
// constructor, so the logic has had its chance to fill the controls before ShowModal.
CTemplateWindow::CTemplateWindow(wxWindow* parent, CTemplateDlg& logic)
    : CPickerDialogWindow(parent, CTemplateDlg::kCaption), m_logic(logic) {
  using Id = CTemplateDlg;
  auto* main = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, 1584, "Template"), 0, wxBOTTOM, 6);
  auto* families = Keep(Id::kFamilies, new wxListCtrl(this, Id::kFamilies, wxDefaultPosition, wxSize(160, 300),
                                                      wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN));
  families->AppendColumn(ToWx(LoadProgramString(468)), wxLIST_FORMAT_LEFT, 140);
  left->Add(families, 1, wxEXPAND);
  main->Add(left, 0, wxEXPAND | wxALL, 10);

  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(3, 8, 8);
  grid->AddGrowableCol(1);
  // Captions are not passed to Keep, so Control() does not find them and the logic cannot change
  // them.
  auto caption = [&](int32_t id, const char* text) {
    grid->Add(new wxStaticText(this, id, text), 0, wxALIGN_CENTER_VERTICAL);
  };
  caption(1581, "Material Type");
  grid->Add(Keep(Id::kManufacturers, new wxChoice(this, Id::kManufacturers, wxDefaultPosition, wxSize(240, -1))), 1,
            wxEXPAND);
  grid->Add(Keep(Id::kSearch, new wxButton(this, Id::kSearch, "&Search")), 0, wxALIGN_CENTER_VERTICAL);
  caption(1580, "Label Size");
  grid->Add(Keep(Id::kStocks, new wxChoice(this, Id::kStocks)), 1, wxEXPAND);
  // Fills the third cell of the row; without it the next caption would move up into this row and
  // shift the whole grid.
  grid->AddSpacer(1);
  caption(1579, "Printer");
  grid->Add(Keep(Id::kPrinters, new wxChoice(this, Id::kPrinters)), 1, wxEXPAND);
  grid->AddSpacer(1);
  caption(1578, "Comments");
  // wxST_NO_AUTORESIZE holds the 300 by 34 size when the logic writes a text of another length.
  grid->Add(Keep(Id::kComments, new wxStaticText(this, Id::kComments, wxEmptyString, wxDefaultPosition, wxSize(300, 34),
                                                 wxST_NO_AUTORESIZE)),
            1, wxEXPAND);
  grid->AddSpacer(1);
  right->Add(grid, 0, wxEXPAND | wxTOP, 26);

  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  auto* sizes = new wxFlexGridSizer(2, 6, 8);
  sizes->Add(new wxStaticText(this, 1582, "Label Size"));
  sizes->Add(Keep(Id::kLabelSize, new wxStaticText(this, Id::kLabelSize, "3 in X 2.5 in", wxDefaultPosition,
                                                   wxSize(170, -1), wxST_NO_AUTORESIZE)));
  sizes->Add(new wxStaticText(this, 1583, "Page Size"));
  sizes->Add(Keep(Id::kPageSize, new wxStaticText(this, Id::kPageSize, "8.5 in X 11 in", wxDefaultPosition,
                                                  wxSize(170, -1), wxST_NO_AUTORESIZE)));
  auto* actions = new wxBoxSizer(wxVERTICAL);
  actions->Add(sizes, 0, wxBOTTOM, 20);
  actions->Add(Keep(Id::kCustomize, new wxButton(this, Id::kCustomize, "C&ustomize")), 0, wxEXPAND | wxBOTTOM, 8);
  actions->Add(Keep(Id::kThermalWizard, new wxButton(this, Id::kThermalWizard, "Thermal Printer Wizard")), 0, wxEXPAND);
  lower->Add(actions, 1, wxRIGHT, 10);
  lower->Add(
      MakePreview(this, wxSize(220, 200), [this](Graphics& g, LabelRect frame) { m_logic.DrawPreview(g, frame); }), 0,
      wxALIGN_TOP);
  // Must follow MakePreview, which sets m_preview. Keeping the panel lets the logic show or hide
  // it by id like the other controls.
  Keep(Id::kPlaceHolder, m_preview);
  right->Add(lower, 1, wxEXPAND | wxTOP, 14);
  main->Add(right, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 10);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(new wxStaticText(this, 1336, "Units"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  bottom->Add(Keep(Id::kUnits, new wxChoice(this, Id::kUnits)), 0, wxALIGN_CENTER_VERTICAL);
  bottom->AddStretchSpacer();
  auto* preMade = Keep(Id::kPreMade, new wxButton(this, Id::kPreMade, "Pre-Made"));
  bottom->Add(preMade, 0, wxRIGHT, 8);
  // Known by two ids: the logic reaches it as kOk through Control(), while the toolkit's events
  // and FindWindow use wxID_OK.
  auto* create = Keep(Id::kOk, new wxButton(this, wxID_OK, "Create"));
  create->SetDefault();
  bottom->Add(create, 0, wxRIGHT, 8);
  bottom->Add(Keep(Id::kCancel, new wxButton(this, wxID_CANCEL, "Cancel")));

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(main, 1, wxEXPAND);
  sizer->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(sizer);
  // ApplyDialogFont works on the whole dialog, so this button's font is saved before it and put
  // back after it. Fit comes last because the sizes depend on the final fonts.
  const wxFont preMadeFont = preMade->GetFont();
  ApplyDialogFont(this, m_font, 13);
  preMade->SetFont(preMadeFont);
  sizer->Fit(this);

  // SetControls goes first, so that OnInitDialog has a window to write to. The handlers are bound
  // only afterwards, so filling the controls cannot call back into the logic. The picker's
  // overrides already answer here, as the base classes are fully constructed.
  m_logic.SetControls(this);
  m_logic.OnInitDialog();

  // A list reports a selection made by the program just like one made by the user; without the
  // Writing() test the logic would be called back by its own SetSelection.
  families->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) {
    if (!Writing()) m_logic.OnItemchangedFamilyList();
  });
  // Choice events travel up to the parent, so they are bound on the dialog and sorted by id.
  auto onChoice = [this](int32_t id, void (CTemplateDlg::*handler)()) {
    Bind(
        wxEVT_CHOICE,
        [this, handler](wxCommandEvent&) {
          if (!Writing()) (m_logic.*handler)();
        },
        id);
  };
  onChoice(Id::kManufacturers, &CTemplateDlg::OnSelchangeManufacturer);
  onChoice(Id::kStocks, &CTemplateDlg::OnSelchangeStock);
  onChoice(Id::kUnits, &CTemplateDlg::OnSelchangeUnits);
  // No Writing() test is needed, as none of the control writes presses a button.
  auto onButton = [this](int32_t id, void (CTemplateDlg::*handler)()) {
    Bind(
        wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (m_logic.*handler)(); }, id);
  };
  onButton(Id::kSearch, &CTemplateDlg::OnSearch);
  onButton(Id::kCustomize, &CTemplateDlg::OnCustomize);
  onButton(Id::kThermalWizard, &CTemplateDlg::OnThermalPrinterWizard);
  onButton(Id::kPreMade, &CTemplateDlg::OnPreMade);
  // The handler does not Skip, so it replaces wxDialog's own closing on OK: a press closes the
  // window only through a call of EndDialog. Cancel has no handler here and keeps the toolkit's
  // behaviour.
  onButton(wxID_OK, &CTemplateDlg::OnOK);
  // Return presses Create wherever the focus is, as the default button promises; GTK would open a focused list
  // instead. A focused button takes Return as its own press.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Looked up by the toolkit id at each key press, so the test below sees whether the button is
    // enabled at that moment.
    wxWindow* create = FindWindow(wxID_OK);
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
        !dynamic_cast<wxButton*>(FindFocus()) && create && create->IsEnabled()) {
      // The made-up press starts at the button and travels up to the dialog's wxID_OK handler, the
      // same path as a click. Returning without Skip uses the key up, so the focused list does not
      // get it too.
      wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
      press.SetEventObject(create);
      create->GetEventHandler()->ProcessEvent(press);
      return;
    }
    // Passes every other key on; without it no control in the dialog would receive typed
    // characters.
    event.Skip();
  });
  CentreOnScreen();
}

CTemplateWindow::~CTemplateWindow() = default;

// Same order as the template window: controls, fonts and fit, then the logic, then the events. The
// logic must outlive this window too.
CSearchWindow::CSearchWindow(wxWindow* parent, CSearchDlg& logic)
    : CPickerDialogWindow(parent, CSearchDlg::kCaption), m_logic(logic) {
  using Id = CSearchDlg;
  auto* left = new wxBoxSizer(wxVERTICAL);
  // The parent for the controls made next. The group lambda repoints it, so group must be called
  // before the checkRow calls of that section, whose arguments create their fields with the
  // current box.
  wxWindow* box = nullptr;
  auto group = [&](const char* title) {
    auto* sizer = new wxStaticBoxSizer(wxVERTICAL, this, title);
    box = sizer->GetStaticBox();
    left->Add(sizer, 0, wxEXPAND | wxBOTTOM, 8);
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddGrowableCol(1);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 4);
    return grid;
  };
  auto checkRow = [&](wxFlexGridSizer* grid, int32_t check, const char* text, wxWindow* field, wxWindow* unit) {
    grid->Add(Keep(check, new wxCheckBox(box, check, text)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, 1, wxEXPAND);
    // Rows without a unit get a spacer, as the grid has three columns and each row must fill all
    // of them.
    if (unit)
      grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
    else
      grid->AddSpacer(1);
  };
  wxFlexGridSizer* by = group("Search by");
  checkRow(by, Id::kByProduct, "Label Size", Keep(Id::kProduct, new wxTextCtrl(box, Id::kProduct)), nullptr);
  checkRow(by, Id::kByMaterial, "Material Type", Keep(Id::kMaterial, new wxTextCtrl(box, Id::kMaterial)), nullptr);
  checkRow(by, Id::kByFamily, "Groups", Keep(Id::kFamilies, new wxChoice(box, Id::kFamilies)), nullptr);
  // Done before the next group call, while box still points to this section.
  ApplyDialogFont(box, m_font, 13);
  wxFlexGridSizer* dimensions = group("Search by Dimensions");
  checkRow(dimensions, Id::kByWidth, "Label Width", Keep(Id::kWidth, new CNumericEdit(box, Id::kWidth, -9, 2)),
           Keep(Id::kWidthUnit, new wxStaticText(box, Id::kWidthUnit, "Inches")));
  checkRow(dimensions, Id::kByHeight, "Label Height", Keep(Id::kHeight, new CNumericEdit(box, Id::kHeight, -9, 2)),
           Keep(Id::kHeightUnit, new wxStaticText(box, Id::kHeightUnit, "Inches")));
  ApplyDialogFont(box, m_font, 13);
  wxFlexGridSizer* grid = group("Search by Columns and Rows");
  checkRow(grid, Id::kByRows, "Number of Rows", Keep(Id::kRows, new CIntegerEdit(box, Id::kRows, -4)), nullptr);
  checkRow(grid, Id::kByColumns, "Number of Columns", Keep(Id::kColumns, new CIntegerEdit(box, Id::kColumns, -4)),
           nullptr);
  ApplyDialogFont(box, m_font, 13);
  auto* sort = new wxStaticBoxSizer(wxHORIZONTAL, this, "Sort by");
  box = sort->GetStaticBox();
  // wxRB_GROUP starts a new group; the second button lacks the flag and so joins it, which makes
  // the two exclude each other.
  sort->Add(Keep(Id::kSortByMaterial, new wxRadioButton(box, Id::kSortByMaterial, "Material Type", wxDefaultPosition,
                                                        wxDefaultSize, wxRB_GROUP)),
            0, wxALL, 4);
  sort->Add(Keep(Id::kSortBySize, new wxRadioButton(box, Id::kSortBySize, "Label Size")), 0, wxALL, 4);
  ApplyDialogFont(box, m_font, 13);
  left->Add(sort, 0, wxEXPAND | wxBOTTOM, 8);
  left->Add(Keep(Id::kSearch, new wxButton(this, Id::kSearch, "Search")), 0, wxALIGN_RIGHT);

  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* list = Keep(Id::kList, new wxListCtrl(this, Id::kList, wxDefaultPosition, wxSize(460, 170),
                                              wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN));
  list->AppendColumn("Material Type", wxLIST_FORMAT_LEFT, 150);
  list->AppendColumn("Product", wxLIST_FORMAT_LEFT, 300);
  right->Add(list, 1, wxEXPAND | wxBOTTOM, 8);
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  auto* previewBox = new wxStaticBoxSizer(wxVERTICAL, this, "Preview");
  previewBox->Add(
      MakePreview(previewBox->GetStaticBox(), wxSize(220, 200),
                  [this](Graphics& g, LabelRect frame) {
                    // Takes back the 5 pixel margin of MakePreview, so the logic gets the whole
                    // panel: for a client area of 220 by 200, the frame 5, 5, 215, 195 becomes 0,
                    // 0, 220, 200.
                    m_logic.DrawPreview(g, LabelRect{frame.left - 5, frame.top - 5, frame.right + 5, frame.bottom + 5});
                  }),
      1, wxEXPAND | wxALL, 2);
  Keep(Id::kPreview, m_preview);
  lower->Add(previewBox, 0, wxRIGHT, 8);
  auto* description = new wxStaticBoxSizer(wxVERTICAL, this, "Description");
  box = description->GetStaticBox();
  // The four lines have a fixed width of 220, so texts written later do not move the layout.
  for (auto [id, text] : {std::pair{Id::kPageInfo, "Page :"}, std::pair{Id::kLabelInfo, "Label :"},
                          std::pair{Id::kRowsInfo, "Rows :"}, std::pair{Id::kColumnsInfo, "Columns :"}})
    description->Add(Keep(id, new wxStaticText(box, id, text, wxDefaultPosition, wxSize(220, -1), wxST_NO_AUTORESIZE)),
                     0, wxALL, 4);
  ApplyDialogFont(box, m_font, 13);
  lower->Add(description, 1, wxEXPAND);
  right->Add(lower, 0, wxEXPAND);

  auto* main = new wxBoxSizer(wxHORIZONTAL);
  main->Add(left, 0, wxALL, 10);
  main->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(Keep(Id::kOk, new wxButton(this, wxID_OK, "OK")), 0, wxRIGHT, 8);
  buttons->Add(Keep(Id::kCancel, new wxButton(this, wxID_CANCEL, "Cancel")));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(main, 1, wxEXPAND);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(sizer);
  // Covers the controls outside the boxes as well, and must come before Fit so that the window is
  // measured with the final font.
  ApplyDialogFont(this, m_font, 13);
  sizer->Fit(this);

  m_logic.SetControls(this);
  m_logic.OnInitDialog();
  // Hidden after OnInitDialog, so this has the last word over what the logic did there. Fit ran
  // while both lines were visible, so the window already has room for them if they are shown
  // later.
  Show(Id::kRowsInfo, false);
  Show(Id::kColumnsInfo, false);

  list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) {
    if (!Writing()) m_logic.OnItemChangedStockList();
  });
  // Activation is a double click or Return on a row; the logic is told only whether the event
  // carries a row, not which one.
  list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
             [this](wxListEvent& event) { m_logic.OnDblclkStockList(event.GetIndex() >= 0); });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnSearch(); }, Id::kSearch);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnBnClickedOk(); }, wxID_OK);
  // The radio handlers skip the Writing() test because SetValue raises no event.
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_logic.OnSortByMaterial(); }, Id::kSortByMaterial);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_logic.OnSortBySize(); }, Id::kSortBySize);
  CentreOnParent();
}

CSearchWindow::~CSearchWindow() = default;

// Blocks until the window closes and returns true only for OK; what the user picked stays in the
// logic object.
bool RunTemplateDialog(CTemplateDlg& logic) {
  // Start-up asks with the wait cursor up; the user picks with the normal one.
  std::unique_ptr<wxBusyCursorSuspender> normalCursor;
  // Held until the function returns, so a busy cursor that was up before comes back once the
  // dialog has closed. Nothing is made when the cursor is not busy.
  if (wxIsBusy()) normalCursor = std::make_unique<wxBusyCursorSuspender>();
  // Made without a parent, as its callers ask for it.
  auto* dialog = new CTemplateWindow(nullptr, logic);
  const bool ok = dialog->ShowModal() == wxID_OK;
  // The logic lives on after the window, so its pointer is cleared first and cannot refer to a
  // destroyed one. Destroy deletes a top-level window only once its pending events are handled,
  // which is why the dialog is on the heap.
  logic.SetControls(nullptr);
  dialog->Destroy();
  return ok;
}

// Detaches and destroys in the same order as RunTemplateDialog, for the same reasons.
bool RunSearchDialog(CSearchDlg& logic) {
  auto* dialog = new CSearchWindow(nullptr, logic);
  const bool ok = dialog->ShowModal() == wxID_OK;
  logic.SetControls(nullptr);
  dialog->Destroy();
  return ok;
}

// The path is written only on OK; after a cancel the logic keeps the one it had.
bool RunPreMadeOpenDialog(CPreMadeOpenDialog& logic) {
  // wxFileDialog expects pairs of description and pattern with no closing bars, so "Text|*.txt||"
  // becomes "Text|*.txt". A filter made of bars alone ends up empty, which also ends the loop.
  wxString filter = ToWx(logic.filter);
  while (filter.EndsWith("|")) filter.RemoveLast();
  // The active window is preferred as parent, so the chooser opens over the dialog that asked for
  // it; the application's top window is the fallback.
  wxFileDialog dialog(wxGetActiveWindow() ? wxGetActiveWindow() : TopWindow(), "Open", ToWx(logic.folder),
                      wxEmptyString, filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return false;
  logic.path = FromWx(dialog.GetPath());
  return true;
}

}  // namespace zt
