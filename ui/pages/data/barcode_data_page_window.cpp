/*
 * Shows the logic of a barcode's data page in wxWidgets controls and carries what the user enters
 * back to it. The controls stand in a table indexed by DataControl, and the logic's panel table,
 * under the same index, decides their place, visibility and enabled state. Control events run
 * logic handlers through Changed; Mirror brings values, masks, lists and panel to the screen, and
 * ReadBack goes the other way when the page is hidden or a special character is about to be
 * inserted. Widgets must exist before they are bound and measured, and the four source panels wait
 * until the logic is initialised.
 */
#include "ui/pages/data/barcode_data_page_window.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
// after wx/stattext.h, which it needs complete
#include <wx/generic/stattextg.h>

#include <algorithm>

#include "pages/data/data_mask_symbols.h"
#include "platform/core/user_messages.h"
#include "platform/framework/html_help.h"
#include "ui/controls/link_static.h"
#include "ui/controls/masked_edit.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/dialog_edit_keys.h"
#include "ui/core/text.h"
#include "ui/database/database_field_panel.h"
#include "ui/pages/data/barcode_data_design.h"
#include "ui/pages/data/gs1_rows_grid_events.h"
#include "ui/pages/data/gs1_single_row_entry_window.h"
#include "ui/pages/fields/child_linked_field_panel.h"
#include "ui/pages/fields/child_serial_panel.h"
#include "ui/print/prompt_settings_panel.h"
#include "ui/richtext/formatted_rich_edit.h"

namespace zt {

namespace {

using C = DataControl;

// Sizes are held at 1 or more because wxWidgets reads -1 as "choose a size yourself": a rectangle
// of width 0 or -1 becomes one pixel wide instead of taking a default width.
void Place(wxWindow* window, const PanelRect& rect) {
  window->SetSize(rect.left, rect.top, std::max(rect.width, 1), std::max(rect.height, 1));
}

// Widgets whose label is the table's text (edits keep what the binder shows).
bool TakesLabel(wxWindow* window) {
  // wxStaticText and wxGenericStaticText are separate classes, so a widget drawn by the generic
  // one needs its own cast to be found.
  return dynamic_cast<wxStaticText*>(window) || dynamic_cast<wxGenericStaticText*>(window) ||
         dynamic_cast<wxButton*>(window) || dynamic_cast<wxCheckBox*>(window) || dynamic_cast<wxRadioButton*>(window) ||
         dynamic_cast<wxStaticBox*>(window);
}

}  // namespace

CBarcodeDataWindow::CBarcodeDataWindow(wxWindow* parent, CBarcodeDataPS& logic)
    : CShapePageWindow(parent, logic), m_page(logic) {
  // Creation comes first: BindValues and the measuring both use the widget pointers set here.
  CreateWidgets();
  BindValues();
  // Rectangles measured from the widgets, handed before the page first lays itself out.
  const MeasuredDataDesign measured = MeasureDataDesign(this, m_widgets, m_sourceCaption, m_sourceList);
  m_page.SetDesign(measured.design);
  // Slots without a widget are passed over; those of the four source panels stay null for the life
  // of the page.
  for (size_t i = 0; i < kDataControlCount; ++i)
    if (m_widgets[i]) Place(m_widgets[i], measured.design[i]);
  m_sourceCaption->SetSize(measured.sourceCaption);
  m_sourceList->SetSize(measured.sourceList);
  // The four source panels share one spot, the database child's rectangle. The placeholder has to
  // stand there before CreateChildren puts the panels in its place.
  const PanelRect& child = measured.design[static_cast<size_t>(C::databaseChild)];
  m_placeholder->SetSize(child.left, child.top, child.width, child.height);
  SetMinSize(measured.pageSize);
  // Leaving the page for another tab keeps what the children hold.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    // Skip lets the toolkit go on with its own handling of the event. The test after it takes only
    // this page being hidden, not shown, so nothing is read back when the tab comes to the front.
    event.Skip();
    if (event.GetEventObject() == this && !event.IsShown()) ReadBack();
  });
}

// Defined here, where the classes held by the unique_ptr members are complete, as their deletion
// requires.
CBarcodeDataWindow::~CBarcodeDataWindow() = default;

