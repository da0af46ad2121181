/*
 * Builds the dialogs for the label count and the advanced print options as wx windows over logic
 * objects that hold the values and rules. Put writes a logic object's control state into the
 * windows and Take reads it back. An event on a bound control goes through Take, a logic handler
 * and Put, so the windows show what the logic decided. The sheets construct a page, run the
 * logic's OnInitDialog, call Put and only then lay the dialog out and show it. OK runs Take and
 * then OnOK, and the dialog closes only when the logic accepts.
 */
#include "ui/print/print_options_window.h"

#include <wx/bookctrl.h>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/valtext.h>
#include <wx/wx.h>

#include "platform/graphics/graphics.h"
#include "print/sheet_position_preview.h"
#include "resources/strings.h"
#include "ui/controls/numeric_edit.h"
#include "ui/framework/dialog_font.h"
#include "ui/print/control_binding.h"

namespace zt {
namespace {

wxWindow* TopWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

wxTextCtrl* DigitsEdit(wxWindow* parent, int id) {
  return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(70, -1), 0,
                        wxTextValidator(wxFILTER_DIGITS));
}

Color ColourOf(const wxColour& c) { return Color(c.Red(), c.Green(), c.Blue()); }

// A sheet holding one page; OK closes it only when the page's values pass their checks.
template <class Page, class Logic>
bool RunOnePageSheet(Logic& logic, const wxString& caption, const wxString& pageName) {
  CUpdatePreviewPropertySheet dialog(TopWindow(), caption);
  auto* page = new Page(dialog.GetBookCtrl(), logic);
  dialog.GetBookCtrl()->AddPage(page, pageName);
  // The page constructor has already given the logic what it needs from the window, such as the
  // redraw callback of the number page, so initialising comes after it and Put shows the resulting
  // state.
  logic.OnInitDialog();
  page->Put();
  dialog.Finish();
  // This handler does not Skip the event, so wx's own closing on OK does not run and a false OnOK
  // leaves the dialog open. Take comes first because OnOK looks at the logic's values, not at the
  // windows.
  dialog.Bind(
      wxEVT_BUTTON,
      [&](wxCommandEvent&) {
        page->Take();
        if (logic.OnOK()) dialog.EndModal(wxID_OK);
      },
      wxID_OK);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace

CNumLabelsPage::CNumLabelsPage(wxWindow* parent, CNumLabelsPS& logic) : wxPanel(parent), m_logic(logic) {
  SetButtonFaceColour(ColourOf(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  using Id = CNumLabelsPS;
  auto* quantity = new wxStaticBoxSizer(wxVERTICAL, this, "Quantity");
  wxWindow* q = quantity->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  // Registers the control under its id and returns it, so that Put, Take and Control reach it by
  // the same number the logic uses.
  auto add = [&](int id, wxWindow* w) { return m_controls[id] = w; };
  grid->Add(add(Id::kNumberRadio, new wxRadioButton(q, Id::kNumberRadio, "&Number of Labels", wxDefaultPosition,
                                                    wxDefaultSize, wxRB_GROUP)),
            0, wxALIGN_CENTER_VERTICAL);
  grid->Add(add(Id::kNumber, DigitsEdit(q, Id::kNumber)));
  grid->Add(add(Id::kDatabaseRadio, new wxRadioButton(q, Id::kDatabaseRadio, "&Read From Database Field")), 0,
            wxALIGN_CENTER_VERTICAL);
  // Kept out of m_controls because its list and selection go through PutCombo and TakeCombo with
  // the logic's field combo.
  m_field = new wxChoice(q, Id::kField, wxDefaultPosition, wxSize(170, -1));
  grid->Add(m_field);
  grid->Add(add(Id::kCopiesCheck, new wxCheckBox(q, Id::kCopiesCheck, "Id&entical Copies")), 0,
            wxALIGN_CENTER_VERTICAL);
  grid->Add(add(Id::kCopies, DigitsEdit(q, Id::kCopies)));
  quantity->Add(grid, 0, wxALL, 6);

  auto* position = new wxStaticBoxSizer(wxHORIZONTAL, this, "Position");
  wxWindow* p = position->GetStaticBox();
  position->Add(new wxStaticText(p, wxID_ANY, "&Start Position"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);
  position->Add(add(Id::kStart, DigitsEdit(p, Id::kStart)), 0, wxALL, 6);

  auto* order = new wxStaticBoxSizer(wxHORIZONTAL, this, "Printing Order");
  wxWindow* o = order->GetStaticBox();
  order->Add(add(Id::kHorizontal,
                 new wxRadioButton(o, Id::kHorizontal, "&Horizontal", wxDefaultPosition, wxDefaultSize, wxRB_GROUP)),
             0, wxALL, 6);
  order->Add(add(Id::kVertical, new wxRadioButton(o, Id::kVertical, "&Vertical")), 0, wxALL, 6);

  auto* flip = new wxStaticBoxSizer(wxHORIZONTAL, this, "Flip Order");
  flip->Add(add(Id::kReverse, new wxCheckBox(flip->GetStaticBox(), Id::kReverse, "Reverse Order")), 0, wxALL, 6);

  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(quantity, 0, wxEXPAND | wxBOTTOM, 6);
  left->Add(position, 0, wxEXPAND | wxBOTTOM, 6);
  left->Add(order, 0, wxEXPAND | wxBOTTOM, 6);
  left->Add(flip, 0, wxEXPAND);

  m_area = new wxWindow(this, Id::kSheetArea, wxDefaultPosition, wxSize(230, 290));
  // With this style wx does not erase the background before painting, so the paint handler must
  // fill the whole area, which PaintSheetOn does with Clear.
  m_area->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_area->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(left, 0, wxALL, 8);
  row->Add(m_area, 1, wxEXPAND | wxALL, 8);
  SetSizerAndFit(row);

  m_logic.m_redraw = [this] { m_area->Refresh(); };
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Handle(&CNumLabelsPS::OnNumberClicked); }, Id::kNumberRadio);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Handle(&CNumLabelsPS::OnDatabaseClicked); }, Id::kDatabaseRadio);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Handle(&CNumLabelsPS::OnHorizontalClicked); }, Id::kHorizontal);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Handle(&CNumLabelsPS::OnVerticalClicked); }, Id::kVertical);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { Handle(&CNumLabelsPS::OnFieldChanged); }, Id::kField);
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { Handle(&CNumLabelsPS::OnCopiesClicked); }, Id::kCopiesCheck);
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { Handle(&CNumLabelsPS::OnReverseClicked); }, Id::kReverse);
  // The copies edit is not bound here; its text reaches the logic with the next Take.
  for (int id : {int(Id::kNumber), int(Id::kStart)})
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
          // Writing the edits in Put can raise text events. Reacting to them would Take controls
          // of which only some hold the new state, and start another Put inside the running one.
          if (!m_putting) Handle(&CNumLabelsPS::OnCountChanged);
        },
        id);
}

