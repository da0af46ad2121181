#include "ui/pages/text/text_text_page_window.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/wx.h>

#include <algorithm>
#include <iterator>

#include "resources/toolbar_images.h"
#include "ui/app/main_frame_window.h"
#include "ui/controls/numeric_edit.h"
#include "ui/controls/dialog_edit_keys.h"
#include "ui/pages/fields/child_date_panel.h"
#include "ui/pages/fields/child_linked_field_panel.h"
#include "ui/pages/fields/child_pick_list_panel.h"
#include "ui/pages/fields/child_serial_panel.h"
#include "ui/pages/fields/child_time_panel.h"
#include "ui/pages/text/text_format_toolbar_window.h"
#include "ui/print/prompt_settings_panel.h"
#include "ui/richtext/formatted_rich_edit.h"

namespace zt {

namespace {

constexpr int kChildPlaceholderId = CTextTextPS::kPlaceholderId;
// The RFID format description sits this far below the shortened editor.
constexpr int kDescriptionGap = 2;

// The format description's own small face (the sheet gives the page's controls the dialog font first).
const wxFont& DescriptionFont() {
  static const wxFont font(wxFontInfo(wxSize(0, CRfidTagData::kDescriptionFontHeight)).FaceName("Verdana"));
  return font;
}

wxRect RectOf(const ChildRect& r) { return wxRect(r.x, r.y, r.width, r.height); }
ChildRect ChildRectOf(const wxRect& r) { return ChildRect{r.x, r.y, r.width, r.height}; }

// What the symbol buttons insert, named in the order of their icons: the E-13B control symbols, the CMC-7 ones.
constexpr const char* kMicrSymbolNames[] = {"Transit", "Amount", "On-Us", "Dash"};
constexpr const char* kCmc7SymbolNames[] = {"S1", "S2", "S3", "S4", "S5"};
static_assert(std::size(kMicrSymbolNames) == std::size(kMicrSymbolIcons));
static_assert(std::size(kCmc7SymbolNames) == std::size(kCmc7SymbolIcons));

wxButton* NamedButton(wxWindow* parent, const char* text) {
  auto* button = new wxButton(parent, wxID_ANY, text);
  button->SetName(text);
  return button;
}

}  // namespace

CTextTextPageWindow::CTextTextPageWindow(wxWindow* parent, CTextTextPS& page)
    : CShapePageWindow(parent, page), m_page(page) {
  wxStaticText* sourceLabel = Label("Datasource");
  wxChoice* source = Choice([this] { Handle([this] { m_page.OnSelChangeDataSource(); }); });
  source->SetName("Datasource");
  wxStaticText* modeLabel = Label("");
  Row({sourceLabel, source, modeLabel});
  m_binder.Bind(page.dataSource, source);
  m_binder.Bind(page.dataSourceLabel, {sourceLabel});
  m_binder.Bind(page.modeLabel, modeLabel);

  m_editor = new CFormattedRichEditWindow(this, kEditorId, wxDefaultPosition, wxSize(kEditorWidth, kEditorHeight));
  m_editor->SetName("Text");
  m_preview = new CFormattedRichEditWindow(this, kPreviewId, wxDefaultPosition, wxSize(520, 50));
  m_preview->SetName("Font Preview");
  m_preview->SetEditable(false);
  // The page drives the windows' texts from its OnInitDialog on.
  page.UseEditors(&m_editor->Edit(), &m_preview->Edit());

  m_toolbar = new CTextFormatToolbarWindow(this, page.m_toolbar, m_editor);
  // A format changed shows in the preview at once, and the keys go back to the text as the page asks.
  m_toolbar->RunThrough([this](const std::function<void()>& run) { Changed([this, &run] { Handle(run); }); });
  auto* tools = new wxBoxSizer(wxHORIZONTAL);
  tools->Add(m_toolbar, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  // MICR and CMC7 text insert their symbols with these; other text formats with the toolbar.
  for (int i = 0; i < CTextTextPS::kSymbolButtons; ++i) {
    m_symbolButtons[i] = new wxBitmapButton(this, wxID_ANY, ToolbarBitmap(kMicrSymbolIcons[0]));
    m_symbolButtons[i]->Hide();
    m_symbolButtons[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) {
      Changed([this, i] { Handle([this, i] { m_page.OnStyleButton(i); }); });
    });
    tools->Add(m_symbolButtons[i], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
  }
  m_column->Add(tools, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  m_toolbar->MoveBeforeInTabOrder(m_editor);
  for (wxBitmapButton* button : m_symbolButtons) button->MoveBeforeInTabOrder(m_editor);
  m_preview->DisableFocusFromKeyboard();
  m_fontRowRoom = m_column->AddSpacer(0);
  m_column->Add(m_editor, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  m_exampleRoom = m_column->AddSpacer(0);
  m_binder.Bind(page.editor, {m_editor});
  wxStaticText* hint = Label("");
  m_column->Add(hint, 0, wxLEFT | wxTOP, 8);
  m_binder.Bind(page.hint, hint);
  wxStaticText* symbolHint = Label(CTextTextPS::kSymbolHint);
  m_column->Add(symbolHint, 0, wxLEFT | wxTOP, 8);
  m_binder.Bind(page.symbolHint, {symbolHint});

  // Tab reaches the page's other controls, and Return there OK; Ctrl+Tab puts a TAB into the text (which MICR
  // and CMC7 text cannot hold), Return a paragraph. The toolbar above the text comes before it, the read-only
  // preview takes no keys.
  UseDialogEditKeys(m_editor, {.ctrlTabTypesTab = true,
                                .takesTab =
                                    [this] {
                                      return m_page.Variant() != TextVariant::kMicr &&
                                             m_page.Variant() != TextVariant::kCmc7;
                                    },
                                .takesReturn = true});
  // Characters MICR and CMC7 text cannot hold never reach the editor.
  m_editor->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // The single-line form holds one paragraph.
    if (m_singleLineForm && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) return;
    if (key >= 0 && key < 256 && !event.HasAnyModifiers() && !m_page.AcceptsTypedCharacter(uint8_t(key))) return;
    event.Skip();
  });

  wxCheckBox* whiteOnBlack = Check("White On Black");
  wxCheckBox* phantom = Check("Phantom Text", [this] { Handle([this] { m_page.UpdatePhantomControl(); }); });
  wxButton* insertField = NamedButton(this, "Insert Database Field");
  insertField->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    Changed([this] {
      Handle([this] {
        m_page.OnInsertDatabaseField();
        // The editor shows the field with the caret after it before the page is mirrored: the mirror reads the
        // window's caret back first, which would undo where the page put it.
        m_editor->Show();
      });
    });
  });
  Row({whiteOnBlack, phantom, insertField});
  m_binder.Bind(page.whiteOnBlack, whiteOnBlack);
  m_binder.Bind(page.phantom, phantom);
  m_binder.Bind(page.insertDatabaseField, {insertField});