void CBarcodeDataWindow::CreateWidgets() {
  const DataPanelDesign design = DefaultDataPanelDesign();
  // Enters a widget in the table and gives it the name by which FindWindowByName finds it;
  // renaming one breaks callers that look it up, such as the GUI tests asking for "Rich Data".
  auto named = [this](C id, wxWindow* window, const char* name) {
    window->SetName(name);
    Widget(id) = window;
    return window;
  };
  auto button = [&](C id, const char* name, void (CBarcodeDataPS::*handler)()) {
    auto* b = new wxButton(this, wxID_ANY, name);
    // These buttons put something into the data, where the keys go on.
    b->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) {
      // The request outlives this click: the flag stays up until ApplyPanel finds the data edit on
      // the screen and gives it the focus.
      m_focusData = true;
      Changed([this, handler] { (m_page.*handler)(); });
    });
    return named(id, b, name);
  };
  // Like the buttons above, but the handler belongs to the page's row editor, and no focus is
  // asked for, so the keys are not sent to the data edit.
  auto rowButton = [&](C id, const char* name, void (CGs1RowsEditor::*handler)()) {
    auto* b = new wxButton(this, wxID_ANY, name);
    b->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { Changed([this, handler] { (m_page.rows.*handler)(); }); });
    return named(id, b, name);
  };
  // With `first` the radio opens a new wxWidgets group, which radios created next without that
  // style join. Order of creation therefore matters: UPC-E opens a group and UPC-A, made right
  // after it, becomes its alternative.
  auto radio = [&](C id, const char* name, std::function<void()> handler, bool first = false) {
    auto* r = new wxRadioButton(this, wxID_ANY, name, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
    r->Bind(wxEVT_RADIOBUTTON, [this, handler](wxCommandEvent&) { Changed(handler); });
    named(id, r, name);
    return r;
  };

  m_dataEdit = new CMaskedEdit(this, wxID_ANY);
  m_dataEdit->Behavior().GetSymbols() = DataEditMaskSymbols();
  // A letter the data cannot take is named, however it came: typed, pasted or dropped. Not inside the key or
  // paste that brought it: a modal box there would fight the toolkit's focus handling.
  m_dataEdit->Behavior().tellRefusedLetter = [this](const std::string& sentence) {
    // The sentence is captured by value because the queued call runs after the edit's callback has
    // returned, when the reference may no longer hold.
    CallAfter([sentence] { ShowUserMessage(sentence, "Note", MB_OK | MB_ICONEXCLAMATION); });
  };
  m_dataEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    Changed([this] { m_page.OnChangeData(); });
  });
  named(C::dataEdit, m_dataEdit, "Data");
  m_upceEdit = new CMaskedEdit(this, wxID_ANY);
  m_upceEdit->Behavior().GetSymbols() = UpcEditMaskSymbols();
  m_upceEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    Changed([this] { m_page.OnChangeData(); });
  });
  named(C::upceEdit, m_upceEdit, "UPC-E Data");
  m_multiLineEdit = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  // The check value follows the data whichever edit holds it.
  m_multiLineEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    Changed([this] { m_page.UpdateCheckDigit(); });
  });
  named(C::multiLineEdit, m_multiLineEdit, "Multi-line Data");
  m_richEdit = new CFormattedRichEditWindow(this, wxID_ANY);
  // Tab moves on from the data edits, as in every other field of the sheet: a tab typed into the data would go
  // into the symbol. Return is the sheet's (OK), Ctrl+Return starts a line of the data.
  for (wxWindow* edit : {static_cast<wxWindow*>(m_multiLineEdit), static_cast<wxWindow*>(m_richEdit)})
    UseDialogEditKeys(edit, {});
  m_richEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    // The binder does not cover the rich edit, so its text is first copied into the page's buffer;
    // without that step the check value would be worked out from the data before this keystroke.
    Changed([this] {
      TakeRichEdit();
      m_page.UpdateCheckDigit();
    });
  });
  named(C::richEdit, m_richEdit, "Rich Data");

  for (C id : {C::startList, C::stopList, C::booklandList}) {
    named(id, Choice(), id == C::startList ? "Start" : id == C::stopList ? "Stop" : "Bookland");
  }
  auto* triopticBox = new wxCheckBox(this, wxID_ANY, "Enable Trioptic Mode");
  triopticBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Changed([this] { m_page.OnTriopticMode(); }); });
  named(C::triopticCheck, triopticBox, "Enable Trioptic Mode");
  named(C::fnc1Check, Check("Insert FNC1 between multiple AIs as a separator automatically."),
        "Insert FNC1 between multiple AIs as a separator automatically.");
  auto* fieldNameEdit = new wxTextCtrl(this, wxID_ANY);
  fieldNameEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    Changed();
  });
  named(C::fieldNameEdit, fieldNameEdit, "Field Name");
  named(C::priceEdit, NumberEdit(4, 2), "Price");

  auto* special = new wxButton(this, wxID_ANY, "Insert Special Character");
  // This button does not go through Changed: the caret must be read from the shown edit before the
  // logic runs, so InsertSpecialCharacter does its own reading back and mirroring.
  special->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { InsertSpecialCharacter(); });
  named(C::insertSpecialChar, special, "Insert Special Character");
  button(C::insertPrefix, "Insert Prefix", &CBarcodeDataPS::OnInsertPrefix);
  button(C::insertNumberSystem, "Insert / Replace Number System Digit", &CBarcodeDataPS::OnInsertNumberSystem);
  button(C::insertCountryGroup, "Insert / Replace Country Group Code", &CBarcodeDataPS::OnInsertCountryGroup);
  button(C::setNormalIssue, "Set Normal Issue [Issue Code = 00]", &CBarcodeDataPS::OnSetNormalIssue);
  button(C::generatePrice, "Generate code data based on suggested price", &CBarcodeDataPS::OnGeneratePriceData);
  rowButton(C::rowAdd, "Add", &CGs1RowsEditor::OnRowAdd);
  rowButton(C::rowRemove, "Remove", &CGs1RowsEditor::OnRowRemove);
  rowButton(C::rowUp, "Up", &CGs1RowsEditor::OnRowUp);
  rowButton(C::rowDown, "Down", &CGs1RowsEditor::OnRowDown);
  rowButton(C::rowDuplicate, "Duplicate", &CGs1RowsEditor::OnRowDuplicate);
  rowButton(C::rowEdit, "Edit", &CGs1RowsEditor::OnRowEdit);
  rowButton(C::customAdd, "Add Custom AI", &CGs1RowsEditor::OnAddCustomAI);
  rowButton(C::customEdit, "Edit Custom AI", &CGs1RowsEditor::OnEditCustomAI);

  radio(
      C::upceFormat, "UPC-E", [this] { m_page.OnUpceFormat(); }, true);
  radio(C::upcaFormat, "UPC-A", [this] { m_page.OnUpcaFormat(); });
  radio(
      C::dollars, "Dollars ($)", [this] { m_page.OnDollars(); }, true);
  radio(C::pounds, "Pounds (\xC2\xA3)", [this] { m_page.OnPounds(); });
  // The position in this array is the number passed to OnConcat, the index of the caption and the
  // value Mirror compares with the selection, so the order must match the page's items.
  const C concat[] = {C::concatNone, C::concatFirst, C::concatSubsequent};
  for (int i = 0; i < 3; ++i)
    m_concat[i] = radio(
        concat[i], m_page.concat.items[i].c_str(), [this, i] { m_page.OnConcat(i); }, i == 0);
  // Both arrays follow the same index rule: postnet9 stands at 2, so it shows caption 2, calls
  // OnPostnetLength(2) and is on when the selection is 2.
  const C postnet[] = {C::postnet5, C::postnet6, C::postnet9, C::postnet11};
  const C routing[] = {C::routing0, C::routing5, C::routing9, C::routing11};
  for (int i = 0; i < 4; ++i) {
    m_postnet[i] = radio(
        postnet[i], m_page.postnetLength.items[i].c_str(), [this, i] { m_page.OnPostnetLength(i); }, i == 0);
    m_routing[i] = radio(
        routing[i], m_page.routingLength.items[i].c_str(), [this, i] { m_page.OnRoutingLength(i); }, i == 0);
  }
  for (auto [group, caption] :
       {std::pair{C::priceGroup, "Suggested Retail Price of Book"}, std::pair{C::bloodBankGroup, "Blood Bank Industry"},
        std::pair{C::postnetGroup, "Postnet Length"}, std::pair{C::routingGroup, "Routing Code (Delivery Point Zip)"}})
    named(group, new wxStaticBox(this, wxID_ANY, caption), "Group");
  // The help links; a click opens the topic the layout chose.
  for (auto [id, name] :
       {std::pair{C::supportedLink, "Supported Link"}, std::pair{C::supportedLink2, "Supported Link 2"}}) {
    auto* link = new CLinkStaticWindow(this, wxID_ANY, "View Supported Characters");
    link->Core().SetAutoSize(false);  // the layout places it
    named(id, link, name);
  }
  for (C list : {C::eanPrefixList, C::upcSystemList, C::isbnGroupList, C::issnList})
    named(list, new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL),
          "List");
  m_grid = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
  named(C::dataGrid, m_grid, "GS1 Rows");
  // Hands Changed to the two helpers below as a callback, so their events take the same route as
  // the page's own.
  auto changed = [this](const std::function<void()>& handler) { Changed(handler); };
  m_aiEntry = std::make_unique<CGs1SingleRowEntryControls>(this, m_page, m_binder, changed);
  // The button pointers are copied out of the table at this moment, so the row buttons must
  // already have been created; moved further up, this would pass null pointers.
  m_gridEvents = std::make_unique<CGs1RowsGridEvents>(
      m_grid, m_page,
      CGs1RowsGridEvents::RowButtons{Widget(C::rowAdd), Widget(C::rowRemove), Widget(C::rowUp), Widget(C::rowDown),
                                     Widget(C::rowDuplicate), Widget(C::rowEdit), Widget(C::customAdd),
                                     Widget(C::customEdit)},
      changed);

  // Everything else shows a text of the table.
  for (size_t i = 0; i < kDataControlCount; ++i) {
    const auto id = static_cast<C>(i);
    // A filled slot is kept, so this loop has to follow the creation of the special widgets, or
    // they would lose their slots to plain texts. The four child slots stay null because
    // CreateChildren builds panels for them instead.
    if (m_widgets[i] || id == C::databaseChild || id == C::counterChild || id == C::promptChild || id == C::linkedChild)
      continue;
    m_widgets[i] = new wxStaticText(this, wxID_ANY, "");
  }
  // Named after the loop, which guarantees that the slot is filled; the GUI test reads the check
  // value through this name.
  Widget(C::checkStatic)->SetName("Check Value");
  for (size_t i = 0; i < kDataControlCount; ++i)
    if (m_widgets[i]) Place(m_widgets[i], design[i]);

  // The source list stands beside the field name; the table does not place it.
  m_sourceCaption = new wxStaticText(this, wxID_ANY, "Data Source:", wxPoint(320, 532));
  m_sourceList = Choice([this] { m_page.OnDataSourceChanged(); });
  m_sourceList->SetName("Data Source");
  m_sourceList->SetSize(400, 526, 150, -1);
  // Tab walks the page as it is laid out: the field name on the last row comes just before the source beside it.
  Widget(C::fieldNameEdit)->MoveBeforeInTabOrder(m_sourceList);

  const PanelRect& child = design[static_cast<size_t>(C::databaseChild)];
  // Never shown to the user: it only keeps the position, size and id by which the source panels
  // are put in place later.
  m_placeholder = new wxStaticText(this, kChildPlaceholderId, "", wxPoint(child.left, child.top),
                                   wxSize(child.width, child.height));
  m_placeholder->Hide();
}

