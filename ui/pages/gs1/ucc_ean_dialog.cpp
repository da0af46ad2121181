/*
 * Shows a list of application identifiers with a row of entry boxes, and keeps both in step with a
 * logic object that holds the real state. The constructor builds the controls, gives the logic its
 * rectangles, lets it initialise and then fills the list from it. Edits and list selections are
 * pushed into the logic, and Refresh copies texts, masks, visibility and placement back. While
 * Refresh writes, m_syncing is set so that events caused by those writes are not taken for user
 * input. The logic is held by reference and must outlive the window.
 */
#include "ui/pages/gs1/ucc_ean_dialog.h"

#include <wx/listctrl.h>
#include <wx/wx.h>

#include "ui/controls/masked_edit.h"
#include "ui/controls/numeric_edit.h"
#include "ui/core/text.h"
#include "ui/framework/dialog_font.h"

namespace zt {
namespace {

wxRect ToRect(const PixelRect& r) { return wxRect(r.x, r.y, r.width, r.height); }

// The template's control rectangles, client pixels.
BuilderTemplate WindowTemplate() {
  BuilderTemplate t;
  t.prefixCaption = {25, 262, 40, 16};
  t.aiBox = {25, 280, 45, 24};
  t.pickerButton = {72, 280, 24, 24};
  t.digitBox = {0, 280, 28, 24};
  t.dataBox = {0, 280, 240, 24};
  t.secondBox = {0, 280, 130, 24};
  t.checkCaption = {0, 280, 30, 24};
  t.firstCaption = {0, 308, 40, 16};
  t.insertButton = {0, 336, 120, 24};
  t.firstLegendLabel = {25, 0, 45, 16};
  t.firstLegendText = {80, 0, 470, 16};
  return t;
}

// A hidden window keeps its last rectangle, so callers may pass an empty one when shown is false.
void Place(wxWindow* window, bool shown, const PixelRect& rect) {
  window->Show(shown);
  if (shown) window->SetSize(ToRect(rect));
}

void SetLabelIfChanged(wxStaticText* text, const std::string& label) {
  if (text->GetLabel() != ToWx(label)) text->SetLabel(ToWx(label));
}

// Copies the insert mode and, only if it differs, the mask. The symbols are not copied here; the
// constructor does that once, after the logic has initialised.
void CopyMask(CMaskedBehavior& from, CMaskedEdit* to) {
  to->Behavior().m_insertMode = from.m_insertMode;
  if (to->Behavior().GetMask() != from.GetMask()) to->Behavior().SetMask(from.GetMask());
}

// Leaving an equal text alone keeps the caret where the user is typing. ChangeValue, unlike
// SetValue, sends no text event.
void ChangeIfDifferent(wxTextCtrl* edit, const std::string& text) {
  if (FromWx(edit->GetValue()) != text) edit->ChangeValue(ToWx(text));
}

}  // namespace

CUCCEANWindow::CUCCEANWindow(wxWindow* parent, CUCCEANDlg& logic)
    : wxDialog(parent, wxID_ANY, "UCCEAN128", wxDefaultPosition, wxSize(590, 560)), m_logic(logic) {
  m_syncing = true;
  m_outer = new wxStaticBox(this, wxID_ANY, "UCCEAN128", wxPoint(8, 4), wxSize(570, 470));
  m_list = new wxListCtrl(this, kAIListId, wxPoint(18, 26), wxSize(550, 200),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
  m_list->AppendColumn("Application Identifier", wxLIST_FORMAT_LEFT, 150);
  m_list->AppendColumn("Description", wxLIST_FORMAT_LEFT, 440);
  new wxStaticBox(this, wxID_ANY, "Data", wxPoint(16, 236), wxSize(554, 200));
  m_note = new wxStaticText(this, wxID_ANY, "", wxPoint(18, 444), wxSize(550, 20));

  m_aiBox = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  m_digit = new CIntegerEdit(this, kDigitBoxId, 9);
  m_digit->Behavior().SetWholeDigits(1);
  m_data = new CMaskedEdit(this, kDataBoxId);
  m_second = new CMaskedEdit(this, kSecondBoxId);
  m_check = new wxStaticText(this, wxID_ANY, "");
  // The order fixes the indexes used in Refresh. The digit's entry is empty because its caption
  // comes from the logic's state, as does the first legend label below.
  const char* captions[] = {"AI", "", "Part l", "Part ll", "DChk"};
  for (size_t i = 0; i < m_captions.size(); ++i) m_captions[i] = new wxStaticText(this, wxID_ANY, captions[i]);
  m_description = {new wxStaticText(this, wxID_ANY, "AI"), new wxStaticText(this, wxID_ANY, "")};
  const char* labels[] = {"", "Part l", "Part ll", "DChk"};
  for (size_t i = 0; i < m_legends.size(); ++i)
    m_legends[i] = {new wxStaticText(this, wxID_ANY, labels[i]), new wxStaticText(this, wxID_ANY, "")};
  SetLabelIfChanged(m_legends[3][1], "Data Check");

  auto* ok = new wxButton(this, wxID_OK, "OK", wxPoint(380, 490));
  new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(480, 490));
  ok->SetDefault();
  ApplyDialogFont(this, m_font, 13);

  m_logic.SetTemplate(WindowTemplate());
  m_logic.OnInitDialog();
  // The logic registers the mask symbols when it initialises.
  m_data->Behavior().GetSymbols() = m_logic.DataMask().GetSymbols();
  m_second->Behavior().GetSymbols() = m_logic.SecondMask().GetSymbols();
  // List rows keep the logic's numbering, so a row index can pass between the two without
  // translation.
  for (int row = 0; row < m_logic.ListRowCount(); ++row) {
    const AIInfo& info = m_logic.ListRecord(row);
    long item = m_list->InsertItem(row, ToWx(info.code));
    m_list->SetItem(item, 1, ToWx(info.name));
  }
  m_syncing = false;
  Refresh();
  m_data->SetFocus();

  // The handlers are bound after the first Refresh, so filling the window triggers none of them.
  // Only typing in the data box refreshes the whole window; the digit and second boxes just store
  // their text.
  m_data->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (m_syncing) return;
    m_logic.SetDataText(FromWx(m_data->GetValue()));
    Refresh();
  });
  m_digit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!m_syncing) m_logic.DigitBox().SetText(FromWx(m_digit->GetValue()));
  });
  m_second->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!m_syncing) m_logic.SecondBox().SetText(FromWx(m_second->GetValue()));
  });
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CUCCEANWindow::OnListSelection, this);
  m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &CUCCEANWindow::OnListSelection, this);
  // The event is not skipped, so wxDialog's own OK handling does not run and the window stays open
  // when OnOK returns false.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The boxes' texts as the window shows them, then the logic's OK.
        m_logic.DigitBox().SetText(FromWx(m_digit->GetValue()));
        m_logic.SecondBox().SetText(FromWx(m_second->GetValue()));
        if (m_logic.OnOK()) EndModal(wxID_OK);
      },
      wxID_OK);
}