  auto* previewBox = new wxStaticBoxSizer(wxVERTICAL, this, "Font Preview");
  previewBox->Add(m_preview, 0, wxEXPAND | wxALL, 4);
  m_column->Add(previewBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  m_binder.Bind(page.previewGroup, {previewBox->GetStaticBox()});
  m_binder.Bind(page.preview, {m_preview});

  wxStaticText* fieldLabel = Label("Field Name");
  auto* fieldName = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(200, -1));
  fieldName->SetName("Field Name");
  // What the name cannot hold is dropped as it is typed.
  fieldName->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key > 0 && key < 128 &&
        std::string_view(CTextTextPS::kFieldNameFilter).find(char(key)) != std::string_view::npos)
      return;
    event.Skip();
  });
  fieldName->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Changed(); });
  Row({fieldLabel, fieldName});
  m_binder.Bind(page.fieldName, fieldName);
  m_binder.Bind(page.fieldNameLabel, {fieldLabel});

  auto* function = new wxStaticBoxSizer(wxHORIZONTAL, this, "Apply Function to Text");
  auto* functionText =
      new wxTextCtrl(function->GetStaticBox(), wxID_ANY, "", wxDefaultPosition, wxSize(300, -1), wxTE_READONLY);
  wxButton* apply = new wxButton(function->GetStaticBox(), wxID_ANY, "Apply");
  apply->Bind(wxEVT_BUTTON,
              [this](wxCommandEvent&) { Changed([this] { Handle([this] { m_page.OnApplyFunction(); }); }); });
  function->Add(functionText, 1, wxALL, 4);
  function->Add(apply, 0, wxALL, 4);
  m_column->Add(function, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  m_binder.Bind(page.functionGroup, {function->GetStaticBox()});
  m_binder.Bind(page.functionText, functionText);
  m_binder.Bind(page.applyFunction, {apply});

  wxStaticText* encodingLabel = Label("Encoding");
  wxChoice* encoding = Choice([this] { Handle([this] { m_page.OnSelChangeEncoding(); }); });
  encoding->SetName("Encoding");
  wxCheckBox* rightToLeft = Check("Right To Left Direction");
  wxCheckBox* nonLocal = Check("Non Local Encoding");
  Row({encodingLabel, encoding, rightToLeft, nonLocal});
  m_binder.Bind(page.encoding, encoding);
  m_binder.Bind(page.encodingLabel, {encodingLabel});
  m_binder.Bind(page.rightToLeft, rightToLeft);
  m_binder.Bind(page.nonLocalEncoding, nonLocal);

  // The RFID tag lists (shown for RFID objects only).
  CRfidTagData& rfid = page.m_rfid;
  wxStaticText* tagLabel = Label("Tag Type");
  wxChoice* tagType = Choice([this] { Handle([this] { m_page.OnSelChangeTagType(); }); });
  tagType->SetName("Tag Type");
  wxStaticText* rfidEncodingLabel = Label("Data Encoding");
  wxChoice* rfidEncoding = Choice();
  wxStaticText* formatLabel = Label("EPC Format");
  wxChoice* format = Choice([this] { m_page.m_rfid.OnSelChangeRfidFormat(); });
  wxBoxSizer* tagRow = Row({tagLabel, tagType, rfidEncodingLabel, rfidEncoding, formatLabel, format});
  m_binder.Bind(rfid.tagType, tagType, {tagLabel});
  m_binder.Bind(rfid.tagTypeBox, {tagLabel});
  m_binder.Bind(rfid.encoding, rfidEncoding, {rfidEncodingLabel});
  m_binder.Bind(rfid.encodingBox, {rfidEncodingLabel});
  m_binder.Bind(rfid.format, format, {formatLabel});
  m_binder.Bind(rfid.formatBox, {formatLabel});
  wxCheckBox* lock = Check("Lock Data");
  wxStaticText* blockLabel = Label("Start Block");
  CNumericEdit* block = NumberEdit(4, 0);
  wxBoxSizer* blockRow = Row({lock, blockLabel, block});
  // The tag lists sit above the editor, under the source.
  for (wxBoxSizer* row : {blockRow, tagRow}) {
    m_column->Detach(row);
    m_column->Insert(1, row, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  }
  m_binder.Bind(rfid.lockData, lock);
  m_binder.Bind(rfid.startBlock, block, {blockLabel});
  m_binder.Bind(rfid.startBlockLabel, {blockLabel});
  // The format's help sits in the room the RFID editor leaves below it (placed in PlaceEditor).
  m_description = new wxStaticText(this, CRfidTagData::kFormatDescription, "", wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE | wxALIGN_CENTRE_HORIZONTAL);
  m_example = new wxStaticText(this, CRfidTagData::kExampleLine, "", wxDefaultPosition, wxDefaultSize,
                               wxST_NO_AUTORESIZE | wxALIGN_CENTRE_HORIZONTAL);
  m_description->Hide();
  m_example->Hide();
  m_binder.Bind(rfid.description, m_description);
  m_binder.Bind(rfid.example, m_example);

  m_placeholder = new wxStaticText(this, kChildPlaceholderId, "");
  m_placeholder->Hide();
  m_column->Add(m_placeholder, 0, wxLEFT | wxTOP | wxBOTTOM, 8);

  // A change in a child shows in the preview.
  Bind(EVT_CHILD_DIALOG_NOTIFY, [this](wxCommandEvent&) {
    ReadBack();
    Changed([this] { m_page.UpdatePreview(); });
  });
  // Leaving the page for another tab keeps what the children hold.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.GetEventObject() == this && !event.IsShown()) ReadBack();
  });
}