// The static_casts are unchecked and rely on the classes CreateWidgets put in these slots, so a
// widget's type must be changed in both places. The rich edit, the lists and the concatenation,
// Postnet and routing radios are not bound; Mirror shows them by hand.
void CBarcodeDataWindow::BindValues() {
  m_binder.Bind(m_page.dataEdit, m_dataEdit);
  m_binder.Bind(m_page.upceEdit, m_upceEdit);
  m_binder.Bind(m_page.multiLineEdit, m_multiLineEdit);
  m_binder.Bind(m_page.startList, static_cast<wxChoice*>(Widget(C::startList)));
  m_binder.Bind(m_page.stopList, static_cast<wxChoice*>(Widget(C::stopList)));
  m_binder.Bind(m_page.booklandList, static_cast<wxChoice*>(Widget(C::booklandList)));
  m_binder.Bind(m_page.sourceList, m_sourceList);
  m_binder.Bind(m_page.trioptic, static_cast<wxCheckBox*>(Widget(C::triopticCheck)));
  m_binder.Bind(m_page.fnc1, static_cast<wxCheckBox*>(Widget(C::fnc1Check)));
  m_binder.Bind(m_page.fieldName, static_cast<wxTextCtrl*>(Widget(C::fieldNameEdit)));
  m_binder.Bind(m_page.price, static_cast<CNumericEdit*>(Widget(C::priceEdit)));
  m_binder.Bind(m_page.upceFormat, static_cast<wxRadioButton*>(Widget(C::upceFormat)));
  m_binder.Bind(m_page.dollars, static_cast<wxRadioButton*>(Widget(C::dollars)));
  m_binder.Bind(m_page.pounds, static_cast<wxRadioButton*>(Widget(C::pounds)));
  m_binder.Bind(m_page.checkStatic, static_cast<wxStaticText*>(Widget(C::checkStatic)));
}