// Gives -1 when no row is selected.
int CUCCEANWindow::FirstSelectedRow() const {
  return static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// Serves both selection and deselection, so it asks the list for the current row instead of
// trusting the event. The logic may therefore receive -1.
void CUCCEANWindow::OnListSelection(wxListEvent&) {
  if (m_syncing) return;
  m_logic.DigitBox().SetText(FromWx(m_digit->GetValue()));
  m_logic.SecondBox().SetText(FromWx(m_second->GetValue()));
  m_logic.OnItemChangedAIList(FirstSelectedRow());
  Refresh();
}

void CUCCEANWindow::Refresh() {
  m_syncing = true;
  const CUCCEANDlg::Controls& state = m_logic.State();
  if (GetTitle() != ToWx(state.title)) SetTitle(ToWx(state.title));
  if (m_outer->GetLabel() != ToWx(state.groupCaption)) m_outer->SetLabel(ToWx(state.groupCaption));
  SetLabelIfChanged(m_note, state.note);

  ChangeIfDifferent(m_aiBox, state.aiBox);
  // Masks go in before texts, so each text lands in a box that already carries its mask.
  CopyMask(m_logic.DataMask(), m_data);
  CopyMask(m_logic.SecondMask(), m_second);
  ChangeIfDifferent(m_data, m_logic.DataBox().GetText());
  ChangeIfDifferent(m_second, m_logic.SecondBox().GetText());
  ChangeIfDifferent(m_digit, m_logic.DigitBox().GetText());
  m_digit->Enable(state.digitEnabled);
  SetLabelIfChanged(m_check, state.checkCaption);
  SetLabelIfChanged(m_captions[1], state.digitCaption);
  SetLabelIfChanged(m_description[1], state.description);
  SetLabelIfChanged(m_legends[0][0], state.digitCaption);
  SetLabelIfChanged(m_legends[0][1], state.digitLegend);
  SetLabelIfChanged(m_legends[1][1], state.firstLegend);
  SetLabelIfChanged(m_legends[2][1], state.secondLegend);

  // Placement follows the labels because a wxStaticText by default resizes itself to fit when its
  // label is set.
  const BuilderPlacement& p = m_logic.Placement();
  Place(m_aiBox, true, p.aiBox);
  Place(m_digit, state.digitShown, p.digitBox);
  Place(m_data, true, p.dataBox);
  Place(m_second, state.secondShown, p.secondBox);
  Place(m_check, state.checkShown, p.checkCaption);
  Place(m_captions[0], true, p.aiCaption);
  Place(m_captions[1], state.digitShown, p.digitCaption);
  Place(m_captions[2], true, p.dataCaption);
  Place(m_captions[3], state.secondShown, p.secondCaption);
  Place(m_captions[4], state.checkShown, p.checkDigitCaption);
  Place(m_description[0], true, p.description.label);
  Place(m_description[1], true, p.description.text);
  const bool shown[] = {state.digitShown, true, state.secondShown, state.checkShown};
  size_t line = 0;
  for (size_t i = 0; i < m_legends.size(); ++i) {
    const bool show = shown[i] && line < p.legends.size();
    Place(m_legends[i][0], show, show ? p.legends[line].label : PixelRect{});
    Place(m_legends[i][1], show, show ? p.legends[line].text : PixelRect{});
    if (show) ++line;
  }

  // Selecting the row raises a list event, which OnListSelection ignores because m_syncing is
  // still set.
  const int row = state.selectedRow;
  if (row >= 0 && row < m_list->GetItemCount() && FirstSelectedRow() != row) {
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
  }
  m_syncing = false;
}

// True only when the window was closed through an accepted OK. Without a wxTheApp the dialog has
// no parent.
bool RunUccEanDialog(CUCCEANDlg& logic) {
  CUCCEANWindow window(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, logic);
  return window.ShowModal() == wxID_OK;
}

bool RunRss14ExpandedDialog(CRSS14ExpandedDlg& logic) { return RunUccEanDialog(logic); }

}  // namespace zt