void CTextTextPageWindow::Handle(const std::function<void()>& handler) {
  // The page works on the editor's present text; the result shows in Mirror.
  m_editor->Edit();
  handler();
  // A hidden text (a variable source) cannot take the keys: they stay where they were.
  if (m_page.m_focusEditor) {
    m_page.m_focusEditor = false;
    if (m_editor->IsShown()) m_editor->SetFocus();
  }
}

void CTextTextPageWindow::CreateChildren() {
  if (m_counterPanel || !Logic().IsInitialized()) return;
  // The page's initialisation gave the children their object; creating them runs theirs again.
  m_counterPanel = new CChildSerialPanel(m_page.CounterChild());
  m_promptPanel = new CPromptSettingsPanel(m_page.PromptChild());
  m_datePanel = new CChildDatePanel(m_page.DateChild());
  m_timePanel = new CChildTimePanel(m_page.TimeChild());
  m_linkedPanel = new CChildLinkedFieldPanel(m_page.LinkedFieldChild());
  m_pickListPanel = new CChildPickListPanel(m_page.PickListChild());
  wxSize room;
  for (CResizableDlgBase* panel :
       {static_cast<CResizableDlgBase*>(m_counterPanel), static_cast<CResizableDlgBase*>(m_promptPanel),
        static_cast<CResizableDlgBase*>(m_datePanel), static_cast<CResizableDlgBase*>(m_timePanel),
        static_cast<CResizableDlgBase*>(m_linkedPanel), static_cast<CResizableDlgBase*>(m_pickListPanel)}) {
    panel->CreateAtPlaceholder(this, kChildPlaceholderId);
    room.x = std::max(room.x, panel->GetSize().x);
    room.y = std::max(room.y, panel->GetSize().y);
  }
  m_placeholder->SetMinSize(room);
  m_placeholder->SetSize(room);
}