void CBarcodeDataWindow::CreateChildren() {
  // The four panels are made together, so the counter panel stands for them all. Mirror may call
  // this as often as it likes: nothing happens before the logic is initialised, nor once the
  // panels exist.
  if (m_counterPanel || !Logic().IsInitialized()) return;
  // The page's initialisation gave the children their object; creating them runs theirs.
  m_databasePanel = new CDatabaseFieldPanel(m_page.DatabaseChild());
  m_databasePanel->CreateAtPlaceholder(this, kChildPlaceholderId);
  m_counterPanel = new CChildSerialPanel(m_page.CounterChild());
  m_counterPanel->CreateAtPlaceholder(this, kChildPlaceholderId);
  m_promptPanel = new CPromptSettingsPanel(m_page.PromptChild());
  m_promptPanel->CreateAtPlaceholder(this, kChildPlaceholderId);
  m_linkedPanel = new CChildLinkedFieldPanel(m_page.LinkedFieldChild());
  m_linkedPanel->CreateAtPlaceholder(this, kChildPlaceholderId);
}

// Brings the whole state of the page to the screen. CreateChildren goes first so that ApplyPanel
// can show or hide the panels in the same pass, even on the first one after initialisation.
void CBarcodeDataWindow::Mirror() {
  CreateChildren();
  // The binder shows the values; the table then decides what stands where.
  CShapePageWindow::Mirror();
  // The mask goes to the edit only when it differs from the one last handed over, so a repeated
  // Mirror leaves the edit's mask as it is.
  if (m_page.dataEdit.mask != m_shownMask) {
    m_shownMask = m_page.dataEdit.mask;
    m_dataEdit->Behavior().SetMask(m_shownMask);
  }
  m_upceEdit->Behavior().SetMask(m_page.upceEdit.mask);
  // wxWidgets takes 0 as "no limit", so a page limit of 0 or below lifts an earlier one: 12 stops
  // typing at twelve characters, while -1 is passed on as 0.
  m_dataEdit->SetMaxLength(m_page.dataEdit.limit > 0 ? m_page.dataEdit.limit : 0);
  for (int i = 0; i < 4; ++i) {
    m_postnet[i]->SetValue(m_page.postnetLength.selection == i);
    m_routing[i]->SetValue(m_page.routingLength.selection == i);
  }
  for (int i = 0; i < 3; ++i) m_concat[i]->SetValue(m_page.concat.selection == i);
  ShowRichEdit();
  ShowLists();
  ApplyPanel();
  m_aiEntry->Apply();
  m_gridEvents->Apply();
}

