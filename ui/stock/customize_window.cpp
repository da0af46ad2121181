/*
 * Builds the window for editing a label stock and connects it to a CCustomizeDlg, which decides
 * what each event does. The constructor creates the controls and three notebook pages, files them
 * through Keep under the ids the logic uses, hands the window to the logic and binds the events
 * last. After that, user input goes from control to handler to logic. Handlers for events that a
 * write by code can also raise test Writing() first, so such writes are not taken for user edits.
 * RunCustomizeDialog wraps the window's whole life in one modal call.
 */
#include "ui/stock/customize_window.h"

#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/wx.h>

#include <algorithm>

#include "ui/controls/colour_picker.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"
#include "view/image_open_dialog.h"

namespace zt {

namespace {

using Id = CCustomizeDlg;

// One line of fields on a page. caption, edit and unit are control ids: {1043, "Label Width",
// kLabelWidth, 1558} gives a caption with id 1043, the edit field and an "Inches" text with id
// 1558. The Regions page shows no units and leaves unit at 0.
struct LengthRow {
  int32_t caption;
  const char* text;
  int32_t edit;
  int32_t unit;  // 0: a count without unit
};

}  // namespace

CCustomizeWindow::CCustomizeWindow(wxWindow* parent, CCustomizeDlg& logic)
    : CStockDialogWindow(parent, CCustomizeDlg::kCaption), m_logic(logic) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* names = new wxFlexGridSizer(2, 6, 8);
  names->AddGrowableCol(1);
  names->Add(new wxStaticText(this, wxID_ANY, "Product Name"), 0, wxALIGN_CENTER_VERTICAL);
  names->Add(Keep(Id::kProductName, new wxTextCtrl(this, Id::kProductName)), 1, wxEXPAND);
  names->Add(new wxStaticText(this, wxID_ANY, "Product Comments"), 0, wxALIGN_CENTER_VERTICAL);
  auto* comments = Keep(Id::kComments, new wxTextCtrl(this, Id::kComments));
  comments->SetMaxLength(255);
  names->Add(comments, 1, wxEXPAND);
  sizer->Add(names, 0, wxEXPAND | wxALL, 8);

  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  auto* book = Keep(Id::kTabs, new wxNotebook(this, Id::kTabs));
  book->AddPage(MakeLabelPage(book), "Label");
  book->AddPage(MakeBackgroundPage(book), "Label Background");
  book->AddPage(MakeRegionsPage(book), "Regions");
  // IncTo keeps the larger width and the larger height separately, so best sizes of 300 x 400 and
  // 420 x 350 give 420 x 400. CalcSizeFromPage adds the room for tabs and borders, and the minimum
  // size then fits whichever page is in front.
  wxSize pages;
  for (size_t i = 0; i < book->GetPageCount(); ++i) pages.IncTo(book->GetPage(i)->GetBestSize());
  book->SetMinSize(book->CalcSizeFromPage(pages));
  middle->Add(book, 1, wxEXPAND | wxRIGHT, 8);
  // Has to run before m_preview is filed under kPreview below. The callback asks the logic at
  // drawing time, so the preview follows the logic's current state.
  middle->Add(
      MakePreview(this, wxSize(250, 210), [this](Graphics& g, LabelRect frame) { m_logic.DrawPreview(g, frame); }), 0,
      wxALIGN_TOP);
  Keep(Id::kPreview, m_preview);
  sizer->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(Keep(Id::kAddChoice, new wxChoice(this, Id::kAddChoice)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  bottom->Add(Keep(Id::kCopyDataFrom, new wxButton(this, Id::kCopyDataFrom, "Copy Data From")), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  bottom->AddStretchSpacer();
  bottom->Add(Keep(Id::kUnits, new wxChoice(this, Id::kUnits)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  // The logic knows this button as kOk, but its window id is wxID_OK, and that is the id
  // BindHandlers must use.
  bottom->Add(Keep(Id::kOk, new wxButton(this, wxID_OK, "&OK")), 0, wxRIGHT, 6);
  bottom->Add(Keep(Id::kCancel, new wxButton(this, wxID_CANCEL, "&Cancel")));
  sizer->Add(bottom, 0, wxEXPAND | wxALL, 8);

  SetSizer(sizer);
  ApplyDialogFont(this, m_font, 13);
  // Sized with every page's controls showing, before the logic hides the groups it does not show.
  sizer->Fit(this);
  // The logic needs its controls before OnInitDialog can fill them. BindHandlers follows, so
  // events raised by that filling do not reach the handlers bound there. Layout then places the
  // controls again, as the logic may have hidden some since Fit.
  m_logic.SetControls(this);
  m_logic.OnInitDialog();
  BindHandlers();
  Layout();
}

// The page belongs to book, its parent. The grid has three columns, for caption, control and unit,
// and the sizer fills its cells in the order of the Add calls, so row has to add exactly three
// items.
wxWindow* CCustomizeWindow::MakeLabelPage(wxWindow* book) {
  auto* page = new wxPanel(book);
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  auto row = [&](int32_t caption, const char* text, wxWindow* control, int32_t unit) {
    grid->Add(Keep(caption, new wxStaticText(page, caption, text)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 0, wxEXPAND);
    // Without a unit a spacer takes the third cell; otherwise the next caption would move up into
    // this row and shift all that follows.
    if (unit)
      grid->Add(Keep(unit, new wxStaticText(page, unit, "Inches")), 0, wxALIGN_CENTER_VERTICAL);
    else
      grid->AddSpacer(1);
  };
  auto length = [&](int32_t id) { return Keep(id, new CNumericEdit(page, id, -3, 3)); };
  row(1044, "Label Shape", Keep(Id::kShape, new wxChoice(page, Id::kShape)), 0);
  for (const LengthRow& r :
       {LengthRow{1043, "Label Width", Id::kLabelWidth, 1558}, LengthRow{1042, "Label Height", Id::kLabelHeight, 1559},
        LengthRow{1041, "Corner Width", Id::kCornerWidth, 1560},
        LengthRow{1040, "Corner Height", Id::kCornerHeight, 1561},
        LengthRow{1039, "Horizontal Spacing", Id::kColumnGap, 1562},
        LengthRow{1038, "Vertical Spacing", Id::kRowGap, 1563}, LengthRow{1045, "Page Width", Id::kPageWidth, 1564},
        LengthRow{1046, "Page Height", Id::kPageHeight, 1565}, LengthRow{1047, "Left Margin", Id::kLeftMargin, 1566},
        LengthRow{1048, "Top Margin", Id::kTopMargin, 1567}})
    row(r.caption, r.text, length(r.edit), r.unit);
  row(1049, "Number of Columns", Keep(Id::kColumns, new CIntegerEdit(page, Id::kColumns, -2)), 0);
  row(1050, "Number of Rows", Keep(Id::kRows, new CIntegerEdit(page, Id::kRows, -2)), 0);
  row(1051, "Orientation", Keep(Id::kOrientation, new wxChoice(page, Id::kOrientation)), 0);
  auto* box = new wxBoxSizer(wxVERTICAL);
  box->Add(grid, 0, wxALL, 10);
  page->SetSizer(box);
  ApplyDialogFont(page, m_font, 13);
  return page;
}

// Three cells a row again: the third is a spacer, or the browse button in the image row. Column 1
// takes the spare width, which lets the path field grow with the page.
wxWindow* CCustomizeWindow::MakeBackgroundPage(wxWindow* book) {
  auto* page = new wxPanel(book);
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  grid->AddGrowableCol(1);
  grid->Add(Keep(Id::kBackgroundCaption, new wxStaticText(page, Id::kBackgroundCaption, "Label Background")), 0,
            wxALIGN_CENTER_VERTICAL);
  grid->Add(Keep(Id::kBackgroundKind, new wxChoice(page, Id::kBackgroundKind)), 0);
  grid->AddSpacer(1);
  grid->Add(Keep(Id::kColourCaption, new wxStaticText(page, Id::kColourCaption, "Color")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(Keep(Id::kColour, new CColourPickerButton(page, Id::kColour, wxDefaultPosition, wxSize(60, 24))), 0);
  grid->AddSpacer(1);
  grid->Add(Keep(Id::kImageCaption, new wxStaticText(page, Id::kImageCaption, "Image")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(Keep(Id::kImagePath, new wxTextCtrl(page, Id::kImagePath, "", wxDefaultPosition, wxSize(200, -1))), 1,
            wxEXPAND);
  // As wide as GTK needs for the dots; 32 pixels left it blank.
  grid->Add(Keep(Id::kBrowseImage,
                 new wxButton(page, Id::kBrowseImage, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT)));
  auto* box = new wxBoxSizer(wxVERTICAL);
  box->Add(grid, 0, wxEXPAND | wxALL, 10);
  auto* note = Keep(Id::kImagePathNote,
                    new wxStaticText(page, Id::kImagePathNote,
                                     "Note that for background image, only the image path (and not data) is saved to "
                                     "the custom template."));
  // Left on one line, the note would set the page's best width, and the constructor makes the
  // notebook as wide as its widest page.
  note->Wrap(300);
  box->Add(note, 0, wxALL, 10);
  page->SetSizer(box);
  ApplyDialogFont(page, m_font, 13);
  return page;
}

// Puts the list on the left and, in side, the fields above the buttons. This grid has only two
// columns, so each row adds a caption and a control and needs no spacer.
wxWindow* CCustomizeWindow::MakeRegionsPage(wxWindow* book) {
  auto* page = new wxPanel(book);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* list = Keep(Id::kRegionList, new wxListCtrl(page, Id::kRegionList, wxDefaultPosition, wxSize(130, 220),
                                                    wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES));
  list->InsertColumn(0, "Additional Shapes", wxLIST_FORMAT_LEFT, 118);
  row->Add(list, 0, wxEXPAND | wxALL, 8);

  auto* grid = new wxFlexGridSizer(2, 5, 8);
  grid->Add(Keep(1063, new wxStaticText(page, 1063, "Shape")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(Keep(Id::kRegionShape, new wxChoice(page, Id::kRegionShape)), 0, wxEXPAND);
  const LengthRow edits[] = {{1072, "Left", Id::kRegionLeft, 0},
                             {1074, "Top", Id::kRegionTop, 0},
                             {1062, "Width", Id::kRegionWidth, 0},
                             {1061, "Height", Id::kRegionHeight, 0},
                             {1059, "Corner Width", Id::kRegionCornerWidth, 0},
                             {1060, "Corner Height", Id::kRegionCornerHeight, 0}};
  for (const LengthRow& r : edits) {
    // Left and Top are set up as signed values with 9, the four size fields with -9.
    const bool signedValue = r.edit == Id::kRegionLeft || r.edit == Id::kRegionTop;
    grid->Add(Keep(r.caption, new wxStaticText(page, r.caption, r.text)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(Keep(r.edit, new CNumericEdit(page, r.edit, signedValue ? 9 : -9, 3)), 0, wxEXPAND);
  }
  grid->Add(Keep(1077, new wxStaticText(page, 1077, "Object Type")), 0, wxALIGN_CENTER_VERTICAL);
  auto* kind = Keep(Id::kRegionKind, new wxChoice(page, Id::kRegionKind));
  kind->Disable();  // shows the slot's kind; a region becomes a cut-out only by being made as one
  grid->Add(kind, 0, wxEXPAND);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(grid, 0, wxBOTTOM, 8);
  auto* buttons = new wxGridSizer(2, 4, 4);
  buttons->Add(Keep(Id::kCreateRegion, new wxButton(page, Id::kCreateRegion, "Create Region")), 0, wxEXPAND);
  buttons->Add(Keep(Id::kCreateCutout, new wxButton(page, Id::kCreateCutout, "Create Cutout")), 0, wxEXPAND);
  buttons->Add(Keep(Id::kDeleteRegion, new wxButton(page, Id::kDeleteRegion, "Delete")), 0, wxEXPAND);
  buttons->Add(Keep(Id::kAutoCenter, new wxButton(page, Id::kAutoCenter, "Auto Center")), 0, wxEXPAND);
  side->Add(buttons);
  row->Add(side, 0, wxALL, 8);
  page->SetSizer(row);
  ApplyDialogFont(page, m_font, 13);
  // 118 Windows pixels cut the heading in GTK's header (in a font of its own, with 5 pixels each side of the
  // text): the column, and the list with it, widen to show it whole.
  wxClientDC dc(list);
  // The width a window needs for the heading in its own font: a text of 130 pixels needs 140. The
  // font is set on each call because the same dc measures for several windows.
  auto headingIn = [&dc](const wxWindow* w) {
    dc.SetFont(w->GetFont());
    return dc.GetTextExtent("Additional Shapes").x + 2 * 5;
  };
  int heading = headingIn(list);
  // The header is a child window of the list, so the children are measured too and the largest
  // need counts.
  for (const wxWindow* part : list->GetChildren()) heading = std::max(heading, headingIn(part));
  if (heading > list->GetColumnWidth(0)) {
    // The list must widen first, while the column still has its old width. With a heading of 140,
    // a column of 118 and a list minimum of 130, the list gets 130 + 140 - 118 = 152. After
    // SetColumnWidth the difference would be 0 and the list would stay at 130.
    list->SetMinSize(wxSize(list->GetMinSize().x + heading - list->GetColumnWidth(0), list->GetMinSize().y));
    list->SetColumnWidth(0, heading);
  }
  return page;
}

// Everything is bound on the dialog by control id. Command events travel up through the parents,
// so those from controls on the notebook pages arrive here as well.
void CCustomizeWindow::BindHandlers() {
  // A text control sends wxEVT_TEXT for SetValue as well as for typing, hence the Writing() test.
  // handler is captured by value because the bound lambda outlives this call.
  auto text = [this](int32_t id, auto handler) {
    Bind(
        wxEVT_TEXT,
        [this, handler](wxCommandEvent&) {
          if (!Writing()) handler();
        },
        id);
  };
  for (int32_t id :
       {Id::kPageWidth, Id::kPageHeight, Id::kLeftMargin, Id::kTopMargin, Id::kColumns, Id::kRows, Id::kLabelWidth,
        Id::kLabelHeight, Id::kCornerWidth, Id::kCornerHeight, Id::kColumnGap, Id::kRowGap})
    text(id, [this] { m_logic.OnLabelChanged(); });
  // These pass their id on, so the logic can tell which region field changed; the label fields
  // above all report through one call without it.
  for (int32_t id : {Id::kRegionLeft, Id::kRegionTop, Id::kRegionWidth, Id::kRegionHeight, Id::kRegionCornerWidth,
                     Id::kRegionCornerHeight})
    text(id, [this, id] { m_logic.OnRegionFieldChange(id); });
  text(Id::kImagePath, [this] { m_logic.OnImagePathChanged(); });

  // Needs no Writing() test: wxChoice sends this event when the user picks an entry, not when code
  // calls SetSelection.
  auto choice = [this](int32_t id, void (CCustomizeDlg::*handler)()) {
    Bind(
        wxEVT_CHOICE, [this, handler](wxCommandEvent&) { (m_logic.*handler)(); }, id);
  };
  choice(Id::kOrientation, &CCustomizeDlg::OnLabelChanged);
  choice(Id::kShape, &CCustomizeDlg::OnShapeChanged);
  choice(Id::kUnits, &CCustomizeDlg::OnUnitsChanged);
  choice(Id::kAddChoice, &CCustomizeDlg::OnAddChoiceChanged);
  choice(Id::kBackgroundKind, &CCustomizeDlg::OnBackgroundKindChanged);
  choice(Id::kRegionShape, &CCustomizeDlg::OnRegionShapeChanged);

  auto button = [this](int32_t id, void (CCustomizeDlg::*handler)()) {
    Bind(
        wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (m_logic.*handler)(); }, id);
  };
  button(Id::kCreateRegion, &CCustomizeDlg::OnCreateRegion);
  button(Id::kCreateCutout, &CCustomizeDlg::OnCreateCutout);
  button(Id::kDeleteRegion, &CCustomizeDlg::OnDeleteRegion);
  button(Id::kAutoCenter, &CCustomizeDlg::OnAutoCenter);
  button(Id::kCopyDataFrom, &CCustomizeDlg::OnCopyDataFrom);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseImage(); }, Id::kBrowseImage);
  // The event is not skipped, so wxDialog's own OK handling, which would close the window, does
  // not run. Closing is left to OnOkClicked.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_logic.OnOkClicked(); }, wxID_OK);

  // The notebook's SetSelection raises this event too, so a page change made by code is kept from
  // the logic. Skip is called in either case, to let other handlers see the event.
  Bind(
      wxEVT_NOTEBOOK_PAGE_CHANGED,
      [this](wxBookCtrlEvent& event) {
        event.Skip();
        if (!Writing()) m_logic.OnTabChanged();
      },
      Id::kTabs);
  // Selecting a row by code raises this event just as a click does.
  Bind(
      wxEVT_LIST_ITEM_SELECTED,
      [this](wxListEvent&) {
        if (!Writing()) m_logic.OnRegionSelChanged();
      },
      Id::kRegionList);
}

// A cancelled file dialog leaves the logic untouched; the path is passed on only after the user
// accepts.
void CCustomizeWindow::OnBrowseImage() {
  CMyOpenDlg open(1);
  if (open.DoModal()) m_logic.OnImageBrowsed(open.GetPathName());
}

// Blocks until the dialog closes; true means it ended with wxID_OK. The logic is detached while
// dialog still exists, so it is not left pointing at a destroyed window. logic itself must outlive
// the call.
bool RunCustomizeDialog(CCustomizeDlg& logic) {
  CCustomizeWindow dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  const bool ok = dialog.ShowModal() == wxID_OK;
  logic.SetControls(nullptr);
  return ok;
}

}  // namespace zt