void CTextTextPageWindow::ShowChildren() {
  if (!m_counterPanel) return;
  const TextSourceChild shown = m_page.ShownChild();
  m_counterPanel->Show(shown == TextSourceChild::kCounter);
  m_promptPanel->Show(shown == TextSourceChild::kPrompt);
  m_datePanel->Show(shown == TextSourceChild::kDate);
  m_timePanel->Show(shown == TextSourceChild::kTime);
  m_linkedPanel->Show(shown == TextSourceChild::kLinkedField);
  m_pickListPanel->Show(shown == TextSourceChild::kPickList);
  m_placeholder->Show(shown != TextSourceChild::kNone);
}

void CTextTextPageWindow::ShowSymbolButtons() {
  const TextVariant variant = m_page.Variant();
  const int symbols = variant == TextVariant::kMicr ? 4 : variant == TextVariant::kCmc7 ? 5 : 0;
  if (variant != m_symbolsShown) {
    m_symbolsShown = variant;
    for (int i = 0; i < symbols; ++i) {
      m_symbolButtons[i]->SetBitmap(ToolbarBitmap(symbols == 4 ? kMicrSymbolIcons[i] : kCmc7SymbolIcons[i]));
      m_symbolButtons[i]->SetToolTip(symbols == 4 ? kMicrSymbolNames[i] : kCmc7SymbolNames[i]);
    }
  }
  for (int i = 0; i < CTextTextPS::kSymbolButtons; ++i) {
    m_symbolButtons[i]->Show(i < symbols && m_page.symbolButtons[i].visible);
    m_symbolButtons[i]->Enable(m_page.symbolButtons[i].enabled);
  }
}

void CTextTextPageWindow::Mirror() {
  CreateChildren();
  // What was typed reaches the page before its state is shown again.
  m_editor->Edit();
  CShapePageWindow::Mirror();
  m_editor->Show();
  m_preview->Show();
  m_toolbar->ToWindows();
  // RFID data has no formatting, and MICR and CMC7 text turn the style buttons into their symbol buttons: the
  // toolbar's row takes no room then.
  bool anyTool = false;
  for (wxWindow* tool : m_toolbar->GetChildren()) anyTool = anyTool || tool->IsShown();
  const bool special = m_page.Variant() == TextVariant::kMicr || m_page.Variant() == TextVariant::kCmc7;
  m_toolbar->Show(anyTool && !special);
  ShowSymbolButtons();
  ShowChildren();
  ApplyEditorForm();
  Layout();
  // The text takes the keys where the page asked for it outside a handler (as it opens); never a text now
  // hidden, nor later, after a change of source, which keeps them on the source list.
  if (m_page.m_focusEditor) {
    m_page.m_focusEditor = false;
    if (m_editor->IsShown() && IsShownOnScreen()) m_editor->SetFocus();
  }
}