// Applies the logic's panel table to the widgets, index by index, then updates the help links, the
// source panels and a pending focus request.
void CBarcodeDataWindow::ApplyPanel() {
  for (size_t i = 0; i < kDataControlCount; ++i) {
    wxWindow* window = m_widgets[i];
    if (!window) continue;
    const PanelControl& control = m_page.panel.controls[i];
    // An empty text keeps the label the window gave.
    if (TakesLabel(window) && window != Widget(C::checkStatic) && !control.text.empty() &&
        FromWx(window->GetLabel()) != control.text)
      window->SetLabel(ToWx(control.text));
    Place(window, control.rect);
    window->Enable(control.enabled);
    window->Show(control.visible);
  }
  // The links open help at the layout's context (none for Code 39); the address shows as their tooltip.
  for (auto [id, context] : {std::pair{C::supportedLink, m_page.LinkContext()},
                             std::pair{C::supportedLink2, CBarcodeDataPS::kSecondLinkContext}}) {
    auto* link = static_cast<CLinkStaticWindow*>(Widget(id));
    // A link already at this context keeps its address. When the context changes, 0 gives an empty
    // address, and another number is added to the help address after a "#".
    if (link->Core().m_helpContextId == context) continue;
    link->Core().m_helpContextId = context;
    link->Core().SetURL(context ? HelpAddress() + "#" + std::to_string(context) : std::string());
    link->ShowCore();
  }
  // The panels are null until CreateChildren has run; testing one is enough, as they are made
  // together.
  if (m_counterPanel) {
    const bool database = m_page.panel[C::databaseChild].visible, counter = m_page.panel[C::counterChild].visible,
               prompt = m_page.panel[C::promptChild].visible, linked = m_page.panel[C::linkedChild].visible;
    m_databasePanel->Show(database);
    m_counterPanel->Show(counter);
    m_promptPanel->Show(prompt);
    m_linkedPanel->Show(linked);
  }
  // The data takes the keys only when a handler asked for it: typing in another field of the page is shown
  // again after each letter and must stay where it is.
  if (m_focusData)
    if (wxWindow* window = Widget(m_page.Focus()); window && window->IsShown() && IsShownOnScreen()) {
      // Lowered before SetFocus, so a handler run by the focus change does not find the same
      // request still open.
      m_focusData = false;
      if (!window->HasFocus()) window->SetFocus();
    }
}

