/*
 * Lays a row of wx widgets over a CTextFormatToolbar, which holds the formatting states and
 * carries out the commands. A user's action goes through Run: list texts, colour and check box are
 * copied into the toolbar, the command acts on the editor, and ToWindows copies the resulting
 * states back to the widgets. A new selection in the editor takes a shorter way, updating the
 * states and then the widgets. Both ways share m_showing, which keeps changes made by the program
 * from being taken for commands.
 */
#include "ui/pages/text/text_format_toolbar_window.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include <algorithm>

#include "resources/toolbar_images.h"
#include "ui/app/main_frame_window.h"
#include "ui/controls/colour_picker.h"
#include "ui/richtext/formatted_rich_edit.h"

namespace zt {

namespace {

using Command = void (CTextFormatToolbar::*)();

// The lists hold face names as UTF-8 and sizes as digits.
void ShowList(wxComboBox* combo, std::vector<std::string>& shown, const PageCombo& state) {
  // The list is refilled only when its items differ from those it was last given, so an unchanged
  // list is not rebuilt after each command.
  if (shown != state.items) {
    wxArrayString items;
    for (const std::string& item : state.items) items.Add(wxString::FromUTF8(item));
    combo->Set(items);
    shown = state.items;
  }
  // A valid index wins over the text. With -1 the box shows free text, such as a size that is not
  // in the list.
  if (state.selection >= 0)
    combo->SetSelection(state.selection);
  else
    combo->SetValue(wxString::FromUTF8(state.text));
  combo->Enable(state.enabled);
  combo->Show(state.visible);
}

// An index past the toolbar's own items counts as no selection, and the text is taken in either
// case. A typed "13" that matches no item therefore arrives as selection -1 with the text "13".
void TakeList(const wxComboBox* combo, PageCombo& state) {
  const int selection = combo->GetSelection();
  state.selection = selection == wxNOT_FOUND || selection >= int(state.items.size()) ? -1 : selection;
  state.text = combo->GetValue().utf8_string();
}

void ShowToggle(wxBitmapToggleButton* button, const PageCheck& state) {
  button->SetValue(state.checked);
  button->Enable(state.enabled);
  button->Show(state.visible);
}

}  // namespace

CTextFormatToolbarWindow::CTextFormatToolbarWindow(wxWindow* parent, CTextFormatToolbar& toolbar,
                                                   CFormattedRichEditWindow* editor)
    : wxPanel(parent, wxID_ANY), m_toolbar(toolbar), m_editor(editor) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The icon, command and tip arrays run in parallel. The order bold, italic, underline must stay,
  // since ToWindows and BoldButton address the buttons by index.
  const uint32_t effectIcons[] = {kBoldIcon, kItalicIcon, kUnderlineIcon};
  const Command effectCommands[] = {&CTextFormatToolbar::OnBold, &CTextFormatToolbar::OnItalic,
                                    &CTextFormatToolbar::OnUnderline};
  // Picture buttons say what they do in their tips.
  const char* effectTips[] = {"Bold", "Italic", "Underline"};
  for (size_t i = 0; i < m_effects.size(); ++i) {
    m_effects[i] = new wxBitmapToggleButton(this, wxID_ANY, ToolbarBitmap(effectIcons[i]));
    m_effects[i]->SetToolTip(effectTips[i]);
    // The command is captured by value because the array it comes from is gone once the
    // constructor returns.
    m_effects[i]->Bind(wxEVT_TOGGLEBUTTON, [this, command = effectCommands[i]](wxCommandEvent&) { Run(command); });
    row->Add(m_effects[i], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
  }
  row->AddSpacer(6);
  const uint32_t alignIcons[] = {kAlignLeftIcon, kAlignCentreIcon, kAlignRightIcon};
  const Command alignCommands[] = {&CTextFormatToolbar::OnAlignLeft, &CTextFormatToolbar::OnAlignCentre,
                                   &CTextFormatToolbar::OnAlignRight};
  const char* alignTips[] = {"Align Left", "Center", "Align Right"};
  for (size_t i = 0; i < m_aligns.size(); ++i) {
    m_aligns[i] = new wxBitmapToggleButton(this, wxID_ANY, ToolbarBitmap(alignIcons[i]));
    m_aligns[i]->SetToolTip(alignTips[i]);
    m_aligns[i]->Bind(wxEVT_TOGGLEBUTTON, [this, command = alignCommands[i]](wxCommandEvent&) { Run(command); });
    row->Add(m_aligns[i], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
  }
  row->AddSpacer(6);
  m_symbol = new wxBitmapButton(this, wxID_ANY, ToolbarBitmap(kSymbolIcon));
  m_symbol->SetToolTip("Insert Symbol");
  m_symbol->Bind(wxEVT_BUTTON,
                 [this](wxCommandEvent&) { Run([](CTextFormatToolbar& toolbar) { toolbar.OnSymbol(); }); });
  row->Add(m_symbol, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_colour = new CColourPickerButton(this, wxID_ANY);
  // The colour dialog ends inside the click; the toolbar then takes its colour.
  m_colour->Picker().SetRedraw([this] {
    m_colour->Refresh();
    // A redraw that comes while ToWindows is setting the widgets is no choice of the user's and
    // must not run the command.
    if (!m_showing) Run(&CTextFormatToolbar::OnTextColour);
  });
  row->Add(m_colour, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_face = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxSize(180, -1), 0, nullptr, wxTE_PROCESS_ENTER);
  m_face->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { Run(&CTextFormatToolbar::OnSelChangeFontFace); });
  m_face->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Run(&CTextFormatToolbar::OnSelChangeFontFace); });
  m_face->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    // Deferred as for the size box below. If Enter has already applied the face, ApplyTypedFace
    // finds nothing new and does nothing.
    CallAfter([this] { ApplyTypedFace(); });
  });
  row->Add(m_face, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_size = new wxComboBox(this, wxID_ANY, "", wxDefaultPosition, wxSize(70, -1), 0, nullptr, wxTE_PROCESS_ENTER);
  // 70 Windows pixels leave GTK's frame and arrow no room for the number: the box holds three digits whole.
  m_size->SetMinSize(wxSize(std::max(70, m_size->GetSizeFromTextSize(m_size->GetTextExtent("999").x).x), -1));
  m_size->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { Run(&CTextFormatToolbar::OnSelChangeFontSize); });
  m_size->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Run(&CTextFormatToolbar::OnSelChangeFontSize); });
  m_size->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    // Applied once the focus has settled: applying moves it to the editor.
    CallAfter([this] { ApplyTypedSize(); });
  });
  row->Add(m_size, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_printerFonts = new wxCheckBox(this, wxID_ANY, "Use Printer Fonts");
  m_printerFonts->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Run(&CTextFormatToolbar::OnUsePrinterFonts); });
  row->Add(m_printerFonts, 0, wxALIGN_CENTER_VERTICAL);
  SetSizerAndFit(row);

  // A hook set earlier by the owner is kept. The one set here refers to this panel, so the toolbar
  // must not call it after the panel is gone.
  if (!m_toolbar.hooks.focusEditor) m_toolbar.hooks.focusEditor = [this] { m_editor->SetFocus(); };
  // The buttons and lists follow the editor's selection.
  m_editor->Bind(wxEVT_RICHTEXT_SELECTION_CHANGED, [this](wxRichTextEvent& event) {
    event.Skip();
    // Run shows the editor with the flag set, and selection events sent meanwhile stop here. Run
    // refreshes the widgets itself afterwards.
    if (m_showing) return;
    // The result is dropped: as in Run, the call comes first so that the toolbar reads the editor
    // window's present text.
    m_editor->Edit();
    m_toolbar.UpdateFormatControls();
    ToWindows();
  });
  ToWindows();
}