void CTextTextPageWindow::ApplyEditorForm() {
  // The same control takes the other form: the page's editor and the toolbar keep working on it, with its text
  // and selection.
  if (m_page.EditorForms() != m_editorForms) {
    m_editorForms = m_page.EditorForms();
    m_singleLineForm = m_page.SingleLine();
  }
  int height = m_singleLineForm ? OneLineHeight() : kEditorHeight;
  // The RFID help takes the lower part of the editor's room.
  if (m_page.m_rfid.IsRfidPage()) height += CRfidTagData::kEditorShortening;
  m_editor->SetMinSize(wxSize(kEditorWidth, height));
  // The RFID example line reaches below the editor's room: the row after the editor starts below it.
  m_exampleRoom->AssignSpacer(wxSize(0, m_page.m_rfid.IsRfidPage() ? CRfidTagData::kExampleOverhang : 0));
  const TextVariant variant = m_page.Variant();
  const int rise = variant == TextVariant::kMicr || variant == TextVariant::kCmc7 ? -SpecialTextEditorRect({}).top : 0;
  m_fontRowRoom->AssignSpacer(wxSize(0, rise));
}

int CTextTextPageWindow::OneLineHeight() {
  m_editor->LayoutContent();
  int line = m_editor->GetCharHeight();
  if (const wxRichTextLine* first = m_editor->GetBuffer().GetLineAtPosition(0))
    line = std::max(line, first->GetSize().y);
  return line + m_editor->GetWindowBorderSize().y + 2 * wxRICHTEXT_DEFAULT_MARGIN;
}

bool CTextTextPageWindow::Layout() {
  const bool done = CShapePageWindow::Layout();
  PlaceEditor();
  return done;
}

void CTextTextPageWindow::PlaceEditor() {
  if (!m_editor || !m_fontRowRoom) return;
  const wxRect laid = m_editor->GetRect();
  const TextVariant variant = m_page.Variant();
  if (variant == TextVariant::kMicr || variant == TextVariant::kCmc7) {
    const PixelRect r = SpecialTextEditorRect({laid.x, laid.y, laid.x + laid.width, laid.y + laid.height});
    m_editor->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
    return;
  }
  CRfidTagData& rfid = m_page.m_rfid;
  if (!rfid.IsRfidPage()) return;
  const wxSize client = GetClientSize();
  const wxRect editor = RectOf(rfid.PlaceHelp(ChildRectOf(laid), ChildRect{0, 0, client.x, client.y}));
  m_editor->SetSize(editor);
  const wxRect example = RectOf(rfid.example.rect);
  const int top = editor.GetBottom() + 1 + kDescriptionGap;
  const int bottom = rfid.example.visible ? example.y : laid.GetBottom() + 1;
  if (m_description->GetFont() != DescriptionFont()) m_description->SetFont(DescriptionFont());
  m_description->SetSize(laid.x, top, laid.width, std::max(0, bottom - top));
  m_description->Wrap(laid.width);
  m_example->SetSize(example);
}

void CTextTextPageWindow::ReadBack() {
  m_toolbar->ApplyTypedSize();
  m_editor->Edit();
  m_binder.FromWindows();
  if (!m_counterPanel) return;
  m_counterPanel->ToLogic();
  m_promptPanel->ToLogic();
  m_datePanel->ToLogic();
  m_timePanel->ToLogic();
  m_linkedPanel->ToLogic();
  m_pickListPanel->ToLogic();
}

// The text itself takes what is typed when the sheet opens.
wxWindow* CTextTextPageWindow::FirstField() {
  return m_editor->IsShown() && m_editor->IsEnabled() ? m_editor : CShapePageWindow::FirstField();
}

void RegisterTextTextPageWindow() { RegisterPageWindow<CTextTextPS, CTextTextPageWindow>(); }

}  // namespace zt