// Chooses where the keys go when the page opens: the data edit if it can be used, then the
// database panel's field, then the base class's choice. IsShown asks for a window's own state, so
// this works while the page itself is not yet on the screen.
wxWindow* CBarcodeDataWindow::FirstField() {
  if (wxWindow* data = Widget(m_page.Focus()); data && data->IsShown() && data->IsEnabled()) return data;
  // A database source: its field or text first.
  if (m_databasePanel && m_databasePanel->IsShown()) {
    // The text edit is tried before the list, and either may be null.
    for (wxWindow* field : {static_cast<wxWindow*>(m_databasePanel->FieldTextEdit()),
                            static_cast<wxWindow*>(m_databasePanel->FieldList())})
      if (field && field->IsShown() && field->IsEnabled()) return field;
  }
  // Not into a counter's, prompt's or linked field's panel: those keep Return and Escape to themselves, so a
  // sheet that opened there could not be closed by Escape.
  return CShapePageWindow::FirstField();
}

// Rewrites the rich edit only when the buffer differs from what was last exchanged with it.
// Replacing the text on each Mirror would disturb the caret while the user types.
void CBarcodeDataWindow::ShowRichEdit() {
  const std::string rtf = m_page.richEdit.buffer.GetRTF();
  if (rtf == m_richShown) return;
  // Noted before SetRTF, so that if the change of text leads back here, the comparison finds
  // nothing left to do.
  m_richShown = rtf;
  m_richEdit->SetRTF(rtf);
}

void CBarcodeDataWindow::TakeRichEdit() {
  // A hidden rich edit is not read, or its old text would replace the buffer while another edit
  // holds the data. IsShown looks at the edit's own state, so the text is still taken when the
  // page around it has just been hidden.
  if (!m_richEdit->IsShown()) return;
  m_page.richEdit.buffer.SetRTF(m_richEdit->GetRTF());
  // The buffer's own RTF is remembered, not the window's, since the two may write the same text
  // differently. The next ShowRichEdit compares against the buffer, finds it equal and leaves the
  // user's text alone.
  m_richShown = m_page.richEdit.buffer.GetRTF();
}