void CTextFormatToolbarWindow::ApplyTypedSize() {
  // A box showing "12" in which "24" was typed differs from m_sizeShown and is applied. Once Enter
  // has applied it, ToWindows has stored "24", so the later loss of focus does not apply it twice.
  if (m_showing || !m_size->IsShown() || !m_size->IsEnabled() || m_size->GetValue() == m_sizeShown) return;
  Run(&CTextFormatToolbar::OnSelChangeFontSize);
}

void CTextFormatToolbarWindow::ApplyTypedFace() {
  if (m_showing || !m_face->IsShown() || !m_face->IsEnabled() || m_face->GetValue() == m_faceShown) return;
  Run(&CTextFormatToolbar::OnSelChangeFontFace);
}

void CTextFormatToolbarWindow::Run(void (CTextFormatToolbar::*command)()) {
  Run([command](CTextFormatToolbar& toolbar) { (toolbar.*command)(); });
}

void CTextFormatToolbarWindow::Run(const std::function<void(CTextFormatToolbar&)>& command) {
  // Drops events that the widgets send while they are being set.
  if (m_showing) return;
  // The command is captured by reference, so m_around has to call this function before it returns
  // and must not keep it for later.
  const auto run = [this, &command] {
    // The order matters: the command reads the typed size, face and colour from the toolbar, so
    // these go in first, and the editor's core is fetched before the command works on it.
    FromWindows();
    m_editor->Edit();
    command(m_toolbar);
    // Set only around the editor's own update. ToWindows sets the flag again and clears it at its
    // end, so it cannot be nested inside another stretch that still needs it.
    m_showing = true;
    m_editor->Show();
    m_showing = false;
    ToWindows();
  };
  if (m_around)
    m_around(run);
  else
    run();
}