wxWindow* CNumLabelsPage::Control(int id) const {
  if (id == CNumLabelsPS::kField) return m_field;
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

void CNumLabelsPage::Put() {
  m_putting = true;
  for (auto& [id, window] : m_controls) PutControl(window, m_logic.Ctl(id));
  PutCombo(m_field, m_logic.FieldCombo(), m_logic.Ctl(CNumLabelsPS::kField).enabled);
  m_putting = false;
  m_area->Refresh();
}

void CNumLabelsPage::Take() {
  for (auto& [id, window] : m_controls) TakeControl(window, m_logic.Ctl(id));
  TakeCombo(m_field, m_logic.FieldCombo());
}

// Take must come before the handler, or the handler would decide on old values and Put would then
// overwrite what the user just typed.
void CNumLabelsPage::Handle(void (CNumLabelsPS::*handler)()) {
  Take();
  (m_logic.*handler)();
  Put();
}

// The sheet drawing on any device context that a graphics context can be made for.
template <class DC>
void PaintSheetOn(DC& dc, wxWindow* area, CNumLabelsPS& logic) {
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  // Declared before graphics so that it is destroyed after it, since the cairo context belongs to
  // it. Without a context the area just stays cleared.
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  if (!cr) return;
  Graphics graphics(cr, 96, 96);
  // A client size of 230 by 290 gives edges 8, 8, 222 and 282; grown by 5 they become 3, 3, 227
  // and 287, leaving 3 pixels free on each side.
  const wxSize size = area->GetClientSize();
  // The drawing grows the area by 5 pixels on every side.
  logic.DrawPreview(graphics, LabelRect{8, 8, size.x - 8, size.y - 8});
}

void CNumLabelsPage::OnPaint() {
  wxPaintDC dc(m_area);
  PaintSheetOn(dc, m_area, m_logic);
}

// The drawing is sized by the area on screen, not by the bitmap in dc, so that bitmap should be at
// least as large as the area's client size.
void CNumLabelsPage::PaintSheet(wxMemoryDC& dc) { PaintSheetOn(dc, m_area, m_logic); }

CAdvancedOptionsPage::CAdvancedOptionsPage(wxWindow* parent, CAdvancedPrintOptionsDlg& logic)
    : wxPanel(parent), m_logic(logic) {
  using Id = CAdvancedPrintOptionsDlg;
  auto* grid = new wxFlexGridSizer(3, 8, 8);
  m_crop = new wxChoice(this, Id::kCropMarks, wxDefaultPosition, wxSize(180, -1));
  grid->Add(new wxStaticText(this, wxID_ANY, "Crop Marks"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_crop);
  grid->AddSpacer(1);
  auto shift = [&](const char* label, int id, int unitId) {
    auto* edit = new CNumericEdit(this, id, 2, 3);
    edit->Behavior().SetNegativeAllowed(true);
    m_controls[id] = edit;
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit);
    grid->Add(m_controls[unitId] = new wxStaticText(this, unitId, "Inches"), 0, wxALIGN_CENTER_VERTICAL);
  };
  shift("Shift X", Id::kShiftX, Id::kUnitX);
  shift("Shift Y", Id::kShiftY, Id::kUnitY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 0, wxALL, 12);
  // Never shown and in no sizer, but registered, so its state still passes through Put and Take
  // like the others.
  m_controls[Id::kReserved] = new wxCheckBox(this, Id::kReserved, wxEmptyString);
  m_controls[Id::kReserved]->Hide();
  m_controls[Id::kShowShape] = new wxCheckBox(this, Id::kShowShape, "Show Label Shape In Print Preview");
  sizer->Add(m_controls[Id::kShowShape], 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(sizer);
  Bind(
      wxEVT_CHOICE,
      [this](wxCommandEvent&) {
        Take();
        m_logic.OnCropMarksChanged();
        Put();
      },
      Id::kCropMarks);
}

wxWindow* CAdvancedOptionsPage::Control(int id) const {
  if (id == CAdvancedPrintOptionsDlg::kCropMarks) return m_crop;
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

void CAdvancedOptionsPage::Put() {
  for (auto& [id, window] : m_controls) PutControl(window, m_logic.Ctl(id));
  PutCombo(m_crop, m_logic.CropCombo(), true);
  // The texts just written may need a different width, so the sizers are run again.
  Layout();
}

void CAdvancedOptionsPage::Take() {
  for (auto& [id, window] : m_controls) TakeControl(window, m_logic.Ctl(id));
  TakeCombo(m_crop, m_logic.CropCombo());
}

CUpdatePreviewPropertySheet::CUpdatePreviewPropertySheet(wxWindow* parent, const wxString& caption)
    : wxPropertySheetDialog(parent, wxID_ANY, caption) {}

void CUpdatePreviewPropertySheet::Finish() {
  CreateButtons(wxOK | wxCANCEL);
  // Covers the pages present now, so they must be added before Finish, and the font is set before
  // LayoutDialog measures them.
  for (size_t i = 0; i < GetBookCtrl()->GetPageCount(); ++i) ApplyDialogFont(GetBookCtrl()->GetPage(i), m_font, 13);
  LayoutDialog();
}

bool RunPrintOptionsSheet(PrintOptionsSheet& sheet) {
  CUpdatePreviewPropertySheet dialog(TopWindow(), ToWx(LoadProgramString(sheet.captionId)));
  // The pages work directly on the caller's sheet, so values taken by a handler stay in it even
  // after Cancel; only the return value tells the two apart.
  auto* numbers = new CNumLabelsPage(dialog.GetBookCtrl(), sheet.numbers);
  auto* advanced = new CAdvancedOptionsPage(dialog.GetBookCtrl(), sheet.advanced);
  dialog.GetBookCtrl()->AddPage(numbers, "Number of Labels");
  dialog.GetBookCtrl()->AddPage(advanced, "Advanced Options");
  sheet.numbers.OnInitDialog();
  numbers->Put();
  sheet.advanced.OnInitDialog();
  advanced->Put();
  dialog.Finish();
  dialog.Bind(
      wxEVT_BUTTON,
      [&](wxCommandEvent&) {
        numbers->Take();
        advanced->Take();
        // The advanced page is checked only after the number page passed; if either refuses, the
        // dialog stays open with both pages' values already taken.
        if (sheet.numbers.OnOK() && sheet.advanced.OnOK()) dialog.EndModal(wxID_OK);
      },
      wxID_OK);
  return dialog.ShowModal() == wxID_OK;
}

bool RunPrintQuantitySheet(PrintQuantitySheet& sheet) {
  CNumLabelsPS logic;
  logic.SetValues(&sheet.options, sheet.sheet, sheet.reverseOrder, sheet.fieldNames);
  if (!RunOnePageSheet<CNumLabelsPage>(logic, "Number of Labels To Print", "Number of Labels")) return false;
  // Reached only after OK, so a cancelled dialog copies nothing back.
  sheet.options = logic.m_options;
  sheet.reverseOrder = logic.m_reverseOrder;
  return true;
}

bool RunAdvancedPrintOptionsSheet(AdvancedPrintOptionsSheet& sheet) {
  CAdvancedPrintOptionsDlg logic;
  logic.SetOptions(&sheet.options);
  logic.m_unit = sheet.unit;
  if (!RunOnePageSheet<CAdvancedOptionsPage>(logic, ToWx(LoadProgramString(621)), "Advanced Options")) return false;
  sheet.options = logic.m_options;
  return true;
}

}  // namespace zt