void CBarcodeDataWindow::ShowLists() {
  // Rebuilds a list from its model, columns included. A column width of 0 or less becomes 80
  // pixels.
  auto fill = [](wxListCtrl* list, const ReportListModel& model, int selected) {
    list->ClearAll();
    for (size_t c = 0; c < model.columns.size(); ++c)
      list->InsertColumn(static_cast<long>(c), ToWx(model.columns[c].title), wxLIST_FORMAT_LEFT,
                         model.columns[c].width > 0 ? model.columns[c].width : 80);
    for (size_t r = 0; r < model.rows.size(); ++r) {
      const auto& row = model.rows[r];
      // An empty row still gets a blank item, so item numbers stay equal to the model's row
      // numbers.
      list->InsertItem(static_cast<long>(r), row.empty() ? wxString() : ToWx(row[0]));
      // Cells beyond the last column are dropped: a row of five cells under three columns shows
      // cells 0 to 2.
      for (size_t c = 1; c < row.size() && c < model.columns.size(); ++c)
        list->SetItem(static_cast<long>(r), static_cast<int>(c), ToWx(row[c]));
    }
    // Clearing the list lost its selection, so it is set again here. A row of -1, or one past the
    // end, selects nothing.
    if (selected >= 0 && selected < list->GetItemCount())
      list->SetItemState(selected, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  };
  struct Entry {
    C id;
    const ReportListModel* model;
    int selected;
  };
  for (const Entry& e : {Entry{C::eanPrefixList, &m_page.eanPrefixList, m_page.eanPrefixRow},
                         Entry{C::upcSystemList, &m_page.upcSystemList, m_page.upcSystemRow},
                         Entry{C::isbnGroupList, &m_page.isbnGroupList, m_page.isbnGroupRow},
                         Entry{C::issnList, &m_page.issnList, -1}}) {
    auto* list = static_cast<wxListCtrl*>(Widget(e.id));
    // Hidden lists are not filled; they get their rows in the Mirror that finds them visible.
    if (m_page.panel[e.id].visible) fill(list, *e.model, e.selected);
  }
  if (m_page.panel[C::dataGrid].visible) {
    const CBarcodeDataGrid& grid = m_page.grid;
    ReportListModel rows;
    // The header count is cut to the rows there are: with one fixed row and an empty grid, `fixed`
    // is 0, the titles stay blank and row 0 is not asked for.
    const int fixed = std::min(grid.GetFixedRowCount(), grid.GetRowCount());
    for (int c = 0; c < grid.GetColumnCount(); ++c)
      rows.columns.push_back({fixed > 0 ? grid.GetItemText(0, c) : std::string(), grid.GetColumnWidth(c)});
    // Fixed rows do not become list items, so the numbering shifts: with one fixed row, grid row 3
    // is list item 2. Code that turns a list item into a grid row must add the fixed rows back.
    for (int r = fixed; r < grid.GetRowCount(); ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < grid.GetColumnCount(); ++c) cells.push_back(grid.GetItemText(r, c));
      rows.rows.push_back(cells);
    }
    fill(m_grid, rows, -1);
  }
}

// Collects what the windows hold into the logic: bound values first, then the rich edit, which the
// binder does not cover, then the source panels if they have been created.
void CBarcodeDataWindow::ReadBack() {
  m_binder.FromWindows();
  TakeRichEdit();
  if (m_counterPanel) {
    m_counterPanel->ToLogic();
    m_promptPanel->ToLogic();
    m_databasePanel->SaveToObject();
    m_linkedPanel->ToLogic();
  }
}

void CBarcodeDataWindow::InsertSpecialCharacter() {
  // The text is read back before the caret, so the positions taken below refer to the same text
  // the logic will insert into.
  ReadBack();
  // The logic inserts at the caret of the edit that is shown.
  long from = 0, to = 0;
  if (m_richEdit->IsShown()) {
    // Without a selection both ends are equal, which marks a plain caret: after "AB" they are 2
    // and 2, and nothing is replaced.
    m_richEdit->GetSelection(&from, &to);
    m_page.richEdit.buffer.SetSel(static_cast<int>(from), static_cast<int>(to));
  } else if (m_multiLineEdit->IsShown()) {
    m_multiLineEdit->GetSelection(&from, &to);
    m_page.multiLineEdit.selStart = static_cast<int>(from);
    m_page.multiLineEdit.selEnd = static_cast<int>(to);
  } else {
    m_dataEdit->GetSelection(&from, &to);
    m_page.dataEdit.selStart = static_cast<int>(from);
    m_page.dataEdit.selEnd = static_cast<int>(to);
  }
  m_page.OnInsertSpecialCharacter();
  // The click moved the focus to the button; this request makes the Mirror below return it to the
  // data edit.
  m_focusData = true;
  Mirror();
}

// The window's constructor takes this same logic class, so the two types named here have to be
// changed together.
void RegisterBarcodeDataPageWindow() { RegisterPageWindow<CBarcodeDataPS, CBarcodeDataWindow>(); }

}  // namespace zt