// The buttons' pressed states are the toolbar's own: each command toggles them there.
void CTextFormatToolbarWindow::FromWindows() {
  // These two must run while the toolbar still has the items now shown, since TakeList checks the
  // index against them.
  TakeList(m_face, m_toolbar.fontFace);
  TakeList(m_size, m_toolbar.fontSize);
  m_toolbar.textColour.colorRef = m_colour->GetColour();
  m_toolbar.usePrinterFonts.checked = m_printerFonts->GetValue();
}

void CTextFormatToolbarWindow::ToWindows() {
  m_showing = true;
  ShowToggle(m_effects[0], m_toolbar.bold);
  ShowToggle(m_effects[1], m_toolbar.italic);
  ShowToggle(m_effects[2], m_toolbar.underline);
  ShowToggle(m_aligns[0], m_toolbar.alignLeft);
  ShowToggle(m_aligns[1], m_toolbar.alignCentre);
  ShowToggle(m_aligns[2], m_toolbar.alignRight);
  m_symbol->Enable(m_toolbar.symbol.enabled);
  m_symbol->Show(m_toolbar.symbol.visible);
  // Setting an equal colour is skipped.
  if (m_colour->GetColour() != m_toolbar.textColour.colorRef) m_colour->SetColour(m_toolbar.textColour.colorRef);
  m_colour->Enable(m_toolbar.textColour.enabled);
  m_colour->Show(m_toolbar.textColour.visible);
  ShowList(m_face, m_faceItems, m_toolbar.fontFace);
  ShowList(m_size, m_sizeItems, m_toolbar.fontSize);
  // Read back from the widgets after both lists are filled, so that the later comparison is with
  // the text really displayed and not with the toolbar's copy.
  m_sizeShown = m_size->GetValue();
  m_faceShown = m_face->GetValue();
  m_printerFonts->SetValue(m_toolbar.usePrinterFonts.checked);
  m_printerFonts->Enable(m_toolbar.usePrinterFonts.enabled);
  m_printerFonts->Show(m_toolbar.usePrinterFonts.visible);
  m_showing = false;
}

}  // namespace zt
